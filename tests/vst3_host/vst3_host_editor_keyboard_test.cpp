// The host's keys stay the host's: after a click on the plug-in's editor, where JUCE's X11 windows
// take the X keyboard focus, no key that reaches the plug-in changes anything.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/vst3_host/host_message_loop.h"

namespace tidewinder::host
{
namespace
{

struct ClickCase
{
    const char* description;
    juce::Point<int> at;
};

// In the editor at zoom 1: the knob grid's "decay" cell at (430, 355, 91, 85), the tank panel at
// (662, 54) with its Tank / Bands switch at (62, 5, 104, 18) and spring 1's mute button at
// (246, 40, 20, 18), and the header band above y 44.
const ClickCase clickCases[] = {
    { "decay knob", { 475, 396 } },
    { "bands button", { 802, 68 } },
    { "spring 1 mute button", { 918, 103 } },
    { "header background", { 320, 40 } },
};

class KeysAfterAClick : public EditorInAHost,
                        public ::testing::WithParamInterface<ClickCase>
{
};

// The arrows, space and Return: what a host uses for its cursor, transport and dialogs, and what
// would step the preset list, press a button or open a menu in the plug-in.
TEST_P (KeysAfterAClick, ChangeNoParameterAndLoadNoProgram)
{
    click (GetParam().at);
    // What the click itself changes (the mute switch, the mode) is the click's.
    runMessagesFor (300);
    heard.forget();

    type ({ "Down", "Right", "Up", "Left", "space", "Return" });
    runMessagesFor (500);

    // A program load changes every parameter.
    EXPECT_EQ (heard.changes(), 0) << "the keys changed parameters of the plug-in";
}

INSTANTIATE_TEST_SUITE_P (Clicks, KeysAfterAClick, ::testing::ValuesIn (clickCases), testing::CaseName());

// A knob's value text below the knob opens for typing on a click and takes the keys until Return
// closes it with the typed value; the keys after that change nothing.
using TypingInTheEditor = EditorInAHost;

TEST_F (TypingInTheEditor, IntoAKnobsValueSetsItAndNothingElse)
{
    const juce::Rectangle<int> decayText { 438, 422, 74, 18 };
    const auto closed = settledPixels (decayText);
    click (decayText.getCentre());
    ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (decayText) != closed; }, patience))
        << "the value opened for typing";

    type ({ "2", "period", "5", "Return" });
    auto& decay = parameter ("decay");
    ASSERT_TRUE (runMessagesUntil ([&] { return decay.getCurrentValueAsText() == "2.50 s"; }, patience))
        << "decay reads " << decay.getCurrentValueAsText();
    heard.forget();

    type ({ "Down", "Up", "space", "Return" });
    runMessagesFor (500);
    EXPECT_EQ (heard.changes(), 0) << "the keys after the typed value changed parameters; decay reads "
                                   << decay.getCurrentValueAsText();
}

} // namespace
} // namespace tidewinder::host

#endif
