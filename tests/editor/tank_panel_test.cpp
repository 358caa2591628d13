/*
 * Checks what the tank panel lays out, shows and writes for a given snapshot. Each test passes
 * snapshots to update and then reads the bounds, visibility and texts of the child components, or
 * asks which spring lies at a height. Arrays of controls are indexed by spring, while rows follow
 * the springs in Tank mode and the bands in Bands mode, so the tests keep the spring index and the
 * row apart.
 */
#include "tests/editor/tank_panel_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/realtime_scope.h"

#include <gtest/gtest.h>

#include <functional>

namespace tidewinder
{
namespace
{

using testing::tankSnapshot;

struct TankPanelTest : ::testing::Test, testing::TankPanelFixture
{
};

TEST_F (TankPanelTest, BeforeTheFirstSnapshotNoRowIsInUse)
{
    // Covers the full height of the panel, 270 pixels. -1 means that no spring in use lies there.
    for (int y = 0; y < 270; ++y)
        ASSERT_EQ (panel.rowAt (y), -1) << y;
    EXPECT_FALSE (panel.removeButton.isVisible());
}

TEST_F (TankPanelTest, LaysOutItsRowsBarsAndMetersAtTheEditorsSize)
{
    panel.update (tankSnapshot (4));

    EXPECT_EQ (panel.modeLabel.getBounds(), juce::Rectangle<int> (10, 5, 46, 18));
    EXPECT_EQ (panel.modeArea.getBounds(), juce::Rectangle<int> (62, 5, 104, 18));
    // Relative to the mode area, not the panel: in the panel this button starts at x 62 + 52 =
    // 114.
    EXPECT_EQ (panel.bandsButton.getBounds(), juce::Rectangle<int> (52, 0, 52, 18));
    for (int i = 0; i < 4; ++i)
    {
        const auto e = (size_t) i;
        const int y = 40 + 40 * i;
        EXPECT_EQ (panel.numberLabels[e].getBounds(), juce::Rectangle<int> (8, y + 1, 14, 16));
        EXPECT_EQ (panel.materialBoxes[e].getBounds(), juce::Rectangle<int> (28, y, 80, 18));
        EXPECT_EQ (panel.levelSliders[e].getBounds(), juce::Rectangle<int> (114, y, 62, 18));
        EXPECT_EQ (panel.decaySliders[e].getBounds(), juce::Rectangle<int> (182, y, 58, 18));
        EXPECT_EQ (panel.muteButtons[e].getBounds(), juce::Rectangle<int> (246, y, 20, 18));
        EXPECT_EQ (panel.soloButtons[e].getBounds(), juce::Rectangle<int> (272, y, 20, 18));
        // The add button takes the place of the row's controls, from the left edge of the material
        // box to the right edge of the solo button: 28 + 264 = 272 + 20.
        EXPECT_EQ (panel.addButtons[e].getBounds(), juce::Rectangle<int> (28, y, 264, 18));
        EXPECT_EQ (panel.infoLabels[e].getBounds(), juce::Rectangle<int> (8, y + 21, 310, 12));
        EXPECT_EQ (panel.addButtons[e].getButtonText(), "+ Add spring " + juce::String (i + 1));
    }
    // Sits on the row of the last spring in use, here 40 + 40 x 3 = 160.
    EXPECT_EQ (panel.removeButton.getBounds(), juce::Rectangle<int> (298, 160, 18, 18));

    EXPECT_EQ (panel.crossoverCaption.getBounds(), juce::Rectangle<int> (143, 203, 173, 12));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (panel.crossoverSliders[(size_t) k].getBounds(), juce::Rectangle<int> (167, 218 + 15 * k, 149, 12));
    EXPECT_EQ (panel.inLabel.getBounds(), juce::Rectangle<int> (8, 209, 32, 14));
    EXPECT_EQ (panel.outLabel.getBounds(), juce::Rectangle<int> (8, 227, 32, 14));
    EXPECT_EQ (panel.clipLight.getBounds(), juce::Rectangle<int> (146, 231, 7, 7));
}

TEST_F (TankPanelTest, WithOneSpringTheOtherRowsOfferToAddOne)
{
    panel.update (tankSnapshot (1));

    EXPECT_TRUE (panel.levelSliders[0].isVisible());
    EXPECT_FALSE (panel.addButtons[0].isVisible());
    EXPECT_FALSE (panel.removeButton.isVisible());
    // Indexed by spring. Spring 0 is in use here and is not looked up, so its entry stays empty.
    const char* roles[] = { "", "warm", "bright", "mid" };
    for (size_t e = 1; e < 4; ++e)
    {
        for (auto* control : std::initializer_list<juce::Component*> { &panel.materialBoxes[e], &panel.levelSliders[e],
                                                                       &panel.decaySliders[e], &panel.muteButtons[e],
                                                                       &panel.soloButtons[e] })
            EXPECT_FALSE (control->isVisible());
        EXPECT_TRUE (panel.addButtons[e].isVisible());
        // Shown dimmed.
        EXPECT_TRUE (panel.numberLabels[e].isVisible());
        EXPECT_FALSE (panel.numberLabels[e].isEnabled());
        EXPECT_FALSE (panel.infoLabels[e].isEnabled());
        EXPECT_EQ (panel.infoLabels[e].getText(), juce::String (roles[e]) + "  not in use");
    }
}

TEST_F (TankPanelTest, InBandsModeTheRowsAreOrderedByBand)
{
    panel.update (tankSnapshot (4, true));

    // Springs 0 to 3 play bands 2, 0, 3 and 1.
    const int rows[] = { 2, 0, 3, 1 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (panel.displayPositionOf (i), rows[i]);
        EXPECT_EQ (panel.levelSliders[(size_t) i].getY(), 40 + 40 * rows[i]);
        // The inverse of the line above: a height within the row, 5 below the top of its controls,
        // has to lead back to the same spring.
        EXPECT_EQ (panel.rowAt (45 + 40 * rows[i]), i);
    }
    EXPECT_EQ (panel.rowAt (45), 1);
    // Follows the last spring by number, not the lowest row: spring 4 plays band 1, so the button
    // stands on the second row, at 40 + 40.
    EXPECT_EQ (panel.removeButton.getBounds(), juce::Rectangle<int> (298, 80, 18, 18));
    EXPECT_TRUE (panel.removeButton.isVisible());
    EXPECT_EQ (panel.removeButton.getTooltip(),
               "Remove spring 4 from the tank: Springs goes down to 3. Its tail fades out.");

    // The same panel has to go back to the order of the springs when the mode changes.
    panel.update (tankSnapshot (4));
    EXPECT_EQ (panel.levelSliders[0].getY(), 40);
    EXPECT_EQ (panel.removeButton.getY(), 160);
}

TEST_F (TankPanelTest, RowsSpanFromTwoAboveTheirControlsToTheNextRow)
{
    panel.update (tankSnapshot (2));
    // Controls start at 40 and rows are 40 apart, so the first row covers 38 to 77 and the second
    // 78 to 117, with no gap between them.
    EXPECT_EQ (panel.rowAt (37), -1);
    EXPECT_EQ (panel.rowAt (38), 0);
    EXPECT_EQ (panel.rowAt (77), 0);
    EXPECT_EQ (panel.rowAt (78), 1);
    EXPECT_EQ (panel.rowAt (117), 1);
    EXPECT_EQ (panel.rowAt (118), -1); // not in use
}

TEST_F (TankPanelTest, AClickOnARowReportsItsSpringAndTheRowsShowAPointingHand)
{
    panel.update (tankSnapshot (3, true));
    std::vector<int> clicked;
    panel.onSpringClicked = [&] (int spring) { clicked.push_back (spring); };

    // Three springs fill the rows from 38 to 157. The first three heights fall in the low, middle
    // and top band, played by springs 1, 0 and 2. The last, 200, lies below the rows and must
    // report nothing.
    for (const int y : { 45, 90, 125, 200 })
    {
        // The cursor is set while the mouse moves, so the move has to come before the check. The
        // events go straight to the panel, even where a bar covers that point.
        panel.mouseMove (testing::mouseEventAt (panel, { 200.0f, (float) y }));
        EXPECT_EQ (panel.getMouseCursor() == juce::MouseCursor::PointingHandCursor, y < 158) << y;
        panel.mouseDown (testing::mouseEventAt (panel, { 200.0f, (float) y }, testing::leftButton));
    }
    EXPECT_EQ (clicked, (std::vector<int> { 1, 0, 2 }));
}

TEST_F (TankPanelTest, TheCrossoverBarsThatExistAreTheOnesEnabled)
{
    struct Case
    {
        int springs;
        bool bands;
        bool enabled[3];
        const char* caption;
    };
    // In Bands mode n springs have n - 1 crossovers, so two springs enable one bar and four enable
    // all three. Tank mode enables none, whatever the count.
    const Case cases[] = {
        { 2, true, { true, false, false }, "CROSSOVERS (Hz)" },
        { 3, true, { true, true, false }, "CROSSOVERS (Hz)" },
        { 4, true, { true, true, true }, "CROSSOVERS (Hz)" },
        { 4, false, { false, false, false }, "CROSSOVERS (Bands mode only)" },
    };

    for (const auto& c : cases)
    {
        panel.update (tankSnapshot (c.springs, c.bands));
        EXPECT_EQ (panel.crossoverCaption.getText(), c.caption);
        for (size_t k = 0; k < 3; ++k)
        {
            EXPECT_EQ (panel.crossoverSliders[k].isEnabled(), c.enabled[k]) << c.springs << " springs, bar " << k;
            // JUCE keeps a component's alpha in 8 bits, so 0.35 comes back rounded to a step of 1
            // / 255.
            EXPECT_NEAR (panel.crossoverSliders[k].getAlpha(), c.enabled[k] ? 1.0f : 0.35f, 1.0f / 255.0f);
        }
    }
}

TEST_F (TankPanelTest, BandsModeWithOneSpringIsShownAsTankMode)
{
    auto snapshot = tankSnapshot (1);
    // Set by hand, because tankSnapshot leaves Bands mode off for a single spring.
    snapshot.bandsMode = true;
    panel.update (snapshot);

    EXPECT_EQ (panel.infoLabels[0].getText(), "base  16.0 cm  fc 4.3 kHz");
    EXPECT_EQ (panel.crossoverCaption.getText(), "CROSSOVERS (Bands mode only)");
    EXPECT_FALSE (panel.crossoverSliders[0].isEnabled());
}

TEST_F (TankPanelTest, AnUpdateWithTheSameSpringsAllocatesNothing)
{
    for (const auto& snapshot : { tankSnapshot (3), tankSnapshot (4, true) })
    {
        // The first update with a new set of springs may allocate for its texts and layout, so it
        // stays outside the scope.
        panel.update (snapshot);
        auto next = snapshot;
        next.serial += 1;
        next.springRms[0] = 0.1f;
        // Full scale also lights the clip light, so that path runs inside the scope too.
        next.outputPeakL = 1.0f;

        // Made after the copy and the changes to it, so that only the update below is watched.
        const testing::RealtimeScope noAllocation;
        panel.update (next);
    }
}

// The description line of a spring.
struct InfoCase
{
    const char* description;
    // A function rather than a snapshot: it is called in the test body, so the table builds none
    // while the tests are being registered.
    std::function<DisplaySnapshot()> snapshot;
    int spring;
    const char* text;
};

// Adds the parameter through the interface class, since TankPanelTest is already a Test.
// TestWithParam would bring in a second Test base.
class TankPanelInfoTest : public TankPanelTest,
                          public ::testing::WithParamInterface<InfoCase>
{
};

TEST_P (TankPanelInfoTest, DescribesTheSpring)
{
    panel.update (GetParam().snapshot());
    EXPECT_EQ (panel.infoLabels[(size_t) GetParam().spring].getText(), GetParam().text);
}

// Changes one spring of its own copy of the snapshot and returns it. An edge of 0 means that the
// band is open on that side. The length is in metres, so the default 0.16 reads as 16.0 cm.
DisplaySnapshot withSpring (DisplaySnapshot s, int spring, double low, double high, float fc, double length = 0.16)
{
    s.bandLow[spring] = low;
    s.bandHigh[spring] = high;
    s.transitionFreq[spring] = fc;
    s.length[spring] = length;
    return s;
}

// The cases cover each form of the line. A low edge of 0 gives "up to", a high edge of 0 gives
// "above", and two edges give a span. 850 stays in Hz while 2400 becomes 2.4 kHz. A length of 0
// reads as not in use even within the spring count, and the last case asks for a spring beyond the
// count.
INSTANTIATE_TEST_SUITE_P (
    TankPanel, TankPanelInfoTest,
    ::testing::Values (
        InfoCase { "Tank mode", [] { return withSpring (tankSnapshot (2), 1, 0.0, 0.0, 2300.0f); }, 1,
                   "warm  16.0 cm  fc 2.3 kHz" },
        InfoCase { "Tank mode without length", [] { return withSpring (tankSnapshot (2), 1, 0.0, 0.0, 2300.0f, 0.0); },
                   1, "warm  not in use" },
        InfoCase { "the low band", [] { return withSpring (tankSnapshot (2, true), 1, 0.0, 600.0, 850.0f); }, 1,
                   "LOW  spring 2  up to 600 Hz  fc 850 Hz" },
        InfoCase { "the top band", [] { return withSpring (tankSnapshot (3, true), 2, 2400.0, 0.0, 9600.0f); }, 2,
                   "TOP  spring 3  above 2.4 kHz  fc 9.6 kHz" },
        InfoCase { "a middle band", [] { return withSpring (tankSnapshot (3, true), 0, 600.0, 2400.0, 4300.0f); }, 0,
                   "MID  spring 1  600 Hz to 2.4 kHz  fc 4.3 kHz" },
        InfoCase { "a spring not in use in Bands mode", [] { return tankSnapshot (3, true); }, 3, "low-mid  not in use" }),
    testing::CaseName {});

} // namespace
} // namespace tidewinder
