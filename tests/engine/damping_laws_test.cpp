/*
 * Pins the damping and water formulas to known points: breakpoints, reference values worked out by
 * hand, and limits at zero, negative, NaN and infinite input. The functions are called directly
 * with plain numbers and share no state, so the tests can run in any order. Exact comparisons mark
 * the inputs that must take a fixed result, and tolerances mark the computed ones.
 */
#include "engine/damping_laws.h"
#include "engine/float_lanes.h"
#include "engine/rotation_terms.h"
#include "engine/water_fill_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tidewinder
{
namespace
{

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST (DampingLaws, DecayShapeHalvesTheDecayAt3070Hz)
{
    EXPECT_EQ (decayShape (0.0), 1.0);
    // A negative frequency gets the same factor as 0 Hz, exactly 1.
    EXPECT_EQ (decayShape (-100.0), 1.0);
    EXPECT_NEAR (decayShape (3070.0), 0.5, 1e-15);
    EXPECT_LT (decayShape (10000.0), decayShape (5000.0));
}

TEST (DampingLaws, TransitionResponseFollowsItsBreakpoints)
{
    struct Case
    {
        double ratio, expected;
    };
    // Between breakpoints the response runs straight over the logarithm of the ratio. At 1.0 that
    // is 0.03046 / 0.06002 = 0.5075 of the way from 1.2 down to 0.9, so 1.2 - 0.1522 = 1.0478.
    // Ratios outside 0.5..1.8, and NaN, give 1.
    const Case cases[] = {
        { 1.0, 1.2 - 0.3 * std::log (1.0 / 0.97) / std::log (1.03 / 0.97) }, // about 1.04775
        { 0.5, 1.0 },  { 0.2, 1.0 },   { 1.8, 1.0 },   { 2.0, 1.0 },  { nan, 1.0 },
        { 0.883, 1.2 }, { 0.97, 1.2 }, { 1.03, 0.9 },  { 1.113, 0.9 }, { 1.497, 1.09 },
        { std::sqrt (0.5 * 0.693), 1.045 }, // half way, logarithmically
    };
    for (const Case& c : cases)
        EXPECT_NEAR (transitionResponse (c.ratio), c.expected, 1e-12) << c.ratio;

    EXPECT_NEAR (transitionResponse (1.0), 1.04775, 1e-5);
}

TEST (DampingLaws, ThermoelasticDampingIsRelativeToSteel)
{
    // Material 0 is the reference and has no extra loss; the indices 4 and -1 lie outside the
    // materials and get the same exact 0.
    for (double f : { 0.0, 100.0, 5000.0, 20000.0 })
    {
        EXPECT_EQ (thermoelasticDamping (0, 0.0002, f), 0.0) << f;
        EXPECT_EQ (thermoelasticDamping (4, 0.0002, f), 0.0) << f;
        EXPECT_EQ (thermoelasticDamping (-1, 0.0002, f), 0.0) << f;
    }

    // Bronze, thermally fast and strongly expanding, loses more than steel in a thin wire at audio rates.
    EXPECT_GT (thermoelasticDamping (2, 0.0002, 1000.0), 0.0);
    // Only finiteness is asked at the high end, because the figure is relative to steel and its
    // sign is not fixed by this test.
    for (int material : { 1, 2, 3 })
    {
        EXPECT_EQ (thermoelasticDamping (material, 0.0002, 0.0), 0.0);
        EXPECT_TRUE (std::isfinite (thermoelasticDamping (material, 0.0005, 40000.0)));
    }
}

TEST (DampingLaws, WaterViscousDampingGrowsWithTheRootOfFrequency)
{
    // sqrt(2 pi 1000 1e-6) x 1000 sqrt(2) / (8850 x 0.0002) x 0.4
    EXPECT_NEAR (waterViscousDamping (1000.0, 0.0002, 7850.0), 25.3333, 1e-3);
    // Four times the frequency doubles the damping. The 8850 in the worked value above is the
    // wire's density of 7850 plus 1000 for water.
    EXPECT_NEAR (waterViscousDamping (4000.0, 0.0002, 7850.0), 2.0 * waterViscousDamping (1000.0, 0.0002, 7850.0), 1e-9);
    // A zero radius would divide by zero and a negative frequency would put a negative number
    // under the root; both return 0 instead.
    EXPECT_EQ (waterViscousDamping (1000.0, 0.0, 7850.0), 0.0);
    EXPECT_EQ (waterViscousDamping (-1000.0, 0.0002, 7850.0), 0.0);
}

TEST (DampingLaws, WaterLoadingFallsAwayAboveTheCurvature)
{
    // The entrained share is 1.0e-3 / 1.57e-3, about 0.637. With the constant 1000 / 7850 = 0.127
    // the loading is 0.764 at 0 Hz and 0.446 at the curvature frequency.
    const double entrained = 0.0025 * 0.0025 * 1000.0 * 0.16 / (0.0002 * 0.0002 * 7850.0 * 5.0);
    EXPECT_NEAR (waterLoading (0.0, 400.0, 0.0002, 0.0025, 0.16, 5.0, 7850.0), entrained + 1000.0 / 7850.0, 1e-12);
    EXPECT_NEAR (waterLoading (400.0, 400.0, 0.0002, 0.0025, 0.16, 5.0, 7850.0), entrained / 2.0 + 1000.0 / 7850.0, 1e-12);
    // With a curvature frequency of 0 there is no ratio to form, and the entrained share is halved
    // whatever the frequency.
    EXPECT_NEAR (waterLoading (123.0, 0.0, 0.0002, 0.0025, 0.16, 5.0, 7850.0), entrained / 2.0 + 1000.0 / 7850.0, 1e-12);
    EXPECT_NEAR (waterLoading (4000.0, 400.0, 0.0002, 0.0025, 0.16, 5.0, 7850.0), 1000.0 / 7850.0, 1e-3);
}

TEST (WaterFillCurve, MapsTheControlOntoTheFillLevel)
{
    struct Case
    {
        float percent, expected;
    };
    // The curve is not a straight line: half the control's travel gives about 0.217. Values
    // outside 0..100 are limited to the ends, infinity included, and NaN counts as empty.
    const Case cases[] = {
        { 0.0f, 0.0f },   { 100.0f, 1.0f },   { 50.0f, (std::sqrt (13.0f) - 1.0f) / 12.0f },
        { -20.0f, 0.0f }, { 250.0f, 1.0f },   { std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { std::numeric_limits<float>::infinity(), 1.0f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR (waterFillCurve (c.percent), c.expected, 1e-6f) << c.percent;
}

TEST (RotationTerms, AgreeWithSineAndCosineForSmallAngles)
{
    // An integer counter spans -2..2 radians in steps of 0.01 without the drift of a summed float.
    for (int i = -200; i <= 200; ++i)
    {
        const float x = static_cast<float> (i) / 100.0f;
        BaselineScalar s {}, c {};
        rotationTerms (BaselineScalar { x }, s, c);
        // The reference is the double-precision sine of the same rounded float, so the difference
        // is the error of the approximation alone.
        EXPECT_NEAR (s.value, std::sin (static_cast<double> (x)), 3e-7) << x;
        EXPECT_NEAR (c.value, std::cos (static_cast<double> (x)), 3e-7) << x;
    }
}

} // namespace
} // namespace tidewinder
