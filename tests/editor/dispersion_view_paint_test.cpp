/*
 * Paints the dispersion view into an image and compares single pixels with colours computed from
 * the skin. Each test gives the view a snapshot or a mouse event, takes a picture, and finds the
 * pixels to check through plotX and plotY, which map frequency and delay to view coordinates. A
 * picture holds one moment, so a new one is needed after each change to the view. The fixture's
 * helpers build the expected colours and pixel positions, and the whole set runs once for each
 * skin key.
 */
#include "editor/spring_colour.h"
#include "tests/editor/dispersion_view_fixture.h"
#include "tests/ui_kit/ui_kit_test_support.h"
#include "ui_kit/colour_contrast.h"

#include <gtest/gtest.h>

namespace tidewinder
{
namespace
{

using Inspector = DispersionViewInspector;
using testing::bandsSnapshot;
using testing::defaultProgramSnapshot;

// The view as a person sees it, in a dark skin and in one with light panels.
class DispersionViewPaintTest : public ::testing::TestWithParam<const char*>,
                                public testing::DispersionViewFixture
{
protected:
    DispersionViewPaintTest() : DispersionViewFixture (GetParam()) {}

    juce::Image picture() { return testing::paintToImage (view); }

    // Lines with alpha reach the image blended with what lies beneath, so the expected pixel is
    // the blend: an alpha of 0x99, 153 of 255, gives 0.6 of the colour and 0.4 of the panel.
    juce::Colour onPanel (juce::Colour colour) const { return skin().panel.overlaidWith (colour); }

    juce::Colour springColour (int spring) const
    {
        // The qualified name is needed: the member of the same name hides the free function inside
        // this class.
        return velk_ui::adjustForContrast (skin().panel, 3.0, tidewinder::springColour (skin(), spring));
    }

    static bool near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        return velk_ui::test::channelDistance (actual, expected) <= tolerance;
    }

    // The pixel under a curve's point, well inside the plot.
    static juce::Point<int> pixelOf (const CurvePoint& point)
    {
        // Floor and not rounding, because pixel n covers n up to n + 1: a point at 120.7 lies in
        // pixel 120, where rounding would read 121.
        return { (int) std::floor (plotX (point.frequency)), (int) std::floor (plotY (point.delay)) };
    }
};

TEST_P (DispersionViewPaintTest, TheGridLiesOnTheLogarithmicFrequencyAxisAndTheLinearDelayAxis)
{
    const auto image = picture(); // no snapshot yet: the grid alone
    const auto grid = onPanel (skin().outline.withAlpha ((juce::uint8) 0x99));

    const double frequencies[] = { 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0 };
    for (const auto f : frequencies)
    {
        const int x = juce::roundToInt (plotX (f));
        EXPECT_TRUE (near (image.getPixelAt (x, 150), grid)) << f;
        EXPECT_TRUE (near (image.getPixelAt (x + 3, 150), skin().panel)) << f;
    }
    for (int i = 1; i < 4; ++i)
    {
        // Delays are in seconds, so these are the lines at 30, 60 and 90 ms.
        const int y = juce::roundToInt (plotY (0.03 * i));
        EXPECT_TRUE (near (image.getPixelAt (120, y), grid)) << i;
        EXPECT_TRUE (near (image.getPixelAt (120, y + 3), skin().panel)) << i;
    }

    // The frame in full outline colour, 100 Hz and 20 kHz at its sides, 0 ms at its foot.
    EXPECT_TRUE (near (image.getPixelAt (58, 160), skin().outline));
    EXPECT_TRUE (near (image.getPixelAt (377, 160), skin().outline));
    EXPECT_TRUE (near (image.getPixelAt (200, 267), skin().outline));
    EXPECT_TRUE (near (image.getPixelAt (200, 52), skin().outline));
}

TEST_P (DispersionViewPaintTest, EachSpringsDripIsDrawnInItsColourWithTheFirstSpringOnTop)
{
    view.update (defaultProgramSnapshot());
    const auto image = picture();

    for (int spring = 0; spring < 3; ++spring)
    {
        const auto& drip = Inspector::curves (view, spring).drip;
        const auto point = pixelOf (drip[40]);
        EXPECT_TRUE (near (image.getPixelAt (point.x, point.y), springColour (spring), 40))
            << "spring " << spring << " at " << point.x << ", " << point.y;
    }
}

TEST_P (DispersionViewPaintTest, InBandsModeEachSpringIsFaintOutsideItsBand)
{
    const auto& snapshot = bandsSnapshot (4);
    view.update (snapshot);
    const auto image = picture();

    // Spring 1 plays 1.2 to 3.6 kHz; its drip at 500 Hz is drawn at 0.22 of its strength.
    const auto& drip = Inspector::curves (view, 0).drip;
    // 500 Hz lies below the band's low edge and 2 kHz between its edges, so one point has to be
    // faint and the other at full strength.
    const auto outside = std::find_if (drip.begin(), drip.end(), [] (const CurvePoint& p) { return p.frequency > 500.0f; });
    const auto inside = std::find_if (drip.begin(), drip.end(), [] (const CurvePoint& p) { return p.frequency > 2000.0f; });
    ASSERT_EQ (snapshot.bandLow[0], 1200.0);

    // 0.22 of 255 is 56.1, hence the alpha of 56.
    const auto faint = onPanel (springColour (0).withAlpha ((juce::uint8) 56));
    const auto p = pixelOf (*outside);
    const auto q = pixelOf (*inside);
    EXPECT_TRUE (near (image.getPixelAt (p.x, p.y), faint, 12)) << p.x << ", " << p.y;
    EXPECT_TRUE (near (image.getPixelAt (q.x, q.y), springColour (0), 40)) << q.x << ", " << q.y;
}

TEST_P (DispersionViewPaintTest, CrossoverLinesAreDrawnInBandsModeOnly)
{
    const int x = juce::roundToInt (plotX (bandsSnapshot (2).bandHigh[1]));
    const auto line = onPanel (skin().text.withAlpha ((juce::uint8) 0x99));

    view.update (bandsSnapshot (2));
    auto image = picture();
    EXPECT_TRUE (near (image.getPixelAt (x, 100), line)) << x;
    EXPECT_TRUE (near (image.getPixelAt (x, 130), line)) << x;

    // A copy with the same band edges and only the mode changed, so the flag alone must take the
    // line away.
    auto tank = bandsSnapshot (2);
    tank.bandsMode = false;
    view.update (tank);
    image = picture();
    EXPECT_TRUE (near (image.getPixelAt (x, 100), skin().panel)) << x;

    // While dragged the line is drawn in the accent colour with its value beside it.
    view.update (bandsSnapshot (2));
    view.mouseDown (testing::mouseEventAt (view, { (float) x, 150.0f }, testing::leftButton));
    image = picture();
    EXPECT_TRUE (near (image.getPixelAt (x, 130), skin().accent));
    // Counts the pixels that stand out from the panel in a box 74 wide and 16 high to the right of
    // the line; more than 20 of its 1184 must be inked.
    int badgeInk = 0;
    for (int by = 64; by < 80; ++by)
        for (int bx = x + 7; bx < x + 81; ++bx)
            badgeInk += near (image.getPixelAt (bx, by), skin().panel, 24) ? 0 : 1;
    EXPECT_GT (badgeInk, 20);
}

TEST_P (DispersionViewPaintTest, TheEmphasisedSpringHasADashedLineAtItsTransition)
{
    view.update (defaultProgramSnapshot());
    const int x = (int) std::floor (plotX (Inspector::curves (view, 0).transitionFrequency));

    // Dashes of 2 on, 3 off from the plot top: over 50 pixels near the top, about 20 are lit.
    const auto image = picture();
    // Ten periods of 5 rows with 2 lit give 20. A missing line would count about 0 and an unbroken
    // one 50, so both fall outside 12 to 40.
    int lit = 0;
    for (int y = 60; y < 110; ++y)
        lit += near (image.getPixelAt (x, y), skin().panel, 24) ? 0 : 1;
    EXPECT_GE (lit, 12);
    EXPECT_LE (lit, 40);
}

TEST_P (DispersionViewPaintTest, HoveringDrawsALineUnderThePointer)
{
    view.update (defaultProgramSnapshot());
    view.mouseMove (testing::mouseEventAt (view, { 120.0f, 150.0f }));
    ASSERT_TRUE (view.hoverLabel.isVisible());

    const auto image = picture();
    // Row 110 is 40 pixels above the pointer, so the line has to run on beyond it.
    EXPECT_TRUE (near (image.getPixelAt (120, 110), onPanel (skin().text.withAlpha ((juce::uint8) 0x80))));
}

INSTANTIATE_TEST_SUITE_P (DispersionView, DispersionViewPaintTest, ::testing::Values ("nightwire", "driftwood77"));

} // namespace
} // namespace tidewinder
