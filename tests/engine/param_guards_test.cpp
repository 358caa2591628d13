/*
 * Feeds broken parameter blocks to the guard functions and checks the value each one hands on. A
 * guard either clamps a value into its range or replaces it with a fixed default, and the tests
 * pin down which of the two applies to NaN, infinities and numbers out of range.
 */
#include "engine/param_guards.h"

#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace tidewinder
{
namespace
{

// The default depends on the parameter and on the index: the three crossovers fall back to 0, 2400
// and 6000, not to one shared value.
TEST (ParamGuards, AllNaNBlockFallsBackToTheStatedDefaults)
{
    const EngineParams p = test::allNaN();
    EXPECT_EQ (guard::wireGauge (p), 0.2);
    EXPECT_EQ (guard::coilRadius (p), 1.5);
    EXPECT_EQ (guard::length (p), 5.0);
    EXPECT_EQ (guard::decay (p), 4.4);
    EXPECT_EQ (guard::tone (p), 7.0);
    EXPECT_EQ (guard::pickPos (p), 0.3);
    EXPECT_EQ (guard::pickHard (p), 1.0);
    EXPECT_EQ (guard::splash (p), 50.0);
    EXPECT_EQ (guard::hiss (p), 0.0);
    EXPECT_EQ (guard::water (p), 0.0);
    EXPECT_EQ (guard::slosh (p), 50.0);
    EXPECT_EQ (guard::mix (p), 0.35);
    EXPECT_EQ (guard::outputDb (p), 0.0);
    EXPECT_EQ (guard::twist (p), 0.0);
    EXPECT_EQ (guard::tension (p), 0.0);
    EXPECT_EQ (guard::crossoverCentre (p), 1200.0);
    EXPECT_EQ (guard::xover (p, 0), 0.0);
    EXPECT_EQ (guard::xover (p, 1), 2400.0);
    EXPECT_EQ (guard::xover (p, 2), 6000.0);
    EXPECT_EQ (guard::pluckGain (p), 1.0);
    EXPECT_EQ (guard::kickGain (p), 1.0);
    for (int spring = 0; spring < 4; ++spring)
        EXPECT_EQ (guard::decayMul (p, spring), 1.0);
}

// Wire gauge, coil radius and length go to the end of their range, so an infinite length becomes
// 40. Decay and twist return to their defaults of 4.4 and 0 instead.
TEST (ParamGuards, InfinitiesClampTheBuildButFallBackForControls)
{
    EngineParams p;
    const float inf = std::numeric_limits<float>::infinity();
    p.wireGauge = inf;
    p.coilRadius = -inf;
    p.length = inf;
    p.decay = inf;
    p.twist = -inf;
    EXPECT_EQ (guard::wireGauge (p), 1.0);
    EXPECT_EQ (guard::coilRadius (p), 1.5);
    EXPECT_EQ (guard::length (p), 40.0);
    EXPECT_EQ (guard::decay (p), 4.4);
    EXPECT_EQ (guard::twist (p), 0.0);
}

// Counts are held to 1 to 4 and materials to 0 to 3. Each row holds two independent checks.
TEST (ParamGuards, SpringCountAndMaterialsAreClamped)
{
    struct Case { int springs, expectedSprings, material, expectedMaterial; };
    for (const Case c : { Case { 0, 1, 7, 3 }, Case { -3, 1, -1, 0 }, Case { 5, 4, 2, 2 }, Case { 3, 3, 0, 0 } })
    {
        EngineParams p;
        p.springs = c.springs;
        p.material[1] = c.material;
        EXPECT_EQ (guard::springs (p), c.expectedSprings) << c.springs;
        EXPECT_EQ (guard::material (p, 1), c.expectedMaterial) << c.material;
    }
}

TEST (ParamGuards, SoloOverridesMute)
{
    EngineParams p;
    p.solo[1] = true;
    p.mute[1] = true;
    EXPECT_FALSE (guard::springSounds (p, 0));
    EXPECT_TRUE (guard::springSounds (p, 1));
    EXPECT_FALSE (guard::springSounds (p, 2));
    EXPECT_FALSE (guard::springSounds (p, 3));

    // Without a solo, mute acts on its own spring alone.
    EngineParams muted;
    muted.mute[2] = true;
    EXPECT_TRUE (guard::springSounds (muted, 0));
    EXPECT_FALSE (guard::springSounds (muted, 2));
}

// A bad rate is replaced outright, not moved to the nearest limit: 2 MHz gives 48000 as well.
TEST (ParamGuards, SampleRatesOutsideTheUsableRangeMean48k)
{
    for (double bad : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), 2.0e6 })
        EXPECT_EQ (guard::sampleRate (bad), 48000.0) << bad;
    EXPECT_EQ (guard::sampleRate (96000.0), 96000.0);
}

} // namespace
} // namespace tidewinder
