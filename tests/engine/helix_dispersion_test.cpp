/*
 * Checks the dispersion of a helical spring against closed formulas and against its own shape: a
 * lower branch that climbs from zero to the transition and falls back to zero at the curvature,
 * and an upper one that rises from there. Each test builds the default spring afresh and asks it
 * for frequencies by wavenumber, for delays and mode counts by frequency in hertz, or for mode
 * shapes. The tests share no state, so their order does not matter.
 */
#include "engine/helix_dispersion.h"
#include "engine/model_request.h"
#include "engine/spring_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tidewinder
{
namespace
{

// Spring 0 of the default build: 0.4 mm steel wire, 2.5 mm coil, 16 cm.
HelixDispersion defaultSpring()
{
    return HelixDispersion::fromGeometry (springGeometry (ModelRequest {}, 0));
}

double frequencyOf (const HelixDispersion& d, double k)
{
    return d.angularFrequency (k) / (2.0 * M_PI);
}

TEST (HelixDispersion, DerivedQuantitiesOfTheDefaultSpring)
{
    // One turn of wire is sqrt ((5 pi)^2 + 0.5^2) = 15.716 mm long, so the 160 mm / 0.5 mm = 320
    // turns take 5.029 m. The curvature is cos^2 (angle) / 2.5 mm, about 399.6 per metre.
    const HelixDispersion d = defaultSpring();
    // pitch 0.5 mm, coil 2.5 mm: tan(angle) = 0.5 / (5 pi).
    const double angle = std::atan (0.5 / (5.0 * M_PI));
    EXPECT_NEAR (d.helixAngle, angle, 1e-15);
    EXPECT_NEAR (d.curvature, 399.595125, 1e-6);
    EXPECT_NEAR (d.wireLength, 5.029094, 1e-6);
    EXPECT_NEAR (d.turns, 320.0, 1e-9);
    EXPECT_NEAR (d.barSpeed, std::sqrt (2.0e11 / 7850.0), 1e-9);
    EXPECT_NEAR (d.bendingSpeed, 0.0002 * d.barSpeed / 2.0, 1e-15);
    EXPECT_NEAR (d.massPerLength, 7850.0 * M_PI * 4e-8, 1e-15);
}

TEST (HelixDispersion, LowerBranchPeaksAtTheTransitionAndReturnsToZeroAtTheCurvature)
{
    const HelixDispersion d = defaultSpring();
    const double kt = d.transitionWavenumber();
    EXPECT_GT (kt, 0.0);
    EXPECT_LT (kt, d.curvature);
    EXPECT_GT (d.angularFrequency (kt), d.angularFrequency (kt * 0.999));
    EXPECT_GT (d.angularFrequency (kt), d.angularFrequency (kt * 1.001));
    EXPECT_NEAR (d.transitionFrequency(), frequencyOf (d, kt), 1e-9);
    EXPECT_NEAR (d.transitionFrequency() / d.approxTransitionFrequency(), 1.0, 1e-3);
    EXPECT_NEAR (d.angularFrequency (d.curvature), 0.0, 1e-6);
    EXPECT_EQ (d.angularFrequency (0.0), 0.0);
}

TEST (HelixDispersion, GroupDelayIsMinusOneWhereTheBranchDoesNotReach)
{
    const HelixDispersion d = defaultSpring();
    const double ft = d.transitionFrequency();

    // The transition frequency itself already counts as out of reach for branches 0 and 1, while
    // branch 2 answers on both sides of it.
    for (double f : { ft, 1.001 * ft, 2.0 * ft, 20000.0 })
    {
        EXPECT_EQ (d.groupDelay (f, 0), -1.0) << f;
        EXPECT_EQ (d.groupDelay (f, 1), -1.0) << f;
        EXPECT_GT (d.groupDelay (f, 2), 0.0) << f;
    }
    for (double f : { 50.0, 0.5 * ft, 0.99 * ft })
        for (int branch : { 0, 1, 2 })
            EXPECT_GT (d.groupDelay (f, branch), 0.0) << f << " on branch " << branch;

    EXPECT_EQ (d.groupDelay (100.0, 3), -1.0);
    EXPECT_EQ (d.groupDelay (100.0, -1), -1.0);
}

TEST (HelixDispersion, LowFrequenciesTravelAtTheHelixSpeed)
{
    // For k much below the curvature the branch is linear: omega = k g c kappa / sqrt(c^2 + g^2 kappa^2).
    const HelixDispersion d = defaultSpring();
    const double c = d.barSpeed, g = d.bendingSpeed, kappa = d.curvature;
    const double speed = g * c * kappa / std::sqrt (c * c + g * g * kappa * kappa);
    EXPECT_NEAR (d.groupDelay (2.0, 0) / (d.wireLength / speed), 1.0, 1e-4);
}

TEST (HelixDispersion, ModeCountEndsAtTheLastModeBelowTheLimit)
{
    const HelixDispersion d = defaultSpring();

    // The frequency dips to zero at the curvature, near mode kappa L / pi = 639.7, so even the
    // 1000 Hz count runs past the transition, whose modes lie above that limit.
    for (double limit : { 1000.0, 9922.5, 16000.0 })
    {
        const int n = d.countModesBelow (limit);
        ASSERT_GT (n, 0);
        EXPECT_LT (frequencyOf (d, n * M_PI / d.wireLength), limit);
        // Past the count the upper branch only rises.
        for (int m = n + 1; m < n + 50; ++m)
            EXPECT_GE (frequencyOf (d, m * M_PI / d.wireLength), limit) << m;
    }

    EXPECT_EQ (d.countModesBelow (0.0), 0);
    EXPECT_EQ (d.countModesBelow (-5.0), 0);
    EXPECT_EQ (d.countModesBelow (std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST (HelixDispersion, ModeShapeIsAUnitPairWithANonNegativeFirstComponent)
{
    const HelixDispersion d = defaultSpring();

    // Ratio 1.0 is the curvature itself, where the lower branch has zero frequency. A NaN from
    // vanishing terms there would fail both checks.
    for (double ratio : { 1e-4, 0.1, 0.5, 0.9, 0.999, 1.0, 1.001, 1.5, 3.0 })
    {
        double a = 0.0, b = 0.0;
        d.modeShape (ratio * d.curvature, a, b);
        EXPECT_NEAR (a * a + b * b, 1.0, 1e-12) << ratio;
        EXPECT_GE (a, 0.0) << ratio;
    }
}

} // namespace
} // namespace tidewinder
