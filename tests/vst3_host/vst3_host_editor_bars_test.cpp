// The editor's bars under the real pointer and keyboard: a double-click or an Alt-click returns a
// bar to its default, in a gesture the host hears begin and end, and leaves no text field open for
// the next keys; a plain click opens the bar's value for typing, and whatever the musician does
// next (a knob, another window, a menu, closing the editor) takes its course. Two presses that the
// framework counts as a double-click but that are none on the bar (the first elsewhere, or a value
// confirmed between them, or a second press that drags) reset nothing.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/vst3_host/host_message_loop.h"

 #include <cmath>
 #include <vector>

namespace tidewinder::host
{
namespace
{

struct BarCase
{
    const char* description;
    const char* parameter;
    juce::Rectangle<int> bar; // in the editor at zoom 1
    std::vector<const char*> typing;
    const char* typedText;    // what the host shows for the typed value
    bool bands = false;       // crossover bars take clicks in Bands mode with more than one spring
};

// The tank panel lies at (662, 54): spring 1's level and decay bars at (114, 40) and (182, 40), the
// first crossover bar at (167, 218); the pick-hardness bar sits in the trigger row.
const BarCase barCases[] = {
    { "spring 1 level", "level1", { 776, 94, 62, 18 }, { "minus", "6", "Return" }, "-6.0 dB" },
    { "spring 1 decay", "decayMul1", { 844, 94, 58, 18 }, { "1", "period", "5", "Return" }, "1.50 x" },
    { "crossover 1", "xover1", { 829, 272, 149, 12 }, { "9", "0", "0", "Return" }, "900 Hz", true },
    { "pick hardness", "pickHard", { 332, 60, 96, 22 }, { "5", "0", "Return" }, "50 %" },
};

// The middle of the "decay" knob, in the grid's cell at (430, 355, 91, 85) under its 16-pixel caption;
// the header band above y 44; the tank panel's Tank / Bands switch at (62, 5, 104, 18) in the panel.
const juce::Point<int> decayKnob { 475, 396 };
const juce::Point<int> headerBackground { 320, 40 };
const juce::Point<int> tankButton { 750, 68 };
const juce::Point<int> bandsButton { 802, 68 };
// The preset bar at (550, 8, 398, 28): its list, and its menu button at the right end.
const juce::Point<int> presetList { 700, 22 };

// One bar of the editor, away from its default and drawn so, with no text field open.
class ABar : public EditorInAHost
{
protected:
    // With `springs` (the choice index of the spring count) above 0 the tank is in Bands mode with that
    // many crossover bars in use.
    void setUpBar (const char* id, juce::Rectangle<int> area, int springs = 0)
    {
        barId = id;
        barArea = area;
        if (springs > 0)
        {
            const auto disabled = settledPixels (barArea);
            hosted->setNormalised (parameterIndex ("mode"), 1.0f);
            hosted->setNormalised (parameterIndex ("springs"), (float) springs / 3.0f);
            ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (barArea) != disabled; }, patience))
                << "the crossover bar came alive";
        }
        ASSERT_TRUE (atDefault()) << "a new instance starts at the default";
        closedAtDefault = settledPixels (barArea);

        bar().setValue (setUpValue);
        ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (barArea) != closedAtDefault; }, patience))
            << "the bar showed its new value";
        closed = settledPixels (barArea);
        heard.forget();
    }

    juce::AudioProcessorParameter& bar() { return parameter (barId); }
    juce::Point<int> middle() const { return barArea.getCentre(); }

    bool atDefault() { return std::abs (bar().getValue() - bar().getDefaultValue()) < 1.0e-4f; }

    // The bar is where the set-up put it, with its text field open for the keys.
    void expectTheValueSetUpWithAnOpenField()
    {
        EXPECT_NEAR (bar().getValue(), setUpValue, 1.0e-4f) << barId << " reads " << bar().getCurrentValueAsText();
        EXPECT_TRUE (settledPixels (barArea) != closed) << "the bar shows no open text field";
    }

    // Past the time in which a second press would have made a double-click.
    static void waitOutTheDoubleClickTime() { runMessagesFor (juce::MouseEvent::getDoubleClickTimeout() + 400); }

    // A click now, while the last one is still within the double-click time: no waiting for the
    // window, which is on top under the pointer already.
    void clickAtOnce (juce::Point<int> editorPoint)
    {
        x.movePointer (editorPoint + editor->getScreenPosition());
        x.pressButton (XDisplay::leftButton);
        x.releaseButton (XDisplay::leftButton);
    }

    static constexpr float setUpValue = 0.8f;
    const char* barId = nullptr;
    juce::Rectangle<int> barArea;
    std::vector<std::uint32_t> closedAtDefault; // the bar at its default, no text field open
    std::vector<std::uint32_t> closed;          // the bar at the value set up, no text field open
};

class BarUnderThePointer : public ABar,
                           public ::testing::WithParamInterface<BarCase>
{
protected:
    void SetUp() override
    {
        ABar::SetUp();
        if (! IsSkipped() && ! HasFatalFailure())
            setUpBar (GetParam().parameter, GetParam().bar, GetParam().bands ? 1 : 0);
    }

    // The keys typed next, into whichever window holds the keyboard, change no parameter.
    void expectTheKeysToChangeNothing()
    {
        heard.forget();
        tapKeys ({ "5", "Return" });
        runMessagesFor (500);
        EXPECT_EQ (heard.changes(), 0) << barId << " reads " << bar().getCurrentValueAsText();
    }

    // No text field is open on the bar, and the keys and the click that come next change nothing.
    void expectNoTextFieldLeftOpen()
    {
        EXPECT_TRUE (settledPixels (barArea) == closed) << "the bar shows an open text field";
        const auto value = bar().getValue();
        expectTheKeysToChangeNothing();
        click (headerBackground);
        runMessagesFor (300);
        EXPECT_EQ (bar().getValue(), value) << barId << " reads " << bar().getCurrentValueAsText();
    }

    // Two clicks where the pointer is, the second press `pause` milliseconds after the first click, with
    // the host's message thread busy through both and half a second beyond; whether the X server, which
    // stamps each press between the calls around it, saw them within the double-click time.
    bool doubleClickWhileTheHostIsBusy (int pause)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        x.pressButton (XDisplay::leftButton);
        x.releaseButton (XDisplay::leftButton);
        juce::Thread::sleep (pause);
        x.pressButton (XDisplay::leftButton);
        const auto secondPressed = juce::Time::getMillisecondCounterHiRes();
        x.releaseButton (XDisplay::leftButton);
        juce::Thread::sleep (500);
        return secondPressed - start < juce::MouseEvent::getDoubleClickTimeout();
    }

    // The default, reached inside a gesture; every gesture the host heard begin also ended.
    void expectResetInAGesture (const char* how)
    {
        SCOPED_TRACE (how);
        EXPECT_TRUE (runMessagesUntil ([this] { return atDefault(); }, patience))
            << barId << " reads " << bar().getCurrentValueAsText();
        const auto heardOfBar = heard.of (barId);
        EXPECT_GE (heardOfBar.begins, 1);
        EXPECT_EQ (heardOfBar.ends, heardOfBar.begins);
        EXPECT_EQ (heardOfBar.changesOutsideAGesture, 0);

        // No text field opened: the bar looks as it did at its default before, and the keys the musician
        // types next leave it where the reset put it.
        EXPECT_TRUE (settledPixels (barArea) == closedAtDefault) << "the bar shows an open text field";
        type ({ "5", "Return" });
        runMessagesFor (800);
        EXPECT_TRUE (atDefault()) << "the keys set " << barId << " to " << bar().getCurrentValueAsText();
    }
};

TEST_P (BarUnderThePointer, ReturnsToItsDefaultOnADoubleClickWithNoTextFieldOpen)
{
    pointAt (middle());
    for (int press = 0; press < 2; ++press)
    {
        x.pressButton (XDisplay::leftButton);
        x.releaseButton (XDisplay::leftButton);
    }
    expectResetInAGesture ("double-click");
}

// The host's message thread busy through both presses of a double-click (here the test's own, which
// runs the host's loop): the plug-in handles them half a second after they happened, one straight
// after the other. They still make a double-click, its presses as far apart as the musician made
// them: the second straight after the first click, or a third of a second after it.
struct LateDoubleClick
{
    const char* description;
    int pause; // between the first click and the second press, in milliseconds
};

const LateDoubleClick lateDoubleClicks[] = {
    { "quick", 0 },
    { "slower", 330 },
};

TEST_P (BarUnderThePointer, ReturnsToItsDefaultOnADoubleClickHandledLate)
{
    pointAt (middle());
    for (const auto& doubleClick : lateDoubleClicks)
    {
        SCOPED_TRACE (doubleClick.description);
        // A machine too busy to press in time makes two clicks instead: the first opens the field, and
        // Escape closes it again for another try.
        for (int tries = 1; ! doubleClickWhileTheHostIsBusy (doubleClick.pause); ++tries)
        {
            ASSERT_LT (tries, 3) << "the machine was too busy to press within the double-click time";
            tapKeys ({ "Escape" });
            ASSERT_TRUE (runMessagesUntil ([&] { return settledPixels (barArea) == closed; }, patience));
            waitOutTheDoubleClickTime();
        }
        expectResetInAGesture ("double-click handled late");

        bar().setValue (setUpValue);
        ASSERT_TRUE (runMessagesUntil ([&] { return settledPixels (barArea) == closed; }, patience))
            << "the bar showed the value set up again";
        waitOutTheDoubleClickTime();
        heard.forget();
    }
}

TEST_P (BarUnderThePointer, ReturnsToItsDefaultOnAnAltClickWithNoTextFieldOpen)
{
    pointAt (middle());
    x.pressKey ("Alt_L");
    x.pressButton (XDisplay::leftButton);
    x.releaseButton (XDisplay::leftButton);
    x.releaseKey ("Alt_L");
    expectResetInAGesture ("Alt-click");
}

// What the press was decides: Alt let go before the button still makes an Alt-click.
TEST_P (BarUnderThePointer, ReturnsToItsDefaultOnAnAltClickWhoseAltIsLetGoFirst)
{
    pointAt (middle());
    x.pressKey ("Alt_L");
    x.pressButton (XDisplay::leftButton);
    x.releaseKey ("Alt_L");
    x.releaseButton (XDisplay::leftButton);
    waitOutTheDoubleClickTime();
    expectResetInAGesture ("Alt let go first");
}

// The value opens for typing on a click, and takes a value typed into it.
TEST_P (BarUnderThePointer, TakesATypedValueAfterOneClick)
{
    click (middle());
    ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (barArea) != closed; }, patience))
        << "the value opened for typing";

    typeInto (plugin, GetParam().typing);
    EXPECT_TRUE (runMessagesUntil ([this] { return bar().getCurrentValueAsText() == GetParam().typedText; }, patience))
        << barId << " reads " << bar().getCurrentValueAsText();
}

// A musician types the value straight after the click, as in any host's value fields.
TEST_P (BarUnderThePointer, TakesAValueTypedAtOnce)
{
    click (middle());
    typeInto (plugin, GetParam().typing);
    EXPECT_TRUE (runMessagesUntil ([this] { return bar().getCurrentValueAsText() == GetParam().typedText; }, patience))
        << barId << " reads " << bar().getCurrentValueAsText();
}

// A value confirmed with Return, or a field closed with Escape, and the bar clicked again at once:
// the second click opens the field again and resets nothing.
TEST_P (BarUnderThePointer, KeepsAValueConfirmedJustBeforeTheNextClick)
{
    click (middle());
    typeInto (plugin, GetParam().typing);
    clickAtOnce (middle());
    waitOutTheDoubleClickTime();

    EXPECT_EQ (bar().getCurrentValueAsText(), GetParam().typedText);
    EXPECT_TRUE (settledPixels (barArea) != closed) << "the bar shows no open text field";
}

TEST_P (BarUnderThePointer, KeepsItsValueWhenClickedAgainAfterEscape)
{
    click (middle());
    typeInto (plugin, { "Escape" });
    clickAtOnce (middle());
    waitOutTheDoubleClickTime();
    expectTheValueSetUpWithAnOpenField();
}

// A second press straight after the click that moves drags the bar as any press on it does: the bar
// follows the pointer, here to a quarter of its length.
TEST_P (BarUnderThePointer, FollowsTheDragOfASecondPress)
{
    click (middle());
    x.pressButton (XDisplay::leftButton);
    buttonHeld = true;
    const auto quarter = barArea.getX() + barArea.getWidth() / 4;
    for (auto at = middle().x; at >= quarter; at -= 2)
    {
        x.movePointer (juce::Point<int> (at, middle().y) + editor->getScreenPosition());
        runMessagesFor (15);
    }
    release();

    EXPECT_TRUE (runMessagesUntil ([&] { return std::abs (bar().getValue() - 0.25f) < 0.04f; }, patience))
        << barId << " reads " << bar().getCurrentValueAsText() << ", not " << bar().getText (0.25f, 20);
    EXPECT_TRUE (runMessagesUntil ([&] { return heard.of (barId).ends == heard.of (barId).begins; }, patience))
        << "the host heard " << heard.of (barId).begins << " gestures begin and " << heard.of (barId).ends << " end";
}

INSTANTIATE_TEST_SUITE_P (Bars, BarUnderThePointer, ::testing::ValuesIn (barCases), testing::CaseName());

// A click just beside a bar, then a click on the bar within the double-click time and 8 pixels: the
// framework counts the second as a double-click, but the bar's field was never open.
struct NeighbourCase
{
    const char* description;
    juce::Point<int> first;
    const char* parameter; // of the bar clicked second
    juce::Rectangle<int> bar;
    juce::Point<int> second;
    int springs = 0;
};

// The pluck button at (434, 60, 62, 22) beside the pick-hardness bar; the crossover bars in the tank
// panel at (167, 218 + 15 k, 149, 12); spring 1's level bar, decay bar and mute button at x 114, 182
// and 246 of the panel, 40 down.
const NeighbourCase neighbourCases[] = {
    { "pluck then pick hardness", { 434, 71 }, "pickHard", { 332, 60, 96, 22 }, { 427, 71 } },
    { "crossover 1 then crossover 2", { 903, 282 }, "xover2", { 829, 287, 149, 12 }, { 903, 288 }, 2 },
    { "spring 1 level then decay", { 837, 103 }, "decayMul1", { 844, 94, 58, 18 }, { 844, 103 } },
    { "spring 1 mute then decay", { 908, 103 }, "decayMul1", { 844, 94, 58, 18 }, { 901, 103 } },
};

class ABarBesideAnother : public ABar,
                          public ::testing::WithParamInterface<NeighbourCase>
{
protected:
    void SetUp() override
    {
        ABar::SetUp();
        if (! IsSkipped() && ! HasFatalFailure())
            setUpBar (GetParam().parameter, GetParam().bar, GetParam().springs);
    }
};

TEST_P (ABarBesideAnother, OpensItsFieldOnAClickStraightAfterOneBesideIt)
{
    click (GetParam().first);
    clickAtOnce (GetParam().second);
    waitOutTheDoubleClickTime();
    expectTheValueSetUpWithAnOpenField();
}

INSTANTIATE_TEST_SUITE_P (Neighbours, ABarBesideAnother, ::testing::ValuesIn (neighbourCases), testing::CaseName());

} // namespace
} // namespace tidewinder::host

#endif
