/*
 * Drives the dispersion view with snapshots, selections and made-up mouse events, and checks its
 * labels, chips, cursor and callbacks instead of its pixels. A snapshot decides how many springs
 * and crossover lines there are, and the emphasised spring, whether selected or under the pointer
 * in the legend, decides whose curves the labels read. Crossover edits leave the view through
 * three callbacks in the order started, dragged, ended. Tests that check them call recordGestures
 * before the first mouse event and then compare the recorded strings.
 */
#include "engine/bands.h"
#include "tests/editor/dispersion_view_fixture.h"
#include "tests/support/realtime_scope.h"

#include <gtest/gtest.h>

namespace tidewinder
{
namespace
{

using Inspector = DispersionViewInspector;
using testing::bandsSnapshot;
using testing::defaultProgramSnapshot;

struct DispersionViewTest : ::testing::Test, testing::DispersionViewFixture
{
    void hover (float x, float y) { view.mouseMove (testing::mouseEventAt (view, { x, y })); }
    void press (float x, float y) { view.mouseDown (testing::mouseEventAt (view, { x, y }, testing::leftButton)); }
    void dragTo (float x, float y)
    {
        view.mouseDrag (testing::mouseEventAt (view, { x, y }, testing::leftButton, 1, true));
    }
    void release (float x, float y) { view.mouseUp (testing::mouseEventAt (view, { x, y }, {}, 1, true)); }

    bool resizeCursorShown() { return view.getMouseCursor() == juce::MouseCursor::LeftRightResizeCursor; }

    // Records the crossover gestures the editor would turn into parameter changes.
    void recordGestures()
    {
        // Lines are numbered from 0. The frequency is rounded to whole hertz so that the strings
        // can be compared exactly, whatever float error the mapping from pixels leaves.
        view.onCrossoverDragStarted = [this] (int line) { gestures.add ("start " + juce::String (line)); };
        view.onCrossoverDragged = [this] (int line, float hz)
        { gestures.add ("drag " + juce::String (line) + " " + juce::String (juce::roundToInt (hz))); };
        view.onCrossoverDragEnded = [this] (int line) { gestures.add ("end " + juce::String (line)); };
    }

    juce::StringArray gestures;
};

TEST_F (DispersionViewTest, BeforeAnySnapshotTheReadoutsAreEmptyAndNothingIsHovered)
{
    EXPECT_EQ (view.fcLabel.getText(), "");
    EXPECT_EQ (view.echoLabel.getText(), "");
    EXPECT_EQ (Inspector::crossoverCount (view), 0);

    // The point is inside the plot, so only the missing curves can keep the readout away.
    hover (200.0f, 150.0f);
    EXPECT_FALSE (view.hoverLabel.isVisible());
    for (const auto& chip : view.chips)
        EXPECT_FALSE (chip.isVisible());
}

TEST_F (DispersionViewTest, TheDefaultProgramReadsItsTransitionAndEchoPeriod)
{
    view.update (defaultProgramSnapshot());
    EXPECT_EQ (view.fcLabel.getText(), "fc 4.32 kHz");
    // Twice the engine's 25.66 ms group delay of 1 kHz.
    EXPECT_EQ (view.echoLabel.getText(), "1 kHz echo every 51.3 ms");
}

TEST_F (DispersionViewTest, InBandsModeWithFourSpringsEachSpringReadsItsOwnCurves)
{
    view.update (bandsSnapshot (4));

    // Spring 2 plays the low band on a thin wire and a wide coil: its drip ends below 1 kHz.
    const char* const expected[4][2] = {
        { "fc 4.32 kHz", "1 kHz echo every 51.3 ms" },
        { "fc 0.81 kHz", "No 1 kHz echo on spring 2: its drip stops short of 1 kHz" },
        { "fc 10.37 kHz", "1 kHz echo every 13.1 ms" },
        { "fc 3.00 kHz", "1 kHz echo every 90.5 ms" },
    };
    EXPECT_EQ (bandOfSpring (4, 1), 0);
    for (int spring = 0; spring < 4; ++spring)
    {
        // The index counts from 0 while the texts count from 1, so index 1 gives the message about
        // spring 2. The labels must follow the selection at once, with no further update.
        view.setSelectedSpring (spring);
        EXPECT_EQ (view.fcLabel.getText(), expected[spring][0]) << spring;
        EXPECT_EQ (view.echoLabel.getText(), expected[spring][1]) << spring;
    }
}

TEST_F (DispersionViewTest, AnUpdateWhoseCurvesAreCurrentAllocatesNothing)
{
    for (const auto* snapshot : { &defaultProgramSnapshot(), &bandsSnapshot (4) })
    {
        // The first update may build curves and allocate, so it runs before the scope below opens.
        view.update (*snapshot);
        auto next = *snapshot;
        // A new serial and a new level make this a different snapshot, yet nothing the curves
        // depend on has changed.
        next.serial += 1;
        next.springRms[0] = 0.1f;

        const testing::RealtimeScope noAllocation;
        view.update (next);
    }
}

TEST_F (DispersionViewTest, TheSelectionIsKeptWithinTheSpringsInUse)
{
    view.update (bandsSnapshot (2));
    view.setSelectedSpring (-1);
    EXPECT_EQ (Inspector::emphasisedSpring (view), 0);
    view.setSelectedSpring (3);
    EXPECT_EQ (Inspector::emphasisedSpring (view), 1);

    view.setSelectedSpring (1);
    // The limit applies on update too: index 1 still exists with the default program's springs,
    // but with a single spring it drops to 0.
    view.update (defaultProgramSnapshot());
    EXPECT_EQ (Inspector::emphasisedSpring (view), 1);
    auto one = defaultProgramSnapshot();
    one.springCount = 1;
    view.update (one);
    EXPECT_EQ (Inspector::emphasisedSpring (view), 0);
}

TEST_F (DispersionViewTest, LegendChipsEndAtThePlotsRightEdgeAndHoveringOneEmphasisesItsSpring)
{
    view.update (bandsSnapshot (4));
    // A chip is 14 wide with a gap of 4, so the fourth starts at 310 + 54 = 364 and ends at 378.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (view.chips[(size_t) i].getBounds(), juce::Rectangle<int> (310 + 18 * i, 26, 14, 12));

    const auto chipCentre = [this] (int i) { return view.chips[(size_t) i].getBounds().getCentre().toFloat(); };
    hover (chipCentre (2).x, chipCentre (2).y);
    EXPECT_EQ (Inspector::emphasisedSpring (view), 2);
    EXPECT_EQ (view.fcLabel.getText(), "fc 10.37 kHz");
    EXPECT_FALSE (view.hoverLabel.isVisible());

    view.mouseExit (testing::mouseEventAt (view, { 0.0f, 0.0f }));
    EXPECT_EQ (Inspector::emphasisedSpring (view), 0);
    EXPECT_EQ (view.fcLabel.getText(), "fc 4.32 kHz");

    // With two springs the chips of springs 3 and 4 are hidden and never hit; the others move right.
    view.update (bandsSnapshot (2));
    EXPECT_FALSE (view.chips[2].isVisible());
    EXPECT_EQ (view.chips[1].getRight(), 378);
    hover (314.0f, 30.0f); // where chip 1 stood with four springs
    EXPECT_EQ (Inspector::emphasisedSpring (view), 0);
}

TEST_F (DispersionViewTest, TheHoverReadoutReadsTheEmphasisedSpringUnderThePointer)
{
    view.update (defaultProgramSnapshot());
    const auto& curves = Inspector::curves (view, 0);

    // 100 Hz lies below the first drip point.
    ASSERT_GT (curves.drip.front().frequency, 100.0f);
    // x = 58 is the plot's left edge, 100 Hz. With no curve there the readout takes the first
    // point's delay instead of extending the curve.
    hover (58.0f, 150.0f);
    ASSERT_TRUE (view.hoverLabel.isVisible());
    EXPECT_EQ (view.hoverLabel.getText(),
               "100 Hz  spring 1  " + juce::String (curves.drip.front().delay * 1000.0f, 1) + " ms");

    // Above fc the echoes are read: between the two points around 10 kHz.
    hover (plotX (10000.0), 150.0f);
    const auto text = view.hoverLabel.getText();
    EXPECT_TRUE (text.startsWith ("10.0 kHz  spring 1  echo ")) << text;
    // The echo delay falls as frequency rises here, so the point below 10 kHz gives the upper
    // bound and the point at or above it the lower one. The 0.05 ms allows for a readout rounded
    // to one decimal.
    const auto after = std::find_if (curves.echoes.begin(), curves.echoes.end(),
                                     [] (const CurvePoint& p) { return p.frequency >= 10000.0f; });
    ASSERT_NE (after, curves.echoes.begin());
    const auto delay = text.fromLastOccurrenceOf ("echo ", false, false).getFloatValue();
    EXPECT_LE (delay, (after - 1)->delay * 1000.0f + 0.05f);
    EXPECT_GE (delay, after->delay * 1000.0f - 0.05f);

    // Outside the plot there is none.
    hover (30.0f, 150.0f);
    EXPECT_FALSE (view.hoverLabel.isVisible());
    hover (200.0f, 270.0f);
    EXPECT_FALSE (view.hoverLabel.isVisible());
}

TEST_F (DispersionViewTest, CrossoverLinesExistOnlyInBandsMode)
{
    view.update (bandsSnapshot (2));
    ASSERT_EQ (Inspector::crossoverCount (view), 1);
    // At the top edge of the band of spring 2, the low band.
    EXPECT_FLOAT_EQ (Inspector::crossoverX (view, 0), plotX (bandsSnapshot (2).bandHigh[1]));

    const auto x = Inspector::crossoverX (view, 0);
    hover (x + 6.0f, 150.0f);
    EXPECT_TRUE (resizeCursorShown());
    hover (x - 6.0f, 150.0f);
    EXPECT_TRUE (resizeCursorShown());
    // The line can be grabbed up to 6 pixels to either side, inclusive.
    hover (x - 6.5f, 150.0f);
    EXPECT_FALSE (resizeCursorShown());
    // On the line's column but just above the plot, and then just below it: the line can be
    // grabbed only within the plot's height.
    hover (x, 51.0f);
    EXPECT_FALSE (resizeCursorShown());
    hover (x, 269.0f);
    EXPECT_FALSE (resizeCursorShown());

    hover (x, 150.0f);
    EXPECT_TRUE (resizeCursorShown());
    // The mouse does not move here, so the update itself has to reset the cursor when the line
    // disappears.
    view.update (defaultProgramSnapshot());
    EXPECT_EQ (Inspector::crossoverCount (view), 0);
    EXPECT_FALSE (resizeCursorShown());
}

TEST_F (DispersionViewTest, ADragReportsOneGestureClampedToThePlot)
{
    view.update (bandsSnapshot (4));
    recordGestures();
    const auto x = Inspector::crossoverX (view, 1);

    // Two pixels off the line still grabs it. Both drags then leave the plot and are held at its
    // edges, 100 Hz and 20 kHz. The press and the release report no frequency of their own.
    press (x + 2.0f, 150.0f);
    dragTo (-40.0f, 150.0f);
    dragTo (500.0f, 150.0f);
    release (500.0f, 150.0f);
    EXPECT_EQ (gestures, juce::StringArray ({ "start 1", "drag 1 100", "drag 1 20000", "end 1" }));

    // A right click and a press beside the lines start nothing.
    gestures.clear();
    view.mouseDown (testing::mouseEventAt (view, { x, 150.0f }, juce::ModifierKeys::rightButtonModifier));
    press (x + 20.0f, 150.0f);
    release (x + 20.0f, 150.0f);
    EXPECT_TRUE (gestures.isEmpty());
}

TEST_F (DispersionViewTest, ADoubleClickPutsALineBackToItsDefault)
{
    view.update (bandsSnapshot (4));
    view.setCrossoverDefault (2, 5000.0f);
    view.setCrossoverDefault (3, 1.0f); // no such line: ignored
    recordGestures();

    view.mouseDoubleClick (testing::mouseEventAt (view, { Inspector::crossoverX (view, 2), 150.0f }, testing::leftButton, 2));
    EXPECT_EQ (gestures, juce::StringArray ({ "start 2", "drag 2 5000", "end 2" }));

    // The second press of a real double-click has already grabbed the line: that gesture ends first.
    gestures.clear();
    press (Inspector::crossoverX (view, 0), 150.0f);
    view.mouseDoubleClick (testing::mouseEventAt (view, { Inspector::crossoverX (view, 0), 150.0f }, testing::leftButton, 2));
    // The grab and its end have no drag between them because the pointer never moved; the reset
    // then follows as a complete gesture of its own.
    EXPECT_EQ (gestures, juce::StringArray ({ "start 0", "end 0", "start 0", "drag 0 600", "end 0" }));
}

TEST_F (DispersionViewTest, ALineThatGoesAwayEndsItsDrag)
{
    view.update (bandsSnapshot (4));
    recordGestures();
    press (Inspector::crossoverX (view, 2), 150.0f);

    view.update (bandsSnapshot (3));
    EXPECT_EQ (gestures, juce::StringArray ({ "start 2", "end 2" }));

    // Ended once only, however it ends afterwards.
    release (200.0f, 150.0f);
    view.endCrossoverDrag();
    EXPECT_EQ (gestures.size(), 2);
}

} // namespace
} // namespace tidewinder
