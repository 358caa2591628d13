/*
 * Lets a mouse press give the keyboard only to text fields within one component tree. Components
 * in the tree lose click-to-focus unless they are text fields, and each is listened to so that
 * children added later are treated too. A press outside a text field also makes the tree's focused
 * component give the keyboard up.
 */
#include "editor/keyboard_focus_guard.h"

namespace tidewinder
{
namespace
{

bool isTextField (const juce::Component& component)
{
    return dynamic_cast<const juce::TextEditor*> (&component) != nullptr;
}

// A press in a field may land on one of its inner components, so parents count too.
bool isInTextField (juce::Component& component)
{
    return isTextField (component) || component.findParentComponentOfClass<juce::TextEditor>() != nullptr;
}

struct TraverserWithoutDefault final : juce::KeyboardFocusTraverser
{
    juce::Component* getDefaultComponent (juce::Component*) override { return nullptr; }
};

} // namespace

KeyboardFocusGuard::KeyboardFocusGuard (juce::Component& rootToGuard)
    : root (rootToGuard)
{
    root.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    root.addMouseListener (this, true);
    guard (root);
}

KeyboardFocusGuard::~KeyboardFocusGuard()
{
    root.removeMouseListener (this);
    for (auto* component : watched)
        component->removeComponentListener (this);
}

std::unique_ptr<juce::ComponentTraverser> KeyboardFocusGuard::createTraverser()
{
    return std::make_unique<TraverserWithoutDefault>();
}

void KeyboardFocusGuard::guard (juce::Component& component)
{
    if (! isTextField (component))
        component.setMouseClickGrabsKeyboardFocus (false);

    // Children already guarded are visited again after each change; listing them once lets a
    // single removal on deletion leave no dangling pointer for the destructor.
    if (! watched.contains (&component))
    {
        watched.add (&component);
        component.addComponentListener (this);
    }

    for (auto* child : component.getChildren())
        guard (*child);
}

void KeyboardFocusGuard::componentChildrenChanged (juce::Component& component)
{
    for (auto* child : component.getChildren())
        guard (*child);
}

void KeyboardFocusGuard::componentBeingDeleted (juce::Component& component)
{
    watched.removeFirstMatchingValue (&component);
}

void KeyboardFocusGuard::mouseDown (const juce::MouseEvent& event)
{
    if (event.originalComponent == nullptr || isInTextField (*event.originalComponent))
        return;

    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // Focus held outside the root's tree is left alone.
    if (focused != nullptr && (focused == &root || root.isParentOf (focused)))
        focused->giveAwayKeyboardFocus();
}

} // namespace tidewinder
