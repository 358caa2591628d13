#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tidewinder
{

// Keeps a click anywhere in a tree of components, but in a text field, from taking the keyboard
// focus, so that a click on the plug-in leaves the host's shortcuts (space for the transport) with
// the host. A text editor keeps its own setting; its children are still watched.
//
// Widgets build some of their children anew, without the setting: a slider's and a combo box's text
// box when they are placed in a parent or get a new look-and-feel or colour. The guard therefore
// watches every component of the tree and applies the rule to each child as it arrives.
class ClickFocusGuard : private juce::ComponentListener
{
public:
    explicit ClickFocusGuard (juce::Component& root);
    ~ClickFocusGuard() override;

private:
    void guard (juce::Component& component);

    void componentChildrenChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;

    juce::Array<juce::Component*> watched;

    JUCE_DECLARE_NON_COPYABLE (ClickFocusGuard)
};

} // namespace tidewinder
