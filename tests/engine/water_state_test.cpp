/*
 * Drives a WaterState on its own, one step per frame, and checks its fields between steps. A step
 * takes a target level, a slosh amount, four input values and a kick flag. Kicks, loud input and a
 * rising level push a long and a short wave, which together with the level decide how deep each
 * spring sits. Every test starts from a tank that was prepared and then reset to a known level.
 */
#include "engine/water_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tidewinder
{
namespace
{

constexpr float quiet[4] = { 0.0f, 0.0f, 0.0f, 0.0f };

WaterState tankAt (double level)
{
    WaterState water;
    water.prepare (48000.0);
    water.reset (level);
    return water;
}

// Never kicks, and feeds the same input frame at every step, so a loud frame acts as a steady
// level.
void run (WaterState& water, int frames, double target, double slosh, const float* input = quiet)
{
    for (int f = 0; f < frames; ++f)
        water.step (target, slosh, input, false);
}

TEST (Water, FullTankImmersesEverySpringWithoutSlosh)
{
    WaterState water = tankAt (1.0);
    water.step (1.0, 50.0, quiet, true);
    run (water, 400, 1.0, 50.0);
    for (const double depth : water.immersion)
        EXPECT_DOUBLE_EQ (depth, 1.0);
    EXPECT_EQ (water.sloshA, 0.0f);
    EXPECT_EQ (water.sloshB, 0.0f);
}

TEST (Water, KickRaisesTheLongWaveAndSwingsTheShortOne)
{
    WaterState water = tankAt (0.5);
    water.step (0.5, 50.0, quiet, true);
    EXPECT_GT (water.velocityA, 0.0);
    EXPECT_LT (water.velocityB, 0.0);
    EXPECT_EQ (water.directionB, -1);

    bool bothSigns[2] = { false, false };
    for (int f = 0; f < 4000; ++f)
    {
        water.step (0.5, 50.0, quiet, false);
        // A positive sloshB marks entry 0 and a negative one entry 1. Zero also selects entry 1
        // but ORs in false, so a still wave doesn't count as a swing.
        bothSigns[water.sloshB > 0.0f ? 0 : 1] |= water.sloshB != 0.0f;
        if (f < 100)
        {
            EXPECT_GE (water.waveA, 0.0) << f;
        }
        // Immersion is refreshed only every fourth frame, so it matches the current sloshB just
        // where the counter is 0. A sloshB of 0.03 then puts springs 1 and 2 0.06 apart.
        if (water.immersionCounter == 0 && water.sloshB > 0.02f)
        {
            EXPECT_NEAR (water.immersion[2] - water.immersion[1], 2.0 * static_cast<double> (water.sloshB), 1e-12) << f;
        }
    }
    EXPECT_TRUE (bothSigns[0] && bothSigns[1]);
}

TEST (Water, SloshZeroPushesNothingAndMovingWavesDecay)
{
    WaterState water = tankAt (0.5);
    water.step (0.5, 0.0, quiet, true);
    const float loud[4] = { 1.0f, -1.0f, 1.0f, -1.0f };
    run (water, 50, 0.5, 0.0, loud);
    EXPECT_EQ (water.waveA, 0.0);
    EXPECT_EQ (water.waveB, 0.0);

    // With slosh at zero nothing can start a wave, so the motion is set by hand. The kick at frame
    // 100 must not feed it either.
    water.velocityA = 0.5;
    double early = 0.0, late = 0.0;
    for (int f = 0; f < 48000; ++f) // 4 s
    {
        water.step (0.5, 0.0, quiet, f == 100);
        // At 12000 steps a second, early covers the first 0.25 s and late the last full second.
        if (f < 3000)
            early = std::max (early, std::fabs (water.waveA));
        if (f >= 36000)
            late = std::max (late, std::fabs (water.waveA));
    }
    EXPECT_GT (early, 0.0);
    EXPECT_LT (late, 0.25 * early);
}

TEST (Water, LoudInputPushesOnlyUntilTheFastEnvelopeFallsBack)
{
    WaterState water = tankAt (0.5);
    run (water, 2000, 0.5, 50.0);
    const float loud[4] = { 0.5f, 0.5f, 0.5f, 0.5f };
    water.step (0.5, 50.0, loud, false);
    ASSERT_FALSE (water.armed);
    EXPECT_EQ (water.directionA, -1);

    int frames = 0;
    // The bound ends the loop if the water never re-arms; the assertion after it then reports the
    // failure.
    while (! water.armed && frames < 48000)
    {
        water.step (0.5, 50.0, loud, false);
        ++frames;
    }
    ASSERT_TRUE (water.armed);
    // The envelopes hold squared amplitudes: a ratio of 1.4 between the roots is 1.96 between the
    // stored values.
    EXPECT_LT (std::sqrt (water.fastEnvelope), 1.4 * std::sqrt (water.slowEnvelope));
    EXPECT_NE (water.waveA, 0.0);

    // From the re-arming on, the steady input no longer pushes: with or without slosh the waves
    // move alike.
    WaterState unpushed = water;
    // Both copies start from the same state, so a single push at slosh 50 would break the exact
    // equality below.
    for (int f = 0; f < 2000; ++f)
    {
        water.step (0.5, 50.0, loud, false);
        unpushed.step (0.5, 0.0, loud, false);
    }
    EXPECT_EQ (water.waveA, unpushed.waveA);
    EXPECT_EQ (water.waveB, unpushed.waveB);
}

TEST (Water, ImmersionFollowsMovingWavesEveryFourthFrame)
{
    WaterState water = tankAt (0.5);
    water.step (0.5, 80.0, quiet, true);
    double previous[4];
    std::copy (std::begin (water.immersion), std::end (water.immersion), previous);
    int lastChange = 0, changes = 0;
    for (int f = 1; f < 400; ++f)
    {
        water.step (0.5, 80.0, quiet, false);
        if (! std::equal (std::begin (water.immersion), std::end (water.immersion), previous))
        {
            // The first change has no predecessor to measure from and is only recorded. With
            // changes at frames 3 and 7, the second one checks 7 - 3 = 4.
            if (changes++ > 0)
            {
                EXPECT_EQ (f - lastChange, 4);
            }
            lastChange = f;
            std::copy (std::begin (water.immersion), std::end (water.immersion), previous);
        }
    }
    // The 399 steps allow about 100 refreshes; without this, an immersion that never moved would
    // pass.
    EXPECT_GT (changes, 50);
}

TEST (Water, DrainingStillsTheWavesAndLeavesTheSpringsDry)
{
    WaterState water = tankAt (0.0);
    run (water, 3000, 0.5, 60.0);
    EXPECT_GT (water.level, 0.1);
    EXPECT_GT (std::fabs (water.waveA), 0.0); // a rising level pushes the long wave

    run (water, 16000, 0.0, 60.0); // 1.3 s: nine time constants of 0.15 s
    // Nine time constants still leave about 0.0001 of the level, so exact zero requires the
    // remainder to be cut off.
    EXPECT_EQ (water.level, 0.0);
    EXPECT_EQ (water.waveA, 0.0);
    EXPECT_EQ (water.velocityB, 0.0);
    for (const double depth : water.immersion)
        EXPECT_EQ (depth, 0.0);
}

TEST (Water, ResetStillsTheWaterButKeepsDirections)
{
    WaterState water = tankAt (0.5);
    water.step (0.5, 50.0, quiet, true);
    const float loud[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    water.step (0.5, 50.0, loud, false);
    const int directionA = water.directionA, directionB = water.directionB;

    water.reset (0.25);
    EXPECT_EQ (water.level, 0.25);
    EXPECT_EQ (water.waveA, 0.0);
    EXPECT_EQ (water.velocityB, 0.0);
    EXPECT_EQ (water.fastEnvelope, 0.0);
    EXPECT_EQ (water.sloshA, 0.0f);
    EXPECT_TRUE (water.armed);
    EXPECT_EQ (water.directionA, directionA);
    EXPECT_EQ (water.directionB, directionB);
}

} // namespace
} // namespace tidewinder
