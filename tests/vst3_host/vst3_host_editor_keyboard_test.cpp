// The host's keys stay the host's: the host's window holds the keyboard, and after the musician plays
// the plug-in's editor (a drag, a click), with the pointer left over the editor, the keys typed next
// reach the host and change nothing in the plug-in. A value field takes the keys while it is open and
// gives them back to the host once it closes.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/vst3_host/host_message_loop.h"

namespace tidewinder::host
{
namespace
{

struct GestureCase
{
    const char* description;
    juce::Point<int> at;
    int dragUp = 0; // pixels, in steps of 4
};

// In the editor at zoom 1: the knob grid's "decay" cell at (430, 355, 91, 85), the tank panel at
// (662, 54) with its Tank / Bands switch at (62, 5, 104, 18) and spring 1's mute button at
// (246, 40, 20, 18), the header band above y 44 and the knob panel's background right of the grid.
const GestureCase gestures[] = {
    { "decay knob dragged", { 475, 396 }, 40 },
    { "decay knob clicked", { 475, 396 } },
    { "bands button clicked", { 802, 68 } },
    { "spring 1 mute button clicked", { 918, 103 } },
    { "header background clicked", { 320, 40 } },
    { "knob panel background clicked", { 982, 500 } },
};

class KeysAfterAGesture : public EditorInAHost,
                          public ::testing::WithParamInterface<GestureCase>
{
};

TEST_P (KeysAfterAGesture, ReachTheHostAndChangeNothingInThePlugIn)
{
    ASSERT_TRUE (runMessagesUntil ([this] { return hostHoldsTheKeyboard(); }, patience))
        << "the host's window took the keyboard; it is " << whereTheKeyboardIs();

    press (GetParam().at);
    const auto start = GetParam().at + editor->getScreenPosition();
    for (int step = 4; step <= GetParam().dragUp; step += 4)
    {
        x.movePointer (start - juce::Point<int> (0, step));
        runMessagesFor (30);
    }
    release();
    // What the gesture itself changes (the knob, the mute switch, the mode) is the gesture's.
    runMessagesFor (300);
    expectTheKeysToReachTheHost();
}

INSTANTIATE_TEST_SUITE_P (Gestures, KeysAfterAGesture, ::testing::ValuesIn (gestures), testing::CaseName());

struct FieldCase
{
    const char* description;
    const char* parameter;
    juce::Point<int> at; // where a click opens the field
    std::vector<const char*> typing;
    const char* typedText;
};

// A knob's value text lies below the knob ("decay": (438, 422, 74, 18)); a bar's covers the bar
// (spring 1's level bar at (776, 94, 62, 18)).
const FieldCase fields[] = {
    { "decay knob value", "decay", { 475, 431 }, { "2", "period", "5", "Return" }, "2.50 s" },
    { "spring 1 level bar", "level1", { 807, 103 }, { "minus", "6", "Return" }, "-6.0 dB" },
};

class TypingIntoAField : public EditorInAHost,
                         public ::testing::WithParamInterface<FieldCase>
{
};

TEST_P (TypingIntoAField, SetsItsValueAndGivesTheKeysBackToTheHost)
{
    ASSERT_TRUE (runMessagesUntil ([this] { return hostHoldsTheKeyboard(); }, patience))
        << "the host's window took the keyboard; it is " << whereTheKeyboardIs();

    click (GetParam().at);
    ASSERT_TRUE (runMessagesUntil ([this] { return x.isInside (x.inputFocus(), plugin); }, patience))
        << "the field took the keyboard; it is " << whereTheKeyboardIs();
    tapKeys (GetParam().typing);
    auto& typed = parameter (GetParam().parameter);
    ASSERT_TRUE (runMessagesUntil ([&] { return typed.getCurrentValueAsText() == GetParam().typedText; }, patience))
        << GetParam().parameter << " reads " << typed.getCurrentValueAsText();

    expectTheKeysToReachTheHost();
}

INSTANTIATE_TEST_SUITE_P (Fields, TypingIntoAField, ::testing::ValuesIn (fields), testing::CaseName());

// Spring 1's level bar, which a click opens for typing; the header's background, where a click does
// nothing; the "decay" knob, whose tooltip shows to the right of the pointer, above it.
const juce::Point<int> levelBar { 807, 103 };
const juce::Point<int> headerBackground { 320, 40 };
const juce::Point<int> decayKnob { 475, 396 };
const juce::Rectangle<int> decayTooltip { 505, 362, 100, 20 };

class AFieldThatClosed : public EditorInAHost
{
protected:
    // A value typed into spring 1's level bar and confirmed: the keys are the host's again.
    void typeAValue()
    {
        click (levelBar);
        typeInto (plugin, { "minus", "6", "Return" });
        ASSERT_TRUE (runMessagesUntil ([this] { return hostHoldsTheKeyboard(); }, patience))
            << "the keyboard stayed " << whereTheKeyboardIs();
    }
};

// The framework shows tooltips only while it takes its application to be the active one: handing the
// keys back to the host must not make it think otherwise.
TEST_F (AFieldThatClosed, LeavesTheTooltipsShowing)
{
    for (int round = 1; round <= 10; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        pointAt (headerBackground);
        const auto noTip = settledPixels (decayTooltip);
        typeAValue();
        pointAt (decayKnob);
        ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (decayTooltip) != noTip; }, patience))
            << "the decay knob's tooltip showed";
        pointAt (headerBackground);
        ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (decayTooltip) == noTip; }, patience))
            << "the tooltip went when the pointer left";
    }
}

// The host closes the plug-in's window while a field holds the keys: the keys go back to the host's
// window, and the next editor of the instance hands them back after its own field as well.
TEST_F (AFieldThatClosed, ClosedWithTheEditorGivesTheKeysBack)
{
    click (levelBar);
    ASSERT_TRUE (runMessagesUntil ([this] { return x.isInside (x.inputFocus(), plugin); }, patience))
        << "the field took the keyboard; it is " << whereTheKeyboardIs();
    editor.reset();
    EXPECT_TRUE (runMessagesUntil ([this] { return x.isInside (x.inputFocus(), host); }, patience))
        << "the keyboard went to 0x" << std::hex << x.inputFocus() << ", not to the host's window";

    editor = openEditorIn (hostWindow, hostKeys, hosted->plugin(), plugin);
    ASSERT_NE (editor, nullptr);
    typeAValue();
}

} // namespace
} // namespace tidewinder::host

#endif
