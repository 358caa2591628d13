// The editor's bars under the real pointer and keyboard: a double-click or an Alt-click returns a
// bar to its default, in a gesture the host hears begin and end, and leaves no text field open for
// the next keys; a plain click opens the bar's value for typing, and whatever the musician does
// next (a knob, another window, a menu, closing the editor) takes its course.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/vst3_host/host_message_loop.h"

 #include <cmath>
 #include <functional>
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

class BarUnderThePointer : public EditorInAHost,
                           public ::testing::WithParamInterface<BarCase>
{
protected:
    void SetUp() override
    {
        EditorInAHost::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;

        if (GetParam().bands)
        {
            const auto disabled = settledPixels (GetParam().bar);
            hosted->setNormalised (parameterIndex ("mode"), 1.0f);
            hosted->setNormalised (parameterIndex ("springs"), 1.0f / 3.0f);
            ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (GetParam().bar) != disabled; }, patience))
                << "the crossover bar came alive";
        }
        ASSERT_TRUE (atDefault()) << "a new instance starts at the default";
        closedAtDefault = settledPixels (GetParam().bar);

        // Away from its default, and drawn so.
        bar().setValue (0.8f);
        ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (GetParam().bar) != closedAtDefault; }, patience))
            << "the bar showed its new value";
        closed = settledPixels (GetParam().bar);
        heard.forget();
    }

    juce::AudioProcessorParameter& bar() { return parameter (GetParam().parameter); }
    juce::Point<int> middle() const { return GetParam().bar.getCentre(); }

    bool atDefault() { return std::abs (bar().getValue() - bar().getDefaultValue()) < 1.0e-4f; }

    std::vector<std::uint32_t> closedAtDefault; // the bar at its default, no text field open
    std::vector<std::uint32_t> closed;          // the bar at the value set up, no text field open

    // The keys typed next, into whichever window holds the keyboard, change no parameter.
    void expectTheKeysToChangeNothing()
    {
        heard.forget();
        tapKeys ({ "5", "Return" });
        runMessagesFor (500);
        EXPECT_EQ (heard.changes(), 0) << GetParam().parameter << " reads " << bar().getCurrentValueAsText();
    }

    // No text field is open on the bar, and the keys and the click that come next change nothing.
    void expectNoTextFieldLeftOpen()
    {
        EXPECT_TRUE (settledPixels (GetParam().bar) == closed) << "the bar shows an open text field";
        const auto value = bar().getValue();
        expectTheKeysToChangeNothing();
        click (headerBackground);
        runMessagesFor (300);
        EXPECT_EQ (bar().getValue(), value) << GetParam().parameter << " reads " << bar().getCurrentValueAsText();
    }

    // Past the time in which a second press would have made a double-click.
    static void waitOutTheDoubleClickTime() { runMessagesFor (juce::MouseEvent::getDoubleClickTimeout() + 400); }

    // The default, reached inside a gesture; every gesture the host heard begin also ended.
    void expectResetInAGesture (const char* how)
    {
        SCOPED_TRACE (how);
        EXPECT_TRUE (runMessagesUntil ([this] { return atDefault(); }, patience))
            << GetParam().parameter << " reads " << bar().getCurrentValueAsText();
        const auto heardOfBar = heard.of (GetParam().parameter);
        EXPECT_GE (heardOfBar.begins, 1);
        EXPECT_EQ (heardOfBar.ends, heardOfBar.begins);
        EXPECT_EQ (heardOfBar.changesOutsideAGesture, 0);

        // No text field opened: the bar looks as it did at its default before, and the keys the musician
        // types next leave it where the reset put it.
        EXPECT_TRUE (settledPixels (GetParam().bar) == closedAtDefault) << "the bar shows an open text field";
        type ({ "5", "Return" });
        runMessagesFor (800);
        EXPECT_TRUE (atDefault()) << "the keys set " << GetParam().parameter << " to " << bar().getCurrentValueAsText();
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
    ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (GetParam().bar) != closed; }, patience))
        << "the value opened for typing";

    type (GetParam().typing);
    EXPECT_TRUE (runMessagesUntil ([this] { return bar().getCurrentValueAsText() == GetParam().typedText; }, patience))
        << GetParam().parameter << " reads " << bar().getCurrentValueAsText();
}

// A musician types the value straight after the click, as in any host's value fields.
TEST_P (BarUnderThePointer, TakesAValueTypedAtOnce)
{
    click (middle());
    type (GetParam().typing);
    EXPECT_TRUE (runMessagesUntil ([this] { return bar().getCurrentValueAsText() == GetParam().typedText; }, patience))
        << GetParam().parameter << " reads " << bar().getCurrentValueAsText();
}

// A knob pressed straight after the click takes the press and its whole drag, past the double-click
// time: up by 64 pixels turns it by 64 / 180 of its range.
TEST_P (BarUnderThePointer, LetsAKnobPressedAtOnceFollowItsWholeDrag)
{
    auto& decay = parameter ("decay");
    const auto expected = juce::jmin (1.0f, decay.getValue() + 64.0f / 180.0f);

    click (middle());
    press (decayKnob);
    const auto start = decayKnob + editor->getScreenPosition();
    for (int step = 1; step <= 16; ++step)
    {
        x.movePointer (start - juce::Point<int> (0, 4 * step));
        runMessagesFor (60);
    }
    release();

    EXPECT_TRUE (runMessagesUntil ([&] { return std::abs (decay.getValue() - expected) < 0.01f; }, patience))
        << "decay stopped at " << decay.getCurrentValueAsText() << ", short of " << decay.getText (expected, 20);
    expectNoTextFieldLeftOpen();
}

// Another window clicked straight after the bar (the host's own) keeps the keyboard.
TEST_P (BarUnderThePointer, LeavesTheKeyboardToAWindowClickedAtOnce)
{
    juce::Component other;
    other.setBounds (1040, 100, 200, 200);
    other.addToDesktop (0);
    other.setVisible (true);
    const auto otherWindow = XDisplay::windowOf (other);

    click (middle());
    pointAt (otherWindow, other.getScreenBounds().getCentre());
    x.pressButton (XDisplay::leftButton);
    x.releaseButton (XDisplay::leftButton);
    waitOutTheDoubleClickTime();

    EXPECT_TRUE (x.isInside (x.inputFocus(), otherWindow))
        << "the plug-in took the keyboard focus back; it is on 0x" << std::hex << x.inputFocus();
    expectTheKeysToChangeNothing();
    EXPECT_TRUE (settledPixels (GetParam().bar) == closed) << "the bar shows an open text field";
}

// The mode switched straight after the click (which turns the crossover bars off in Tank mode),
// or the editor closed: no text field opens, and the keys change nothing.
TEST_P (BarUnderThePointer, OpensNoTextFieldWhenTheModeIsSwitchedAtOnce)
{
    click (middle());
    click (GetParam().bands ? tankButton : bandsButton);
    ASSERT_TRUE (runMessagesUntil ([this] { return heard.of ("mode").changes > 0; }, patience)) << "the mode changed";
    waitOutTheDoubleClickTime();
    expectTheKeysToChangeNothing();
}

TEST_P (BarUnderThePointer, OpensNoTextFieldWhenTheEditorIsClosedAtOnce)
{
    click (middle());
    runMessagesFor (100); // the click has reached the bar
    editor.reset();
    waitOutTheDoubleClickTime();
    expectTheKeysToChangeNothing();
}

// A menu opened straight after the click (the context menu, the preset list) closes on one Escape
// and leaves nothing open. The context menu is a window of its own at the pointer; the preset list
// opens inside the editor, below the list's box.
TEST_P (BarUnderThePointer, LetsAMenuOpenedAtOnceCloseOnOneEscape)
{
    const auto windowsBefore = x.shownTopLevels();
    const juce::Rectangle<int> belowTheList { presetList.x - 140, 40, 120, 10 };
    const auto closedList = settledPixels (belowTheList);

    struct Menu
    {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isOpen;
    };
    const Menu menus[] = {
        { "the context menu",
          [this]
          {
              pointAt (headerBackground);
              x.pressButton (XDisplay::rightButton);
              x.releaseButton (XDisplay::rightButton);
          },
          [&] { return x.shownTopLevels() != windowsBefore; } },
        { "the preset list", [this] { click (presetList); }, [&] { return screenPixels (belowTheList) != closedList; } },
    };

    for (const auto& menu : menus)
    {
        click (middle());
        menu.open();
        ASSERT_TRUE (runMessagesUntil (menu.isOpen, patience)) << menu.name << " opened";
        // The context menu's own window takes the keyboard on the release.
        tapKeys ({ "Escape" });
        waitOutTheDoubleClickTime();
        EXPECT_FALSE (menu.isOpen()) << menu.name << " is still open";
        expectNoTextFieldLeftOpen();
    }
}

INSTANTIATE_TEST_SUITE_P (Bars, BarUnderThePointer, ::testing::ValuesIn (barCases), testing::CaseName());

} // namespace
} // namespace tidewinder::host

#endif
