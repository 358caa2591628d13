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

} // namespace
} // namespace tidewinder::host

#endif
