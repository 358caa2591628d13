// Two instances in one host, both editors open: once the host has deleted one editor and its
// instance, the other editor still takes a drag, a click and typing, and repaints a value the host
// sets. Both instances share the host's run loop, through which the plug-in's timers and X events run.
// A popup in one editor and then a field in the other give the keys back to the host each time.
#include "tests/vst3_host/two_editors_in_a_host.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/vst3_host/host_message_loop.h"

namespace tidewinder::host
{
namespace
{

// In the editor at zoom 1: the knob grid's "decay" cell, its value text below the knob; the tank panel
// at (662, 54) with its Tank / Bands switch at (62, 5, 104, 18) and spring 1's mute button at
// (246, 40, 20, 18).
const juce::Rectangle<int> decayCell { 430, 355, 91, 85 };
const juce::Point<int> decayValue { 475, 431 };

class BesideAClosedEditor : public TwoEditorsInAHost
{
protected:
    void SetUp() override
    {
        TwoEditorsInAHost::SetUp();
        if (! IsSkipped() && ! HasFatalFailure())
            closeTheOther();
    }
};

TEST_F (BesideAClosedEditor, RepaintsAValueTheHostSets)
{
    const auto before = settledPixels (decayCell);
    parameter ("decay").setValue (0.9f);
    EXPECT_TRUE (runMessagesUntil ([&] { return screenPixels (decayCell) != before; }, patience))
        << "the decay knob showed the value the host set; decay reads " << parameter ("decay").getCurrentValueAsText();
}

struct GestureCase
{
    const char* description;
    const char* parameter;
    juce::Point<int> at;
    int dragUp = 0; // pixels, in steps of 4
};

const GestureCase gestures[] = {
    { "decay knob dragged", "decay", { 475, 396 }, 60 },
    { "spring 1 mute button clicked", "mute1", { 918, 103 } },
    { "bands button clicked", "mode", { 802, 68 } },
};

class GestureBesideAClosedEditor : public BesideAClosedEditor,
                                   public ::testing::WithParamInterface<GestureCase>
{
};

TEST_P (GestureBesideAClosedEditor, ChangesItsParameterInAGestureTheHostHears)
{
    const auto& gesture = GetParam();
    auto& changed = parameter (gesture.parameter);
    const auto before = changed.getCurrentValueAsText();

    press (gesture.at);
    const auto start = gesture.at + editor->getScreenPosition();
    for (int step = 4; step <= gesture.dragUp; step += 4)
    {
        x.movePointer (start - juce::Point<int> (0, step));
        runMessagesFor (30);
    }
    release();

    EXPECT_TRUE (runMessagesUntil ([&] { return heard.of (gesture.parameter).ends > 0; }, patience))
        << "the host heard the " << gesture.parameter << " gesture end; it heard "
        << heard.of (gesture.parameter).begins << " begins and " << heard.of (gesture.parameter).changes << " changes";
    EXPECT_EQ (heard.of (gesture.parameter).begins, heard.of (gesture.parameter).ends) << gesture.parameter;
    EXPECT_NE (changed.getCurrentValueAsText(), before) << gesture.parameter << " stayed at " << before;
}

INSTANTIATE_TEST_SUITE_P (Gestures, GestureBesideAClosedEditor, ::testing::ValuesIn (gestures), testing::CaseName());

using TypingBesideAClosedEditor = BesideAClosedEditor;

TEST_F (TypingBesideAClosedEditor, SetsTheValueTypedIntoAKnobsField)
{
    click (decayValue);
    ASSERT_TRUE (runMessagesUntil ([this] { return x.isInside (x.inputFocus(), plugin); }, patience))
        << "the decay field took the keyboard; it is " << whereTheKeyboardIs();
    tapKeys ({ "2", "period", "5", "Return" });

    auto& decay = parameter ("decay");
    EXPECT_TRUE (runMessagesUntil ([&] { return decay.getCurrentValueAsText() == "2.50 s"; }, patience))
        << "decay reads " << decay.getCurrentValueAsText();
}

// The preset list in the header, which opens below it; spring 1's level bar in the tank panel.
const juce::Point<int> presetList { 700, 22 };
const juce::Rectangle<int> presetListArea { 560, 44, 120, 40 };
const juce::Point<int> levelBar { 807, 103 };

struct WindowManagerCase
{
    const char* description;
    bool focusesTheWindowClicked;
};

const WindowManagerCase windowManagers[] = {
    { "no window manager", false },
    { "a window manager that focuses the window clicked", true },
};

class AFieldAfterAPopupInTheOtherEditor : public TwoEditorsInAHost,
                                          public ::testing::WithParamInterface<WindowManagerCase>
{
};

// The keys go back to the window that held them before the second editor took them: its own host's
// window when a window manager gave that the focus on the click, else the first host's, where the
// popup left them. Never to a window of the first editor.
TEST_P (AFieldAfterAPopupInTheOtherEditor, GivesTheKeysBackToTheHost)
{
    ASSERT_TRUE (openPopup (presetList, presetListArea)) << "the preset list opened";
    tapKeys ({ "Escape" });
    expectTheKeysToReachTheHost();

    if (GetParam().focusesTheWindowClicked)
        otherWindow.grabKeyboardFocus();
    pointAt (otherHost, levelBar + otherEditor->getScreenPosition());
    x.pressButton (XDisplay::leftButton);
    x.releaseButton (XDisplay::leftButton);
    typeInto (otherPlugin, { "minus", "6", "Return" });
    auto& otherLevel = *otherHosted->plugin().getParameters()[parameterIndex ("level1")];
    ASSERT_TRUE (runMessagesUntil ([&] { return otherLevel.getCurrentValueAsText() == "-6.0 dB"; }, patience))
        << "the other editor's level bar reads " << otherLevel.getCurrentValueAsText();

    const auto keysWindow = GetParam().focusesTheWindowClicked ? otherHost : host;
    auto& heardThere = GetParam().focusesTheWindowClicked ? otherHostKeys : hostKeys;
    EXPECT_TRUE (runMessagesUntil ([&]
                                   {
                                       const auto focus = x.inputFocus();
                                       return x.isInside (focus, keysWindow) && ! x.isInside (focus, plugin) && ! x.isInside (focus, otherPlugin);
                                   },
                                   patience))
        << "the keyboard went to 0x" << std::hex << x.inputFocus();
    heardThere.keys.clear();
    tapKeys ({ "space", "a" });
    runMessagesFor (500);
    EXPECT_EQ (heardThere.keys.size(), 2) << "the host heard " << heardThere.keys.joinIntoString (", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P (Hosts, AFieldAfterAPopupInTheOtherEditor, ::testing::ValuesIn (windowManagers), testing::CaseName());

} // namespace
} // namespace tidewinder::host

#endif
