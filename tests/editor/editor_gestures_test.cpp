/*
 * Checks how edits in the editor's views reach the host and the other views. Clicks and drags
 * become begin, value and end events on a parameter, which the log collects from the processor in
 * order. A spring selected in one view is passed on by the editor to the others, and the
 * dispersion view limits it to the springs it has.
 */
#include "tests/editor/dispersion_view_inspector.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/host_gesture_log.h"
#include "tests/processor/processor_fixture.h"
#include "tests/processor/processor_inspector.h"

namespace tidewinder
{
namespace
{

using testing::EditorTest;

TEST_F (EditorTest, PluckAndKickAreOneMomentaryPressEachThatTheHostRecords)
{
    open();
    const TidewinderProcessorInspector counts { processor };
    testing::HostGestureLog log (processor);

    inspect().clickPluck();
    inspect().clickKick();

    // Each click sends 1 and then 0 within one gesture, so the button springs back by itself; the
    // return to 0 must not count as a second press.
    EXPECT_EQ (log.events, juce::StringArray ({ "begin pluck", "pluck = 1.0000", "pluck = 0.0000", "end pluck",
                                                "begin kick", "kick = 1.0000", "kick = 0.0000", "end kick" }));
    EXPECT_EQ (counts.pluckButtonCount(), 1);
    EXPECT_EQ (counts.kickButtonCount(), 1);
}

TEST_F (EditorTest, ACrossoverDragIsOneGestureOnItsParameterHeldWithinItsRange)
{
    open();
    auto& view = inspect().dispersionView();
    testing::HostGestureLog log (processor);

    view.onCrossoverDragStarted (1);
    view.onCrossoverDragged (1, 20000.0f);
    view.onCrossoverDragEnded (1);
    view.onCrossoverDragStarted (3); // no such crossover
    view.onCrossoverDragged (3, 1000.0f);
    view.onCrossoverDragEnded (3);

    EXPECT_EQ (log.events, juce::StringArray ({ "begin xover2", "xover2 = 6000.0000", "end xover2" }));
}

// The host hears the end of the drag before any of the editor is gone.
TEST_F (EditorTest, ClosingTheEditorDuringACrossoverDragEndsItsGesture)
{
    testing::setRawValue (processor, "mode", 1.0f);
    // The value is one less than the number of springs: 3 stands for four springs, which have
    // three crossovers between them.
    testing::setRawValue (processor, "springs", 3.0f);
    auto& editor = open();
    editor.timerCallback();

    auto& view = inspect().dispersionView();
    ASSERT_EQ (DispersionViewInspector::crossoverCount (view), 3);
    const juce::Point<float> onLine { DispersionViewInspector::crossoverX (view, 0), 150.0f };
    testing::HostGestureLog log (processor);
    view.mouseDown (testing::mouseEventAt (view, onLine, testing::leftButton));
    view.mouseDrag (testing::mouseEventAt (view, onLine.translated (20.0f, 0.0f), testing::leftButton, 1, true));

    this->editor.reset();

    // Begin, one value and end. The value is left unchecked, as it depends on where 20 pixels to
    // the right falls on the axis.
    ASSERT_EQ (log.events.size(), 3) << log.events.joinIntoString (", ").toStdString();
    EXPECT_EQ (log.events[0], "begin xover1");
    EXPECT_EQ (log.events[2], "end xover1");
}

TEST_F (EditorTest, TheCoilViewsSelectionReachesTheTankPanelAndTheDispersionView)
{
    open();
    auto in = inspect();

    in.selectSpringInHelix (-1); // All
    EXPECT_EQ (in.tankPanel().selectedSpring, -1);
    // This view reads the curves of one spring, so All falls back to the first.
    EXPECT_EQ (DispersionViewInspector::selectedSpring (in.dispersionView()), 0);

    in.selectSpringInHelix (2);
    EXPECT_EQ (in.tankPanel().selectedSpring, 2);
    EXPECT_EQ (DispersionViewInspector::selectedSpring (in.dispersionView()), 2);
}

TEST_F (EditorTest, ASpringBeyondTheDispersionViewsCountSelectsItsLastSpring)
{
    testing::setRawValue (processor, "springs", 1.0f); // two springs
    open();
    auto in = inspect();

    in.selectSpringInHelix (3);
    EXPECT_EQ (in.tankPanel().selectedSpring, 3);
    EXPECT_EQ (DispersionViewInspector::selectedSpring (in.dispersionView()), 1);
}

TEST_F (EditorTest, AClickedTankRowSelectsThatSpringInAllThreeViews)
{
    open();
    auto in = inspect();

    in.clickTankRow (1);
    EXPECT_EQ (in.helixView().selectedSpring(), 1);
    EXPECT_EQ (in.tankPanel().selectedSpring, 1);
    EXPECT_EQ (DispersionViewInspector::selectedSpring (in.dispersionView()), 1);
}

} // namespace
} // namespace tidewinder
