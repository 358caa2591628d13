/*
 * Switches off click focus through a whole component tree, then listens to each component so that
 * children arriving later are treated alike.
 */
#include "editor/click_focus_guard.h"

namespace tidewinder
{

ClickFocusGuard::ClickFocusGuard (juce::Component& root)
{
    guard (root);
}

ClickFocusGuard::~ClickFocusGuard()
{
    for (auto* component : watched)
        component->removeComponentListener (this);
}

void ClickFocusGuard::guard (juce::Component& component)
{
    if (dynamic_cast<juce::TextEditor*> (&component) == nullptr)
        component.setMouseClickGrabsKeyboardFocus (false);

    // Subtrees are walked again at each child change; a second entry would outlive the component's
    // removal in componentBeingDeleted and dangle.
    if (! watched.contains (&component))
    {
        watched.add (&component);
        component.addComponentListener (this);
    }

    for (auto* child : component.getChildren())
        guard (*child);
}

void ClickFocusGuard::componentChildrenChanged (juce::Component& component)
{
    for (auto* child : component.getChildren())
        guard (*child);
}

void ClickFocusGuard::componentBeingDeleted (juce::Component& component)
{
    watched.removeFirstMatchingValue (&component);
}

} // namespace tidewinder
