/*
 * Checks the curves computed for a spring from an engine snapshot, and when the view computes them
 * again. Most tests call computeSpringCurves() through curvesOf() and look at ranges, order and
 * scaling, or compare two sets of curves. The key tests go through DispersionView instead and
 * detect a new computation by a change in the stored curves.
 */
#include "editor/dispersion_curves.h"
#include "engine/bands.h"
#include "engine/helix_dispersion.h"
#include "engine/spring_geometry.h"
#include "tests/editor/dispersion_view_fixture.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <functional>

namespace tidewinder
{
namespace
{

SpringCurves curvesOf (const DisplaySnapshot& snapshot, int spring)
{
    SpringCurves curves;
    computeSpringCurves (snapshot, spring, curves);
    return curves;
}

// The comparison is exact on purpose: equal inputs run through the same computation give equal
// floats. Branches of different length count as different, since std::equal gets both ends.
bool sameBranch (const std::vector<CurvePoint>& a, const std::vector<CurvePoint>& b)
{
    return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (const CurvePoint& p, const CurvePoint& q)
                       { return p.frequency == q.frequency && p.delay == q.delay; });
}

bool sameCurves (const SpringCurves& a, const SpringCurves& b)
{
    return sameBranch (a.drip, b.drip) && sameBranch (a.middle, b.middle) && sameBranch (a.echoes, b.echoes)
           && a.transitionFrequency == b.transitionFrequency && a.echoPeriod == b.echoPeriod;
}

// No curves means empty branches and both derived values at zero, so nothing stale from a previous
// spring can remain.
bool isEmpty (const SpringCurves& curves)
{
    return curves.drip.empty() && curves.middle.empty() && curves.echoes.empty() && curves.transitionFrequency == 0.0f
           && curves.echoPeriod == 0.0f;
}

TEST (DispersionCurves, SpringsOutsideTheModelOrWithoutWireHaveNone)
{
    EngineParams twoSprings;
    twoSprings.springs = 2;
    auto snapshot = testing::ringingSnapshot (twoSprings);
    ASSERT_EQ (snapshot.springCount, 2);
    // With two springs the valid indices are 0 and 1, so 2 and 3 lie just outside the model.
    EXPECT_TRUE (isEmpty (curvesOf (snapshot, 2)));
    EXPECT_TRUE (isEmpty (curvesOf (snapshot, 3)));
    EXPECT_FALSE (isEmpty (curvesOf (snapshot, 1)));

    // Spring 1 had curves a moment ago, so the missing wire alone accounts for their absence.
    snapshot.wireRadius[1] = 0.0;
    EXPECT_TRUE (isEmpty (curvesOf (snapshot, 1)));
}

TEST (DispersionCurves, BranchesStayInTheirRangesAndRiseWhereTheHoverReadoutSearchesThem)
{
    for (int spring = 0; spring < 3; ++spring)
    {
        const auto curves = curvesOf (testing::defaultProgramSnapshot(), spring);
        // These minimum sizes keep the loops below from passing on empty branches and make the
        // calls to back() valid.
        ASSERT_GT (curves.drip.size(), 100u);
        ASSERT_GT (curves.middle.size(), 10u);
        ASSERT_GT (curves.echoes.size(), 50u);

        // The drip gets no fixed upper limit here; its end is compared with the transition
        // frequency further down.
        for (const auto& p : curves.drip)
            EXPECT_GE (p.frequency, 90.0f);
        for (const auto* branch : { &curves.middle, &curves.echoes })
            for (const auto& p : *branch)
            {
                EXPECT_GE (p.frequency, 90.0f);
                EXPECT_LE (p.frequency, 22000.0f);
            }

        // A strict comparison, as std::is_sorted requires; two neighbours at the same frequency
        // would still pass.
        const auto rising = [] (const CurvePoint& a, const CurvePoint& b) { return a.frequency < b.frequency; };
        EXPECT_TRUE (std::is_sorted (curves.drip.begin(), curves.drip.end(), rising));
        EXPECT_TRUE (std::is_sorted (curves.echoes.begin(), curves.echoes.end(), rising));
        // The drip approaches fc from below; the echoes reach the top of the audible range.
        EXPECT_NEAR (curves.drip.back().frequency, curves.transitionFrequency, 0.01f * curves.transitionFrequency);
        EXPECT_GT (curves.echoes.back().frequency, 18000.0f);
    }
}

TEST (DispersionCurves, AMissingMaterialIsSteel)
{
    auto steel = testing::defaultProgramSnapshot();
    steel.youngsModulus[0] = 2.0e11;
    steel.density[0] = 7850.0;
    auto missing = steel;
    // Only the modulus is cleared while the density stays at 7850, so a zero modulus by itself has
    // to select steel.
    missing.youngsModulus[0] = 0.0;

    EXPECT_TRUE (sameCurves (curvesOf (missing, 0), curvesOf (steel, 0)));
}

TEST (DispersionCurves, TensionRaisesEveryFrequencyAndShortensEveryDelayByTheSameFactor)
{
    auto relaxed = testing::defaultProgramSnapshot();
    relaxed.tension = 0.0f;
    auto tensioned = relaxed;
    tensioned.tension = 0.1f;

    const auto a = curvesOf (relaxed, 0);
    const auto b = curvesOf (tensioned, 0);
    // The factor is 1 + tension, here 1.1.
    EXPECT_NEAR (b.transitionFrequency / a.transitionFrequency, 1.1f, 1.0e-5f);

    // The same wavenumbers from the transition down; only the 90 Hz floor lets different counts through.
    const size_t compared = 120;
    // Guards the indexing from the end below, where a shorter branch would make the unsigned
    // subtraction wrap round.
    ASSERT_GE (std::min (a.drip.size(), b.drip.size()), compared);
    for (size_t j = 1; j <= compared; ++j)
    {
        // Paired from the back, because the floor cuts the low end: a point at 85 Hz is dropped
        // when relaxed but kept at 93.5 Hz under tension, so equal indices from the front need not
        // match.
        const auto& p = a.drip[a.drip.size() - j];
        const auto& q = b.drip[b.drip.size() - j];
        EXPECT_NEAR (q.frequency / p.frequency, 1.1f, 1.0e-5f);
        // The ratio is turned round compared with the line above, since delays shrink by the
        // factor that frequencies grow by.
        EXPECT_NEAR (p.delay / q.delay, 1.1f, 1.0e-5f);
    }
}

TEST (DispersionCurves, TheEchoPeriodIsTheRoundTripOfOneKilohertzOnTheDrip)
{
    auto snapshot = testing::defaultProgramSnapshot();
    snapshot.tension = 0.05f;
    const auto curves = curvesOf (snapshot, 0);

    const SpringGeometry geometry { snapshot.wireRadius[0], snapshot.coilRadius[0], snapshot.pitch[0],
                                    snapshot.length[0], snapshot.youngsModulus[0], snapshot.density[0] };
    const auto helix = HelixDispersion::fromGeometry (twistGeometry (geometry, snapshot.twist));
    // Tension 0.05 gives the factor 1.05, so 1000 Hz on the tensioned spring is 1000 / 1.05, about
    // 952.4 Hz, on the relaxed one. The relaxed delay found there is divided by 1.05 and doubled
    // for the way there and back.
    EXPECT_NEAR (curves.echoPeriod, 2.0 * helix.groupDelay (1000.0 / 1.05, 0) / 1.05, 1.0e-6);
}

TEST (DispersionCurves, ADripThatEndsAtOrBelowOneKilohertzHasNoEchoPeriod)
{
    // The low band's spring: a thin wire on a wide coil.
    const auto& snapshot = testing::bandsSnapshot (2);
    // Makes sure that spring 1 belongs to the lowest band; otherwise the test would examine the
    // wrong spring.
    ASSERT_EQ (bandOfSpring (2, 1), 0);
    const auto low = curvesOf (snapshot, 1);
    // A transition above zero shows that the spring has curves, so the zero echo period comes from
    // the low transition and not from an empty result.
    ASSERT_GT (low.transitionFrequency, 0.0f);
    ASSERT_LE (low.transitionFrequency, 1000.0f);

    EXPECT_EQ (low.echoPeriod, 0.0f);
    EXPECT_FALSE (low.drip.empty());
}

// Whether a change of the snapshot computes the curves again. Each change also alters the pitch,
// which is not part of the key: the curves show it only when they were computed again.
struct KeyCase
{
    const char* description;
    std::function<void (DisplaySnapshot&)> change;
    bool recomputes;
};

class CurveKeyTest : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P (CurveKeyTest, RecomputesOnlyWhenTheKeyChanges)
{
    DispersionView view;
    view.setSize (400, 320);
    view.update (testing::defaultProgramSnapshot());
    // A copy, not a reference: the next update may overwrite the curves inside the view.
    const auto before = DispersionViewInspector::curves (view, 0);

    auto changed = testing::defaultProgramSnapshot();
    changed.pitch[0] *= 1.2;
    GetParam().change (changed);
    view.update (changed);

    // The altered pitch shows up as different curves, so a difference from the copy means that
    // they were computed again.
    EXPECT_EQ (! sameCurves (DispersionViewInspector::curves (view, 0), before), GetParam().recomputes);
    // After a new computation the view must hold what a direct call gives for the changed
    // snapshot, not a mixture of old and new values.
    if (GetParam().recomputes)
        EXPECT_TRUE (sameCurves (DispersionViewInspector::curves (view, 0), curvesOf (changed, 0)));
}

// The test looks at spring 0 only, yet another spring's material, a band edge or the spring count
// also renews its curves, so the key covers more than the spring's own data. The two twist cases
// bracket its tolerance: 1e-6 passes unnoticed and 1e-4 does not.
INSTANTIATE_TEST_SUITE_P (
    DispersionCurves, CurveKeyTest,
    ::testing::Values (KeyCase { "the same snapshot", [] (DisplaySnapshot&) {}, false },
                       KeyCase { "twist by 1e-6", [] (DisplaySnapshot& s) { s.twist += 1.0e-6f; }, false },
                       KeyCase { "twist by 1e-4", [] (DisplaySnapshot& s) { s.twist += 1.0e-4f; }, true },
                       KeyCase { "tension by 1e-4", [] (DisplaySnapshot& s) { s.tension += 1.0e-4f; }, true },
                       KeyCase { "Bands mode alone", [] (DisplaySnapshot& s) { s.bandsMode = ! s.bandsMode; }, true },
                       KeyCase { "a coil radius", [] (DisplaySnapshot& s) { s.coilRadius[0] *= 1.01; }, true },
                       KeyCase { "another spring's material", [] (DisplaySnapshot& s) { s.material[3] = 2; }, true },
                       KeyCase { "a band edge", [] (DisplaySnapshot& s) { s.bandHigh[2] += 1.0; }, true },
                       KeyCase { "the spring count", [] (DisplaySnapshot& s) { s.springCount = 2; }, true },
                       KeyCase { "the meters and modes", [] (DisplaySnapshot& s)
                                 {
                                     // Serial, level and mode state change together here, and even
                                     // so the curves must stay as they were.
                                     s.serial += 1;
                                     s.springRms[0] = 0.5f;
                                     s.modeState[0][0] = 1.0f;
                                 }, false }),
    testing::CaseName {});

} // namespace
} // namespace tidewinder
