/*
 * Paints the helix view into an image and checks single pixels, or runs of pixels along a row,
 * against colours worked out from the skin and its palette. Each test hands the view a snapshot
 * with update(), paints it and probes the result. Points derived from coilBounds() or
 * stackBounds() need update() first, because the bounds follow the snapshot. stillTwin() gives a
 * snapshot whose coil has no displacement, and the skin named by the test parameter supplies the
 * expected colours.
 */
#include "editor/helix_palette.h"
#include "tests/editor/helix_test_support.h"
#include "tests/ui_kit/ui_kit_test_support.h"
#include "ui_kit/colour_contrast.h"

#include <cmath>

namespace tidewinder::testing
{
namespace
{

using velk_ui::test::channelDistance;

// Judges a pixel by which of two colours it is closer to, so a thin antialiased line, blended with
// its ground, still passes where a fixed tolerance would fail. A tie gives false.
bool nearer (juce::Colour pixel, juce::Colour expected, juce::Colour other)
{
    return channelDistance (pixel, expected) < channelDistance (pixel, other);
}

// Floor, unlike a plain cast, sends -0.5 to -1 and so outside the image, where a cast would read
// column or row 0.
juce::Colour pixelAt (const juce::Image& image, float x, float y)
{
    return image.getPixelAt ((int) std::floor (x), (int) std::floor (y));
}

// Runs of pixels along row y, between x0 and x1, in the colour of the wire.
int wireRunsAlongRow (const juce::Image& image, juce::Colour wire, int y, int x0, int x1)
{
    int runs = 0;
    bool inRun = false;
    for (int x = x0; x < x1; ++x)
    {
        const bool onWire = channelDistance (image.getPixelAt (x, y), wire) <= 12;
        // A run counts at its first pixel: off, on, on, off, on gives 2. A run already under way
        // at x0 counts too, because inRun starts false.
        runs += onWire && ! inRun ? 1 : 0;
        inRun = onWire;
    }
    return runs;
}

class HelixPaintTest : public HelixViewTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // GetParam() is static in googletest and is set before the fixture is built, so it can be read
    // while the bases are still being constructed.
    HelixPaintTest() : HelixViewTest (GetParam()) {}

    const velk_ui::Skin& skin() const { return velk_ui::findSkin (GetParam()); }
};

// Halfway down the coil every drawn turn crosses once on its front, in the steel's shaded colour
// (the back strands are dimmer, and the light falls from below).
TEST_P (HelixPaintTest, DrawsOneLoopForEveryFourTurns)
{
    const auto ink = helixPalette (skin());
    // The shade is 0.55 unless the palette's floor for steel is higher, in which case the floor
    // wins.
    const auto frontOfSteel = shaded (ink.materialInk[0], std::max (0.55f, ink.shadeFloor[0]));

    struct Case
    {
        float lengthCm;
        int loops;
    };

    // The default 16 cm spring has 320 turns, so one loop for four turns gives 80; half the length
    // gives 40.
    for (const auto c : { Case { 16.0f, 80 }, Case { 8.0f, 40 } })
    {
        SCOPED_TRACE (c.lengthCm);
        EngineParams params;
        params.length = c.lengthCm;
        view.update (stillTwin (ringingSnapshot (params, 0.01)));
        const auto coil = view.coilBounds (0);
        ASSERT_EQ (coil.drawnTurns, c.loops);

        const auto image = paintToImage (view);
        const int row = juce::roundToInt (coil.centreY + 0.5f * coil.halfHeight);
        // Scans whole columns inside the coil: x0 = 10.3 and x1 = 50.8 would cover columns 11 to
        // 49, as the end is exclusive.
        EXPECT_EQ (wireRunsAlongRow (image, frontOfSteel, row, (int) std::ceil (coil.x0), (int) coil.x1), c.loops);
    }
}

TEST_P (HelixPaintTest, TransducerBlocksStandAtTheCoilEndsWithTheirLeads)
{
    view.update (stillTwin (ringingSnapshot ({}, 0.01)));
    const auto image = paintToImage (view);
    const auto s = view.stackBounds();
    const auto ink = helixPalette (skin());
    // The blocks reach 10 px beyond the stack at the top and at the bottom.
    const float top = s.centreY - s.halfHeight - 10.0f, bottom = s.centreY + s.halfHeight + 10.0f;

    struct Block
    {
        const char* name;
        float left;     // the block is 46 px wide
        float outside;  // x just outside it, away from the coil
        float leadX;    // on its lead wires
    };

    // The drive block ends where the coils begin and the pickup block begins where they end. Both
    // outside points lie 2 px beyond the outer edge, and both lead points 5 px beyond it.
    for (const auto& b : { Block { "drive", s.x0 - 46.0f, s.x0 - 48.0f, s.x0 - 51.0f },
                           Block { "pickup", s.x1, s.x1 + 48.0f, s.x1 + 51.0f } })
    {
        SCOPED_TRACE (b.name);
        // Points 4 px in from either side (46 - 4 = 42) stay clear of the twist dial, whose ring
        // is 15 px from the middle of the drive block.
        for (const float x : { b.left + 4.0f, b.left + 42.0f })
            for (const float y : { top + 14.0f, s.centreY + 20.0f, bottom - 4.0f })
                EXPECT_LE (channelDistance (pixelAt (image, x, y), skin().outline), 2) << x << ", " << y;

        EXPECT_LE (channelDistance (pixelAt (image, b.outside, s.centreY + 20.0f), skin().panel), 2);
        EXPECT_LE (channelDistance (pixelAt (image, b.left + 23.0f, top - 3.0f), skin().panel), 2);
        EXPECT_LE (channelDistance (pixelAt (image, b.left + 23.0f, bottom + 3.0f), skin().panel), 2);
        for (const float y : { s.centreY - 6.0f, s.centreY + 6.0f })
            EXPECT_TRUE (nearer (pixelAt (image, b.leadX, y), ink.labelInk, skin().panel)) << y;
    }
}

TEST_P (HelixPaintTest, KickFlashesTheTransducerOutlines)
{
    const auto ink = helixPalette (skin());
    auto snapshot = stillTwin (ringingSnapshot ({}, 0.01));
    view.update (snapshot);
    const auto resting = paintToImage (view);
    // Nothing but the kick differs between the two paintings, so a change at the edges must come
    // from it.
    snapshot.kickPeak = 1.0f;
    view.update (snapshot);
    const auto kicked = paintToImage (view);

    const auto s = view.stackBounds();
    // The half pixel puts the probe in the middle of the outline's row: an edge at 60.0 is read at
    // 60.5, which is row 60.
    const float edgeY = s.centreY - s.halfHeight - 10.0f + 0.5f; // the blocks' top edges
    for (const float middle : { s.x0 - 23.0f, s.x1 + 23.0f })
    {
        SCOPED_TRACE (middle);
        const auto before = pixelAt (resting, middle, edgeY), after = pixelAt (kicked, middle, edgeY);
        // The outline must come more than 40 closer to the accent: from a distance of 150 it has
        // to drop below 110, so a barely visible change fails.
        EXPECT_LT (channelDistance (after, ink.accentInk) + 40, channelDistance (before, ink.accentInk))
            << before.toDisplayString (false) << " " << after.toDisplayString (false);
    }
}

TEST_P (HelixPaintTest, TwistGaugeNeedleReadsTheTwist)
{
    struct Case
    {
        float twist;
        float angle; // clockwise from 12 o'clock
        bool accent;
    };

    const auto ink = helixPalette (skin());
    // The angle is proportional to the twist: 0.1 turns the needle 135 degrees clockwise, and
    // -0.05 turns it half as far, 67.5 degrees, the other way.
    for (const auto c : { Case { 0.0f, 0.0f, false }, Case { 0.1f, 2.35619f, true }, Case { -0.05f, -1.178097f, true } })
    {
        SCOPED_TRACE (c.twist);
        auto snapshot = stillTwin (ringingSnapshot ({}, 0.01));
        snapshot.twist = c.twist;
        view.update (snapshot);
        const auto image = paintToImage (view);
        const auto s = view.stackBounds();
        const juce::Point<float> centre (s.x0 - 23.0f, s.centreY);

        // Image y grows downwards, hence the minus before the cosine. At 135 degrees the probe
        // lies about 6.4 px right of the centre and 6.4 px below it.
        const auto needle = pixelAt (image, centre.x + 9.0f * std::sin (c.angle), centre.y - 9.0f * std::cos (c.angle));
        EXPECT_TRUE (nearer (needle, c.accent ? ink.accentInk : ink.labelInk, skin().outline));
        // Straight down is never on the needle, nor on the scale (the gap at the bottom of the dial).
        EXPECT_LE (channelDistance (pixelAt (image, centre.x, centre.y + 9.0f), skin().outline), 2);
        // The dial's ring shows below the scale, 15 px out.
        EXPECT_GT (channelDistance (pixelAt (image, centre.x, centre.y + 15.0f), skin().outline), 10);
    }
}

TEST_P (HelixPaintTest, TabsSitInARowAboveTheCoil)
{
    view.update (stillTwin (ringingSnapshot ({}, 0.01))); // three springs: tabs 1 to 3 and All
    const auto image = paintToImage (view);
    const auto tabGround = skin().background.interpolatedWith (skin().panel, 0.55f);
    const auto on = velk_ui::buttonOnColour (skin());

    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (i);
        // Tabs start 30 px apart, at 10, 40, 70, 100 and 130. Two pixels left of a start is bare
        // panel, which shows the gap between neighbours.
        const int x = 10 + 30 * i;
        if (i != 3) // the tab of the missing fourth spring is faded
            EXPECT_TRUE (i == 0 ? nearer (image.getPixelAt (x + 3, 17), on, tabGround)
                                : nearer (image.getPixelAt (x + 3, 17), tabGround, on));
        EXPECT_LE (channelDistance (image.getPixelAt (x - 2, 17), skin().panel), 2);
        EXPECT_LE (channelDistance (image.getPixelAt (x + 3, 3), skin().panel), 2);
    }
}

TEST_P (HelixPaintTest, StillSnapshotPaintsTheSameTwiceAndAPluckMovesTheCoil)
{
    const auto ringing = ringingSnapshot ({}, 0.02);
    auto ringingButQuiet = ringing; // the pick at rest, so that only the coil can differ
    ringingButQuiet.pluckPeak = 0.0f;

    view.update (stillTwin (ringing));
    const auto still = paintToImage (view);
    const auto stillAgain = paintToImage (view);
    view.update (ringingButQuiet);
    const auto plucked = paintToImage (view);

    const auto c = view.coilBounds (0);
    const float reach = 0.35f * c.halfHeight + 2.0f * c.lineWidth; // how far the modes can lift the wire
    int changedOnCoil = 0;
    for (int y = 0; y < still.getHeight(); ++y)
        for (int x = 0; x < still.getWidth(); ++x)
        {
            // Two paintings of one snapshot must agree exactly, otherwise the differences counted
            // below could not be put down to the pluck.
            ASSERT_EQ (still.getPixelAt (x, y), stillAgain.getPixelAt (x, y)) << x << ", " << y;
            if (still.getPixelAt (x, y) == plucked.getPixelAt (x, y))
                continue;
            const bool onCoil = x >= c.x0 - 4.0f && x <= c.x1 + 4.0f
                                && std::abs ((float) y - c.centreY) <= c.halfHeight + reach;
            EXPECT_TRUE (onCoil) << x << ", " << y;
            changedOnCoil += onCoil ? 1 : 0;
        }
    // Without this minimum the test would also pass if the pluck changed nothing, since equal
    // pixels are skipped above.
    EXPECT_GT (changedOnCoil, 500);
}

INSTANTIATE_TEST_SUITE_P (DarkAndLightPanels, HelixPaintTest, ::testing::Values ("nightwire", "driftwood77"));

} // namespace
} // namespace tidewinder::testing
