/*
 * Checks what the helix view and its helpers hold and compute, without painting: the selected
 * spring and its tabs, the labels, the two readout lines and the samples of the coil's motion. The
 * view tests drive one view through a series of snapshots, because several rules concern what a
 * new snapshot does to state left by the one before. The readout and sample tests call free
 * functions directly; sampleCoil() keeps its glow in the caller's vectors, so passing the same
 * vectors again continues from the last frame.
 */
#include "editor/coil_samples.h"
#include "editor/helix_readouts.h"
#include "tests/editor/helix_test_support.h"

namespace tidewinder::testing
{
namespace
{

DisplaySnapshot tankOf (int springs)
{
    EngineParams params;
    params.springs = springs;
    return ringingSnapshot (params, 0.01);
}

TEST_F (HelixViewTest, SelectionFallsBackToTheFirstSpringWhenItsSpringLeavesTheTank)
{
    std::vector<int> reported;
    view.onSpringSelected = [&] (int spring) { reported.push_back (spring); };
    // Tab ids count from 1 while spring indexes count from 0, so spring 0 belongs to springTab1.
    const auto tab = [&] (const char* id) { return dynamic_cast<juce::Button*> (view.findChildWithID (id)); };

    view.update (tankOf (2));
    view.selectSpring (1);
    // With two springs the valid indexes are 0 and 1, so 3 becomes 0. A negative index such as -7
    // becomes -1, which stands for all springs.
    view.selectSpring (3);
    EXPECT_EQ (view.selectedSpring(), 0);
    EXPECT_TRUE (tab ("springTab1")->getToggleState());
    view.selectSpring (-7);
    EXPECT_EQ (view.selectedSpring(), -1);
    EXPECT_TRUE (tab ("springTabAll")->getToggleState());
    // The callback receives the corrected index, not the one asked for.
    EXPECT_EQ (reported, (std::vector<int> { 1, 0, -1 }));

    reported.clear();
    view.update (tankOf (3));
    view.selectSpring (2);
    // No selectSpring() call here: update() itself moves the selection off the spring that has
    // gone, and reports it like a choice made by hand.
    view.update (tankOf (2));
    EXPECT_EQ (view.selectedSpring(), 0);
    EXPECT_EQ (reported, (std::vector<int> { 2, 0 }));
    EXPECT_FALSE (tab ("springTab3")->isEnabled());
    EXPECT_TRUE (tab ("springTab3")->getTooltip().contains ("is not in the tank"));
    EXPECT_TRUE (tab ("springTab2")->isEnabled());
    EXPECT_TRUE (tab ("springTabAll")->isEnabled());
}

TEST_F (HelixViewTest, TwistLabelShowsOnlyOverATallEnoughStack)
{
    struct Case
    {
        float coilRadiusMm;
        int selection;
        int height;
        bool visible;
    };

    // The second case lowers the stack with a thinner coil, the last with a shorter view; either
    // is enough to hide the label.
    for (const auto c : { Case { 2.5f, 0, 270, true }, Case { 1.5f, 0, 270, false }, Case { 2.5f, -1, 270, true },
                          Case { 2.5f, -1, 140, false } })
    {
        SCOPED_TRACE (juce::String (c.coilRadiusMm) + " mm, selection " + juce::String (c.selection) + ", height " + juce::String (c.height));
        EngineParams params;
        params.springs = 1;
        params.coilRadius = c.coilRadiusMm;
        view.setSize (640, c.height);
        view.update (ringingSnapshot (params, 0.01));
        view.selectSpring (c.selection);
        // Starts false, so a label that is not found counts as hidden and fails the cases that
        // expect it.
        bool shown = false;
        for (auto* child : view.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText() == "TWIST")
                shown = label->isVisible();
        EXPECT_EQ (shown, c.visible);
    }
}

// The label of a spring in the stack prints its length from the double the engine gives, as the
// readout does, and is made again whenever that length or its material changes.
TEST_F (HelixViewTest, SpringLabelPrintsTheLengthAndMaterialOfTheSnapshot)
{
    // The test has not yet given the view a snapshot, so there is no length or material to print.
    EXPECT_EQ (view.springLabelText (2), "");

    struct Case
    {
        double length;
        int material;
        const char* text;
    };

    // 100 x 0.1235000001 prints 12.4; in single precision both lengths below are 0.12349999696.
    for (const auto c : { Case { 0.16, 0, "16.0 cm Steel" }, Case { 0.1235000001, 0, "12.4 cm Steel" },
                          Case { 0.1234999999, 0, "12.3 cm Steel" }, Case { 0.1235000001, 2, "12.4 cm Bronze" } })
    {
        SCOPED_TRACE (c.text);
        DisplaySnapshot s;
        s.springCount = 3;
        s.length[2] = c.length;
        s.material[2] = c.material;
        // The cases share one view. The third differs from the second by 2e-10 m, so comparing
        // lengths in single precision would leave the old 12.4 standing.
        view.update (s);
        EXPECT_EQ (view.springLabelText (2), juce::String (c.text));
    }
}

TEST (HelixReadouts, DescribeTheSelectedSpringsBuildTwistAndWater)
{
    const auto base = ringingSnapshot ({}, 0.01);
    const juce::String drip = "   drip fc 4.32 kHz";

    struct Case
    {
        const char* what;
        int selection;
        // A fraction of the turns: -0.05 of 320 turns prints as -5.0 % and -16.0 turns.
        float twist;
        bool water;
        bool overBudget;
        // Null where the case leaves the first line unchecked.
        const char* line1;
        juce::String line2;
    };

    const Case cases[] = {
        { "one spring, no twist", 0, 0.0f, false, false,
          "SPRING 1   Steel   0.40 mm wire   2.50 mm coil   16.0 cm   320 turns", "Twist +0.0 % (+0.0 turns)" + drip },
        { "a negative twist brings its own sign", 0, -0.05f, false, false, nullptr, "Twist -5.0 % (-16.0 turns)   drip fc 3.90 kHz" },
        { "water and the mode budget", 0, 0.0f, true, true, nullptr,
          "Twist +0.0 % (+0.0 turns)" + drip + "   spring 1 25 % under water   (mode budget: top 12.3 kHz)" },
        { "all springs name neither", -1, 0.0f, true, true, "ALL SPRINGS   3 in use   lengths drawn to a common span",
          "Twist +0.0 %" + drip },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh copy for each case, so water or a mode budget set by one does not leak into the
        // next.
        auto s = base;
        s.twist = c.twist;
        if (c.water)
        {
            s.waterLevel = 0.3f;
            // The printed 25 % is this spring's own immersion, not the tank's level of 0.3.
            s.immersion[0] = 0.25f;
        }
        if (c.overBudget)
        {
            // One mode wanted beyond those in use is enough to bring up the budget note, with
            // 12345 Hz shown as 12.3 kHz.
            s.modesWanted[0] = s.modeCount[0] + 1;
            s.topModeFreq[0] = 12345.0f;
        }
        const auto lines = helixReadouts (s, c.selection);
        ASSERT_TRUE (lines.has_value());
        if (c.line1 != nullptr)
            EXPECT_EQ (lines->line1, c.line1);
        EXPECT_EQ (lines->line2, c.line2);
    }

    // A spring without wire gives no readout, and neither does an empty snapshot, even when all
    // springs are selected.
    auto noWire = base;
    noWire.wireRadius[0] = 0.0;
    EXPECT_FALSE (helixReadouts (noWire, 0).has_value());
    EXPECT_FALSE (helixReadouts (DisplaySnapshot {}, -1).has_value());
}

// Each point's displacement is the sum over the modes, each a standing wave of j + 1 half-waves.
TEST (CoilSamples, DisplacementIsTheSumOfTheModesStandingWaves)
{
    const auto ringing = ringingSnapshot ({}, 0.01);
    for (const int count : { 65, 1281, 10 })
    {
        SCOPED_TRACE (count);
        // New vectors for each count, so no glow carries over from the previous size.
        std::vector<float> displacement, glow, lingering;
        sampleCoil (&ringing, 0, count, displacement, glow, lingering);
        for (int i = 0; i < count; ++i)
        {
            // Dividing by count - 1 puts the first sample at 0 and the last at pi, where the sine
            // of each mode is zero and the ends are held.
            const double theta = M_PI * i / (count - 1);
            double d = 0.0;
            for (int j = 0; j < ringing.shownModes[0]; ++j)
                d += (double) ringing.modeState[0][j] * ringing.modeShape[0][j] * std::sin ((j + 1) * theta);
            // The sum passes through tanh, which keeps the result within -1 to 1: 0.1 stays about
            // 0.0997, while 2 becomes about 0.964.
            ASSERT_NEAR (displacement[(size_t) i], std::tanh (d), 1e-5) << i;
        }
    }
}

// The ends of the coil are held by the transducers: they never move and never glow, while the
// glow elsewhere lingers and fades once the motion stops.
TEST (CoilSamples, EndsStayAtRestAndTheGlowLingers)
{
    const auto ringing = ringingSnapshot ({}, 0.01);
    std::vector<float> displacement, glow, lingering;
    sampleCoil (&ringing, 0, 65, displacement, glow, lingering);
    ASSERT_EQ (displacement.size(), 65u);
    // The ends get a tolerance because the sine of a rounded pi is not exactly zero, whereas their
    // glow is exactly zero.
    EXPECT_NEAR (displacement.front(), 0.0f, 1e-6f);
    EXPECT_NEAR (displacement.back(), 0.0f, 1e-6f);
    EXPECT_EQ (glow.front(), 0.0f);
    EXPECT_EQ (glow.back(), 0.0f);
    const auto peak = std::max_element (glow.begin(), glow.end());
    // Makes sure there is glow to fade, as the 0.8 check below would also hold for all zeros.
    ASSERT_GT (*peak, 0.1f);
    EXPECT_TRUE (std::any_of (displacement.begin(), displacement.end(), [] (float d) { return std::abs (d) > 1e-3f; }));

    const auto glowBefore = glow;
    const auto still = stillTwin (ringing);
    sampleCoil (&still, 0, 65, displacement, glow, lingering);
    // One call without motion leaves 0.8 of the glow, so 0.5 becomes 0.4.
    for (size_t i = 0; i < glow.size(); ++i)
        EXPECT_FLOAT_EQ (glow[i], 0.8f * glowBefore[i]);
    EXPECT_TRUE (std::all_of (displacement.begin(), displacement.end(), [] (float d) { return d == 0.0f; }));

    // Going from 65 to 81 samples clears the glow, since the old values no longer belong to the
    // same points of the coil.
    sampleCoil (&still, 0, 81, displacement, glow, lingering); // the drawn turns changed
    EXPECT_TRUE (std::all_of (glow.begin(), glow.end(), [] (float g) { return g == 0.0f; }));
}

} // namespace
} // namespace tidewinder::testing
