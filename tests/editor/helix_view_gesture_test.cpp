#include "tests/editor/helix_test_support.h"
#include "tests/editor/host_gesture_log.h"
#include "tests/ui_kit/desktop_test_support.h"

#include <memory>

namespace tidewinder::testing
{
namespace
{

// The left button held (and Ctrl, when asked) at a point; dragged once it is away from the press at downAt.
juce::MouseEvent mouseAt (juce::Component& view, juce::Point<float> at, juce::Point<float> downAt, bool ctrl = false)
{
    const juce::ModifierKeys mods (juce::ModifierKeys::leftButtonModifier | (ctrl ? juce::ModifierKeys::ctrlModifier : 0));
    return mouseEventAt (view, at, mods, 1, at != downAt);
}

// A press, drags through the given offsets from it, and a release at the last of them.
void pressDragRelease (HelixView& view, juce::Point<float> at, std::initializer_list<juce::Point<float>> moves,
                       bool ctrl = false)
{
    view.mouseDown (mouseAt (view, at, at, ctrl));
    auto last = at;
    for (const auto move : moves)
        view.mouseDrag (mouseAt (view, last = at + move, at, ctrl));
    view.mouseUp (mouseAt (view, last, at, ctrl));
}

class HelixGestureTest : public HelixViewTest
{
protected:
    HelixGestureTest() { view.update (ringingSnapshot ({}, 0.01)); }

    juce::Point<float> onCoil (float fraction) const
    {
        const auto c = view.coilBounds (0);
        return { std::min (c.x0 + (c.x1 - c.x0) * fraction, c.x1 - 0.5f), c.centreY }; // the right edge is outside
    }

    float valueOf (const char* id) const
    {
        const auto* p = processor.parameters.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }
};

TEST_F (HelixGestureTest, ClickPlucksAtThePointAndDragScrapesAlongTheCoil)
{
    struct Case
    {
        const char* what;
        float from;                    // fraction of the coil
        juce::Point<float> move;       // offset of the drag, none when zero
        const char* pickPos;
        const char* pluck;
        const char* scrape;
    };

    const Case cases[] = {
        { "a click plucks where it lands", 0.5f, {}, "begin 50 end", "begin 1 0 end", "" },
        { "a wobble of 3 px still plucks", 0.5f, { 3.0f, 0.0f }, "begin 50 end", "begin 1 0 end", "" },
        { "4 px starts a scrape that the pick follows", 0.5f, { 0.0f, 4.0f }, "begin 50 50 end", "", "begin 1 0 end" },
        { "the left end clamps to 2 %", 0.0f, {}, "begin 2 end", "begin 1 0 end", "" },
        { "the right end clamps to 98 %", 1.0f, {}, "begin 98 end", "begin 1 0 end", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        HostGestureLog recorder (processor);
        pressDragRelease (view, onCoil (c.from), { c.move });
        EXPECT_EQ (recorder.of ("pickPos"), c.pickPos);
        EXPECT_EQ (recorder.of ("pluck"), c.pluck);
        EXPECT_EQ (recorder.of ("scrape"), c.scrape);
        EXPECT_EQ (recorder.of ("twist"), "");
    }
}

TEST_F (HelixGestureTest, ScrapeMovesThePickWithTheMouse)
{
    HostGestureLog recorder (processor);
    const auto c = view.coilBounds (0);
    const float step = 0.1f * (c.x1 - c.x0);
    pressDragRelease (view, onCoil (0.3f), { { 0.0f, 5.0f }, { step, 5.0f }, { 2.0f * step, 5.0f } });

    EXPECT_EQ (recorder.of ("pickPos"), "begin 30 30 40 50 end"); // the press, then every drag of the scrape
    EXPECT_EQ (recorder.of ("scrape"), "begin 1 0 end");
    EXPECT_FLOAT_EQ (valueOf ("scrape"), 0.0f);
}

TEST_F (HelixGestureTest, NeedleDragWindsTheSpring)
{
    struct Case
    {
        const char* what;
        float up;      // px
        bool ctrl;
        const char* twist;
    };

    const Case cases[] = {
        { "80 px up covers half the range", 80.0f, false, "begin 10 end" },
        { "further up stays at the top", 100.0f, false, "begin 10 end" },
        { "with Ctrl a quarter as far", 80.0f, true, "begin 2.5 end" },
        { "down loosens", -40.0f, false, "begin -5 end" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor.parameters.getParameter ("twist")->setValueNotifyingHost (0.5f);
        HostGestureLog recorder (processor);
        pressDragRelease (view, twistGaugeCentre (view), { { 0.0f, -c.up } }, c.ctrl);
        EXPECT_EQ (recorder.of ("twist"), c.twist);
        EXPECT_EQ (recorder.of ("pickPos") + recorder.of ("pluck") + recorder.of ("scrape"), "");
    }
}

// The pick's label reads the new place and stands beside the glyph at once, as the next snapshot
// will show it.
TEST_F (HelixGestureTest, PickLabelFollowsTheGlyphBeforeTheNextSnapshot)
{
    struct Case
    {
        const char* what;
        float from, to;  // fractions of the coil: the press, and the scrape's end
        float fraction;  // the pick's place after them
        const char* text;
    };

    const Case cases[] = {
        { "a press at the left end", 0.0f, 0.0f, 0.02f, "Pick 2 %" },
        { "a press near the right end puts the label left of the glyph", 0.9f, 0.9f, 0.9f, "Pick 90 %" },
        { "a scrape carries it along", 0.1f, 0.55f, 0.55f, "Pick 55 %" },
    };

    const auto before = ringingSnapshot ({}, 0.01);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        view.update (before);
        ASSERT_EQ (view.pickLabelText(), "Pick 30 %");

        const auto at = onCoil (c.from);
        view.mouseDown (mouseAt (view, at, at));
        if (c.to != c.from)
            view.mouseDrag (mouseAt (view, onCoil (c.to) + juce::Point<float> (0.0f, 5.0f), at));
        const auto text = view.pickLabelText();
        const auto box = view.pickLabelBounds();
        view.mouseUp (mouseAt (view, at, at));

        auto after = before;
        after.pickPos = c.fraction;
        view.update (after);
        EXPECT_EQ (text, juce::String (c.text));
        EXPECT_EQ (text, view.pickLabelText());
        const auto expected = view.pickLabelBounds();
        EXPECT_FLOAT_EQ (box.getWidth(), expected.getWidth());
        EXPECT_NEAR (box.getX(), expected.getX(), 0.01f);
        EXPECT_FLOAT_EQ (box.getY(), expected.getY());
    }
}

// The view in a window of its own, given the mouse through the window as the system gives it, so
// that the framework itself orders the events and counts the clicks.
class HelixOnScreenTest : public velk_ui::test::DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;

        frame.hold (view, 640, 270);
        view.update (ringingSnapshot ({}, 0.01));
        frame.addToDesktop (0);
        frame.setVisible (true);
    }

    void TearDown() override
    {
        if (frame.isOnDesktop())
            frame.removeFromDesktop();
        DesktopTest::TearDown();
    }

    // The pointer at a point of the view with these buttons held, `ms` after the test's first event:
    // the times are the events' own, so a loaded machine does not stretch a double-click.
    void pointer (juce::Point<float> at, juce::ModifierKeys buttons, int ms)
    {
        sendPointer (frame, at, buttons, start + ms);
    }

    const juce::int64 start = juce::Time::currentTimeMillis();
    TidewinderProcessor processor;
    SkinnedFrame frame { velk_ui::findSkin ("nightwire") };
    HelixView view { processor };
};

// The framework delivers a double-click after the second release: both presses open and close a
// twist gesture of their own, and the reset that follows is one more, so the host sees every
// gesture closed and the twist back at rest.
TEST_F (HelixOnScreenTest, DoubleClickOnTheNeedleResetsTwistInAGestureOfItsOwn)
{
    auto* twist = processor.parameters.getParameter ("twist");
    twist->setValueNotifyingHost (0.8f);
    HostGestureLog recorder (processor);

    const auto at = twistGaugeCentre (view);
    pointer (at, {}, 0);
    for (const int pressAt : { 20, 140 })
    {
        pointer (at, leftButton, pressAt);
        pointer (at, {}, pressAt + 60);
    }

    EXPECT_EQ (recorder.of ("twist"), "begin end begin end begin 0 end");
    EXPECT_FLOAT_EQ (twist->convertFrom0to1 (twist->getValue()), 0.0f);
    EXPECT_EQ (recorder.of ("pickPos") + recorder.of ("pluck") + recorder.of ("scrape"), "");
}

// The editor may close in the middle of a drag.
TEST_F (HelixGestureTest, DestroyedMidGestureEndsItAndLeavesTheScrapeOff)
{
    struct Case
    {
        const char* what;
        bool needle;
        const char* pickPos;
        const char* scrape;
        const char* twist;
    };

    const Case cases[] = {
        { "mid-scrape", false, "begin 50 50 end", "begin 1 0 end", "" },
        { "mid-twist", true, "", "", "begin 5 end" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor.parameters.getParameter ("twist")->setValueNotifyingHost (0.5f);
        HostGestureLog recorder (processor);
        {
            auto doomed = std::make_unique<HelixView> (processor);
            frame.hold (*doomed, 640, 270);
            doomed->update (ringingSnapshot ({}, 0.01));
            const auto at = c.needle ? twistGaugeCentre (view) : onCoil (0.5f);
            doomed->mouseDown (mouseAt (*doomed, at, at));
            doomed->mouseDrag (mouseAt (*doomed, at + juce::Point<float> (0.0f, -40.0f), at));
        }
        EXPECT_EQ (recorder.of ("pickPos"), c.pickPos);
        EXPECT_EQ (recorder.of ("scrape"), c.scrape);
        EXPECT_EQ (recorder.of ("twist"), c.twist);
        EXPECT_EQ (recorder.of ("pluck"), "");
        EXPECT_FLOAT_EQ (valueOf ("scrape"), 0.0f);
    }
}

} // namespace
} // namespace tidewinder::testing
