/*
 * Checks that an overlay takes right clicks from the controls beneath it, leaves other presses and
 * text editors alone, and reports where a right press fell on the screen. The fixture stacks a
 * knob, a text editor and the catcher in one parent, then either asks the parent what lies under a
 * point or hands the catcher a built mouse event. The first way depends on the framework's global
 * modifiers, the second on the event's own.
 */
#include "ui_kit/context_menu_catcher.h"

#include <gtest/gtest.h>

#include <optional>

namespace velk_ui
{
namespace
{

// An editor-like parent with a control and a text editor, and the catcher laid over both, as the
// editor lays it. The framework routes a press to parent.getComponentAt, so that is what is asked.
class ContextMenuCatcherTest : public ::testing::Test
{
protected:
    ContextMenuCatcherTest()
    {
        // The offset keeps local and screen positions apart: a press at (20, 30) in the catcher is
        // (25, 37) on the screen.
        parent.setBounds (5, 7, 300, 200);
        knob.setBounds (10, 10, 60, 60);
        textEditor.setBounds (100, 10, 120, 40);
        parent.addAndMakeVisible (knob);
        parent.addAndMakeVisible (textEditor);
        // Added last, so it lies in front of both siblings and is asked first.
        parent.addAndMakeVisible (catcher);
        // Components start invisible, and getComponentAt finds nothing in an invisible one.
        parent.setVisible (true);
        catcher.onContextMenu = [this] (juce::Point<int> p) { reported = p; };
    }

    // The modifiers are static, so a button left held here would leak into the next test.
    ~ContextMenuCatcherTest() override { juce::ModifierKeys::currentModifiers = {}; }

    juce::Component* componentUnderPress (int buttons, juce::Point<int> at)
    {
        // hitTest receives only a position, so the button must be in the global state before the
        // search.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (buttons);
        return parent.getComponentAt (at);
    }

    juce::MouseEvent pressAt (int buttons, juce::Point<float> at)
    {
        const juce::ModifierKeys mods (buttons);
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &catcher, &catcher, now, at, now, 1, false };
    }

    juce::Component parent;
    juce::Component knob;
    juce::TextEditor textEditor;
    ContextMenuCatcher catcher;
    std::optional<juce::Point<int>> reported;
};

TEST_F (ContextMenuCatcherTest, ClaimsOnlyRightClicksThatMissTextEditors)
{
    constexpr int right = juce::ModifierKeys::rightButtonModifier;
    constexpr int left = juce::ModifierKeys::leftButtonModifier;

    struct Case
    {
        const char* what;
        int buttons;
        juce::Point<int> at;
        juce::Component* expected;
    };

    const Case cases[] = {
        { "left click on a control goes to the control", left, { 30, 30 }, &knob },
        { "moving without a button goes to the control", 0, { 30, 30 }, &knob },
        { "right click on a control is caught", right, { 30, 30 }, &catcher },
        { "right and left together are caught", right | left, { 30, 30 }, &catcher },
        { "right click on empty space is caught", right, { 250, 150 }, &catcher },
        { "left click on empty space goes to the parent", left, { 250, 150 }, &parent },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (componentUnderPress (c.buttons, c.at), c.expected);
    }
}

TEST_F (ContextMenuCatcherTest, RightClicksOnATextEditorOrItsInsidesReachTheTextEditor)
{
    auto* hit = componentUnderPress (juce::ModifierKeys::rightButtonModifier, { 150, 25 });

    ASSERT_NE (hit, nullptr);
    EXPECT_NE (hit, &catcher);
    // The text editor has inner components of its own, and the deepest one under the point is
    // returned.
    EXPECT_TRUE (hit == &textEditor || textEditor.isParentOf (hit));
}

TEST_F (ContextMenuCatcherTest, WithoutAParentARightClickIsClaimed)
{
    ContextMenuCatcher alone;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    // Calling hitTest directly skips the bounds check that getComponentAt makes first, so the
    // missing size does not matter.
    EXPECT_TRUE (alone.hitTest (1, 1));
}

TEST_F (ContextMenuCatcherTest, ReportsARightPressAtItsScreenPosition)
{
    catcher.mouseDown (pressAt (juce::ModifierKeys::rightButtonModifier, { 20.0f, 30.0f }));

    ASSERT_TRUE (reported.has_value());
    EXPECT_EQ (*reported, juce::Point<int> (25, 37));
}

TEST_F (ContextMenuCatcherTest, ALeftPressOrAMissingCallbackReportsNothing)
{
    catcher.mouseDown (pressAt (juce::ModifierKeys::leftButtonModifier, { 20.0f, 30.0f }));
    EXPECT_FALSE (reported.has_value());

    catcher.onContextMenu = nullptr;
    catcher.mouseDown (pressAt (juce::ModifierKeys::rightButtonModifier, { 20.0f, 30.0f }));
    EXPECT_FALSE (reported.has_value());
}

TEST_F (ContextMenuCatcherTest, CoversItsParentWhenAddedAndWhenTheParentResizes)
{
    // The bounds are in the parent's own coordinates, so its offset of (5, 7) must not show up
    // here.
    EXPECT_EQ (catcher.getBounds(), juce::Rectangle<int> (0, 0, 300, 200));

    parent.setSize (640, 480);
    EXPECT_EQ (catcher.getBounds(), juce::Rectangle<int> (0, 0, 640, 480));
}

} // namespace
} // namespace velk_ui
