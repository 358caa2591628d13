#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tidewinder
{

// Keeps the keyboard with the host while the musician plays a tree of components: only a text field
// takes the keyboard focus, when it is clicked or opened. The host's keys (space for the transport,
// the arrows for its cursor) then never step a preset list, press a button or open a menu of the
// plug-in.
//
// The framework hands the focus into a window on its own whenever the window is brought to front
// on a click or gains the system's focus: it asks the window for the first widget that wants the
// keys. The root is therefore a keyboard focus container that names none (createTraverser). A
// widget chosen by keyboard (the Tab key, a screen reader) keeps the focus until a click outside a
// text field takes it away.
//
// Widgets build some of their children anew, without the setting that a click takes no focus: a
// slider's and a combo box's text box when they are placed in a parent or get a new look-and-feel or
// colour. The guard therefore watches every component of the tree and sets it on each child as it
// arrives. A text editor keeps its own setting; its children are still watched.
class KeyboardFocusGuard : private juce::ComponentListener,
                           private juce::MouseListener
{
public:
    // The root's own createKeyboardFocusTraverser must return createTraverser().
    explicit KeyboardFocusGuard (juce::Component& root);
    ~KeyboardFocusGuard() override;

    // The framework's keyboard traversal (the Tab key from a text field still moves on), with no
    // component to focus by default.
    static std::unique_ptr<juce::ComponentTraverser> createTraverser();

private:
    void guard (juce::Component& component);

    void componentChildrenChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;
    void mouseDown (const juce::MouseEvent& event) override;

    juce::Component& root;
    juce::Array<juce::Component*> watched;

    JUCE_DECLARE_NON_COPYABLE (KeyboardFocusGuard)
};

} // namespace tidewinder
