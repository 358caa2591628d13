/*
 * Paints the panel into an image and compares single pixels with colours worked out from the skin,
 * once for each of two skins. A test feeds snapshots through update and then paints. The pickup
 * levels and the clip light carry over from one update to the next, so the number and order of
 * updates are part of what is checked.
 */
#include "editor/spring_colour.h"
#include "tests/editor/tank_panel_fixture.h"
#include "tests/ui_kit/ui_kit_test_support.h"
#include "ui_kit/colour_contrast.h"

#include <gtest/gtest.h>

namespace tidewinder
{
namespace
{

using testing::tankSnapshot;

// The panel as a person sees it, in a dark skin and in one with light panels.
class TankPanelPaintTest : public ::testing::TestWithParam<const char*>,
                           public testing::TankPanelFixture
{
protected:
    TankPanelPaintTest() : TankPanelFixture (GetParam()) {}

    // Paints the whole panel for each call. Tests that read several pixels of one state keep the
    // image instead.
    juce::Colour pixel (int x, int y) { return testing::paintToImage (panel).getPixelAt (x, y); }

    juce::Colour springOnPanel (int spring) const
    {
        return velk_ui::adjustForContrast (skin().panel, 3.0, springColour (skin(), spring));
    }

    // The outline colour at 178 / 255, about 70 %, laid over the panel.
    juce::Colour pickupTrack() const { return skin().panel.overlaidWith (skin().outline.withAlpha ((juce::uint8) 178)); }

    // Allows a channel distance of 3, so small rounding differences in blending do not fail a
    // test.
    static bool near (juce::Colour actual, juce::Colour expected)
    {
        return velk_ui::test::channelDistance (actual, expected) <= 3;
    }

    DisplaySnapshot quiet = tankSnapshot (3);
};

TEST_P (TankPanelPaintTest, ThePanelAndTheSelectedSpringsBar)
{
    panel.update (quiet);
    const auto image = testing::paintToImage (panel);
    EXPECT_TRUE (near (image.getPixelAt (60, 202), skin().panel));
    // Spring 0 is selected from the start. Its row spans y 38 to 77, so 60 lies beside it and 100
    // beside the next row.
    EXPECT_TRUE (near (image.getPixelAt (3, 60), springOnPanel (0)));
    EXPECT_TRUE (near (image.getPixelAt (3, 100), skin().panel));

    panel.selectedSpring = 2;
    EXPECT_TRUE (near (pixel (3, 140), springOnPanel (2)));

    // A spring not in use, or none, carries no bar.
    for (const int none : { 3, -1 })
    {
        panel.selectedSpring = none;
        const auto unselected = testing::paintToImage (panel);
        for (int y = 40; y < 200; y += 10)
            EXPECT_TRUE (near (unselected.getPixelAt (3, y), skin().panel)) << none << " at " << y;
    }
}

TEST_P (TankPanelPaintTest, PickupLevelsRiseAtOnceAndFallByAFactorOf085PerUpdate)
{
    auto loud = quiet;
    loud.springRms[0] = 0.25f; // four times that is full scale
    panel.update (loud);

    auto image = testing::paintToImage (panel);
    // The level line of row r is read at y = 77 + 40 r, and x 310 lies just inside the full end at
    // 12 + 302 = 314.
    EXPECT_TRUE (near (image.getPixelAt (310, 77), springOnPanel (0)));
    EXPECT_TRUE (near (image.getPixelAt (310, 117), pickupTrack())); // spring 2: silent
    EXPECT_TRUE (near (image.getPixelAt (150, 197), pickupTrack())); // the track of a row not in use

    // 12 + 302 x 0.85 = 268.7, then 12 + 302 x 0.7225 = 230.2.
    panel.update (quiet);
    image = testing::paintToImage (panel);
    // The two pixels stand on either side of the expected end, 268.7. The next pair does the same
    // around 230.2.
    EXPECT_TRUE (near (image.getPixelAt (264, 77), springOnPanel (0)));
    EXPECT_TRUE (near (image.getPixelAt (273, 77), pickupTrack()));
    panel.update (quiet);
    image = testing::paintToImage (panel);
    EXPECT_TRUE (near (image.getPixelAt (226, 77), springOnPanel (0)));
    EXPECT_TRUE (near (image.getPixelAt (235, 77), pickupTrack()));

    // An RMS of 1e-6 / 4 reads as silence.
    auto faint = quiet;
    faint.springRms[0] = 0.25e-6f;
    // Sixty more falls leave about 0.00004 of full scale, far less than a pixel of the 302, so
    // only the faint level itself could still light x 14.
    for (int i = 0; i < 60; ++i)
        panel.update (faint);
    EXPECT_TRUE (near (pixel (14, 77), pickupTrack()));
}

TEST_P (TankPanelPaintTest, TheMetersShowTheInputAndOutputPeaks)
{
    auto snapshot = quiet;
    snapshot.inputPeak = 0.1f;  // -20 dBFS: two thirds of the scale, 44 + 64.7
    snapshot.outputPeakR = 1.0f; // full scale fills in the alert colour
    panel.update (snapshot);

    const auto image = testing::paintToImage (panel);
    const auto meterFill = velk_ui::adjustForContrast (skin().panel, 3.0, skin().accent2);
    const auto meterBack = skin().background.interpolatedWith (skin().panel, 0.4f);
    // The bar ends near x 108.7, between the two pixels read.
    EXPECT_TRUE (near (image.getPixelAt (100, 216), meterFill));
    EXPECT_TRUE (near (image.getPixelAt (125, 216), meterBack));
    EXPECT_TRUE (near (image.getPixelAt (100, 231), meterBack)); // left: silent
    EXPECT_TRUE (near (image.getPixelAt (100, 237), skin().alert));
}

TEST_P (TankPanelPaintTest, TheClipLightStaysLitForSixtyUpdates)
{
    const juce::Point<int> light { 149, 234 }; // the middle of (146, 231, 7, 7)
    panel.update (quiet);
    EXPECT_TRUE (near (pixel (light.x, light.y), skin().outline));

    auto clipping = quiet;
    clipping.outputPeakL = 0.995f;
    panel.update (clipping);
    EXPECT_TRUE (near (pixel (light.x, light.y), skin().alert));

    // Runs 59 quiet updates. With the clipping one that makes sixty lit, and the next update puts
    // the light out.
    for (int update = 1; update < 60; ++update)
        panel.update (quiet);
    EXPECT_TRUE (near (pixel (light.x, light.y), skin().alert));
    panel.update (quiet);
    EXPECT_TRUE (near (pixel (light.x, light.y), skin().outline));
}

TEST_P (TankPanelPaintTest, TheScaleDropsItsNumbersWhenThePanelIsNarrow)
{
    // Rows 244 to 252 under the meters hold only the numbers of the scale.
    const auto inkUnderTheMeters = [this]
    {
        const auto image = testing::paintToImage (panel);
        int ink = 0;
        // Reaches beyond both ends of the scale, 44 and 141, to catch numbers centred on its end
        // ticks.
        for (int y = 244; y < 253; ++y)
            for (int x = 30; x < 145; ++x)
                ink += near (image.getPixelAt (x, y), skin().panel) ? 0 : 1;
        return ink;
    };

    panel.update (quiet);
    EXPECT_GT (inkUnderTheMeters(), 30);
    EXPECT_FALSE (near (pixel (44 + 97, 241), skin().panel)); // the tick of 0 dBFS

    // At 300 wide the scale shrinks from 97 to 84 pixels, so the tick of 0 dBFS moves to 44 + 84
    // and stays, though the numbers go.
    frame.hold (panel, 300, 270);
    EXPECT_EQ (inkUnderTheMeters(), 0);
    EXPECT_FALSE (near (pixel (44 + 84, 241), skin().panel));
}

INSTANTIATE_TEST_SUITE_P (TankPanel, TankPanelPaintTest, ::testing::Values ("nightwire", "driftwood77"));

} // namespace
} // namespace tidewinder
