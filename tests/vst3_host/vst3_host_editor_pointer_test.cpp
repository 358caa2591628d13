// The plug-in's editor in a host window under the real pointer: a drag whose gesture the host hears
// end when the editor is closed in the middle of it.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/vst3_host/host_message_loop.h"

namespace tidewinder::host
{
namespace
{

// The tank panel lies at (662, 54); the first knob cell of the grid, "decay", at (430, 355, 91, 85),
// its caption 16 high.
const juce::Point<int> springOneLevel { 807, 103 }; // the middle of its bar
const juce::Point<int> decayKnob { 475, 396 };      // the middle of the rotary part

struct DragCase
{
    const char* description;
    const char* parameter;
    juce::Point<int> pressAt;
    juce::Point<int> dragBy;
};

const DragCase dragCases[] = {
    { "decay knob", "decay", decayKnob, { 0, -24 } },               // a knob turns up as the pointer goes up
    { "spring 1 level bar", "level1", springOneLevel, { -20, 0 } }, // a bar follows the pointer sideways
};

class DragInTheEditor : public EditorInAHost,
                        public ::testing::WithParamInterface<DragCase>
{
};

// The host closes its plug-in window while the musician still holds the button down.
TEST_P (DragInTheEditor, ClosedInTheMiddleEndsTheGestureItBegan)
{
    const auto& drag = GetParam();
    press (drag.pressAt);
    const auto start = drag.pressAt + editor->getScreenPosition();
    for (int step = 1; step <= 4; ++step)
        x.movePointer (start + drag.dragBy * step / 4);
    ASSERT_TRUE (runMessagesUntil ([&] { return heard.of (drag.parameter).changes > 0; }, patience))
        << "the drag changed " << drag.parameter;

    editor.reset();
    runMessagesUntil ([&] { return heard.of (drag.parameter).ends > 0; }, patience);
    release();
    // Time for a second end, were there one, to come in.
    runMessagesFor (300);

    EXPECT_EQ (heard.of (drag.parameter).begins, 1) << drag.parameter;
    EXPECT_EQ (heard.of (drag.parameter).ends, 1) << "the host heard the end of the " << drag.parameter << " gesture";
}

INSTANTIATE_TEST_SUITE_P (Controls, DragInTheEditor, ::testing::ValuesIn (dragCases), testing::CaseName());

} // namespace
} // namespace tidewinder::host

#endif
