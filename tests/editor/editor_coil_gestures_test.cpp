/*
 * Closes the editor in the middle of a drag on the coil view and checks that each gesture begun on
 * a parameter is also ended. The two cases press at different places, on the twist needle or along
 * the coil, and share one test body. The log is attached to the processor, which outlives the
 * editor, so it also records what closing the editor sends.
 */
#include "tests/editor/editor_fixture.h"
#include "tests/editor/host_gesture_log.h"
#include "processor/engine_params_reader.h"
#include "tests/support/case_names.h"

namespace tidewinder
{
namespace
{

struct CoilGestureCase
{
    const char* description;
    bool onTheTwistNeedle; // else along the coil, a scrape
    const char* parameter;
};

struct ClosingDuringACoilGesture : testing::EditorTest, ::testing::WithParamInterface<CoilGestureCase>
{
};

// The host hears the end of every gesture the coil view opened, with the scrape off, as the editor
// closes in the middle of the drag.
TEST_P (ClosingDuringACoilGesture, EndsEveryGestureItOpened)
{
    auto& editor = open();
    editor.timerCallback();
    auto& helix = inspect().helixView();

    const auto stack = helix.stackBounds();
    const juce::Point<float> press = GetParam().onTheTwistNeedle ? juce::Point<float> (stack.x0 - 23.0f, stack.centreY)
                                                                 : juce::Point<float> ((stack.x0 + stack.x1) / 2.0f, stack.centreY);
    const auto dragTo = GetParam().onTheTwistNeedle ? press.translated (0.0f, -40.0f) : press.translated (40.0f, 0.0f);

    testing::HostGestureLog log (processor);
    helix.mouseDown (testing::mouseEventAt (helix, press, testing::leftButton));
    helix.mouseDrag (testing::mouseEventAt (helix, dragTo, testing::leftButton, 1, true));
    // Without this, a press that missed its target would leave no gesture in the log, and the
    // check for open ones would pass on nothing.
    ASSERT_TRUE (log.events.contains ("begin " + juce::String (GetParam().parameter)));

    // The local reference named editor hides the member, hence this->. From here on that reference
    // and helix refer to destroyed objects and must not be used.
    this->editor.reset();

    juce::StringArray open;
    for (const auto& event : log.events)
    {
        // What stays in the list was begun and not ended; events of the form "name = value" match
        // neither prefix.
        if (event.startsWith ("begin "))
            open.add (event.fromFirstOccurrenceOf ("begin ", false, false));
        else if (event.startsWith ("end "))
            open.removeString (event.fromFirstOccurrenceOf ("end ", false, false));
    }
    EXPECT_TRUE (open.isEmpty()) << open.joinIntoString (", ") << " left open: " << log.events.joinIntoString (", ");
    EXPECT_LT (params::readRawValue (processor.parameters, "scrape"), 0.5f);
}

INSTANTIATE_TEST_SUITE_P (Gestures, ClosingDuringACoilGesture,
                          ::testing::Values (CoilGestureCase { "scrape", false, "scrape" },
                                             CoilGestureCase { "twist_drag", true, "twist" }),
                          testing::CaseName {});

} // namespace
} // namespace tidewinder
