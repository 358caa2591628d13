/*
 * Builds complete spring models from requests and checks them against the dispersion relation and
 * an energy sum worked out here. A model packs the modes of its springs one after another; a
 * header gives each spring's first index, mode count and norms, and the helpers below turn a mode
 * number counted from 1 into that packed index. The tests cover mode counts and caps, detuning,
 * band splitting, requests out of range, and byte-for-byte repeatability.
 */
#include "engine/helix_dispersion.h"
#include "engine/spring_model_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace tidewinder
{
namespace
{

// Models are large: keep them off the test's stack.
std::unique_ptr<SpringModel> build (const ModelRequest& request)
{
    auto model = std::make_unique<SpringModel>();
    buildSpringModel (*model, request);
    return model;
}

double undetunedFrequency (const SpringHeader& h, int modeNumber)
{
    // A spring of wire length L carries mode n at wave number n pi / L; the result is divided by 2
    // pi to give hertz.
    const HelixDispersion d = HelixDispersion::fromGeometry (h.geometry);
    return d.angularFrequency (modeNumber * M_PI / d.wireLength) / (2.0 * M_PI);
}

double detunedFrequency (const SpringModel& m, const SpringHeader& h, int modeNumber)
{
    // Mode numbers start at 1 and array slots at firstMode, hence the - 1.
    return undetunedFrequency (h, modeNumber) * m.detuneRatio[h.firstMode + modeNumber - 1];
}

// Decay rate of a mode at the reference decay of 4.4 s. The floor of ln(1000) / 60 s matters: a thin
// titanium wire loses less than steel by more than the decay itself asks for.
double referenceDecayRate (const SpringModel& m, int index)
{
    const double rate = std::log (1000.0) / std::max (4.4 * m.t60Shape[index], 0.08) + m.thermoelastic[index];
    // The thermoelastic term can be negative, so the sum could reach zero or less and the mode
    // would never die away. ln(1000) / 60 s keeps it at about 0.115 per second or more.
    return std::max (rate, std::log (1000.0) / 60.0);
}

// Output energy of the whole tank for a unit input, weighted as the builder weighs it.
double tankOutputEnergy (const SpringModel& m)
{
    double energy = 0.0;
    for (int s = 0; s < m.springCount; ++s)
    {
        const SpringHeader& h = m.headers[s];
        for (int j = 1; j <= h.modeCount; ++j)
        {
            const int i = h.firstMode + j - 1;
            if (m.belowFloor[i])
                continue;
            const double f = detunedFrequency (m, h, j);
            // A high-pass at 80 Hz and a low-pass at 7000 Hz; each factor halves the energy at its
            // own corner.
            const double weight = 1.0 / ((1.0 + std::pow (80.0 / f, 4.0)) * (1.0 + std::pow (f / 7000.0, 8.0)));
            const double sigma = referenceDecayRate (m, i);
            const double coupling = static_cast<double> (m.drive[i]) * m.pickup[i];
            // The squared samples of a ringing mode average half its envelope squared, and that
            // envelope sums to sampleRate / (2 sigma), so together sampleRate / (4 sigma).
            energy += coupling * coupling * weight * m.sampleRate / (4.0 * sigma);
        }
    }
    return energy;
}

TEST (SpringModelBuilder, DefaultBuildHasTheModeCountsAndTransitionsOfItsSprings)
{
    // Checked by hand from the dispersion relation: 0.4 mm steel, 2.5 mm coil, 16 cm, voices base,
    // warm and bright, modes below 16 kHz.
    const auto m = build (ModelRequest {});
    EXPECT_EQ (m->springCount, 3);
    EXPECT_FALSE (m->bands);
    EXPECT_EQ (m->sampleRate, 48000.0);

    struct Expected
    {
        int modes, first;
        double transition, approxTransition;
    };
    // Each spring starts where the one before it ends: 1006, then 1006 + 1330 = 2336, and 2336 +
    // 739 = 3075 modes in all.
    const Expected expected[] = {
        { 1006, 0, 4318.560, 4319.647 },
        { 1330, 1006, 3001.086, 3001.611 },
        { 739, 2336, 6415.492, 6417.890 },
    };
    for (int s = 0; s < 3; ++s)
    {
        const SpringHeader& h = m->headers[s];
        EXPECT_EQ (h.modeCount, expected[s].modes) << s;
        // Count and wish are equal, so no cap cuts this build.
        EXPECT_EQ (h.modesWanted, expected[s].modes) << s;
        EXPECT_EQ (h.firstMode, expected[s].first) << s;
        EXPECT_NEAR (h.transitionFreq, expected[s].transition, 2e-3) << s;
        EXPECT_NEAR (h.approxTransitionFreq, expected[s].approxTransition, 2e-3) << s;
        EXPECT_EQ (h.seed, s + 1);
        EXPECT_EQ (h.material, 0);
        EXPECT_GT (h.topModeFreq, 15000.0);
        EXPECT_LT (h.topModeFreq, 16000.0);
    }
    EXPECT_EQ (m->totalModes, 3075);
}

TEST (SpringModelBuilder, SameRequestGivesTheSameBytesWhateverTheTargetHeld)
{
    for (bool bands : { false, true })
    {
        ModelRequest r;
        r.bands = bands;
        r.springs = 4;
        r.material[1] = 3;
        r.serial = 17;

        auto first = std::make_unique<SpringModel>();
        auto second = std::make_unique<SpringModel>();
        // Two different fill patterns: any byte the builder leaves unwritten, in unused slots or
        // padding, would differ between the models and fail the comparison.
        std::memset (static_cast<void*> (first.get()), 0xA5, sizeof (SpringModel));
        std::memset (static_cast<void*> (second.get()), 0x00, sizeof (SpringModel));
        buildSpringModel (*first, r);
        buildSpringModel (*second, r);
        EXPECT_EQ (std::memcmp (first.get(), second.get(), sizeof (SpringModel)), 0) << bands;
        EXPECT_EQ (first->serial, 17);
    }
}

TEST (SpringModelBuilder, ModeCapsScaleTheSpringsDownInProportion)
{
    ModelRequest r; // the finest, longest wire wants far more modes than the tank holds
    r.wireGauge = 0.2;
    r.coilRadius = 5.0;
    r.length = 40.0;
    r.sampleRate = 96000.0;

    for (int springs : { 1, 2, 4 })
    {
        r.springs = springs;
        const auto m = build (r);

        int wanted = 0, total = 0;
        for (int s = 0; s < springs; ++s)
            wanted += m->headers[s].modesWanted;
        // All the wishes must be summed before one common factor can be found, and it never rises
        // above 1, so a small build is not stretched.
        const double scale = std::min (1.0, static_cast<double> (kMaxModes) / wanted);

        for (int s = 0; s < springs; ++s)
        {
            const SpringHeader& h = m->headers[s];
            EXPECT_EQ (h.firstMode, total);
            EXPECT_LE (h.modeCount, kMaxModesPerSpring);
            // Rounding down keeps the scaled counts from adding up to more than kMaxModes. The cap
            // per spring comes after the scaling, and modes cut there are not handed to other
            // springs.
            EXPECT_EQ (h.modeCount, std::min (static_cast<int> (h.modesWanted * scale), kMaxModesPerSpring));
            total += h.modeCount;
        }
        EXPECT_EQ (m->totalModes, total);
        EXPECT_LE (total, kMaxModes);
        // If the wishes exceed the caps of all springs together, at least one spring must want
        // more than its own cap.
        EXPECT_GT (wanted, kMaxModesPerSpring * springs) << "the case must hit the caps";
    }
}

TEST (SpringModelBuilder, ZeroDetuneSpreadKeepsEveryModeOnItsUndetunedFrequency)
{
    ModelRequest r;
    r.detuneSpread = 0.0;
    const auto plain = build (r);
    // Exactly 1, since a spread of zero must remove the random part and not just make it small.
    for (int i = 0; i < plain->totalModes; ++i)
        ASSERT_EQ (plain->detuneRatio[i], 1.0f) << i;

    const auto detuned = build (ModelRequest {});
    // With the default spread at least one ratio differs from 1, so the check above is not met by
    // a builder that never detunes.
    EXPECT_NE (std::count (detuned->detuneRatio, detuned->detuneRatio + detuned->totalModes, 1.0f), detuned->totalModes);
}

TEST (SpringModelBuilder, DetuningFollowsTheSeededBoxMullerSequence)
{
    // MT19937 seeded with the spring index + 1: its first two outputs give both normal values of the first pair,
    // cos for mode 1 and the spare sin for mode 2 (worked out by hand from 1791095845, 4282876139 for seed 1
    // and 1872583848, 794921487 for seed 2). Both modes lie below 2000 Hz, so ratio = 1 + 0.003 z.
    const auto m = build (ModelRequest {});
    // For seed 1 the outputs divided by 2^32 are 0.41702 and 0.99718. The radius sqrt (-2 ln
    // 0.41702) is 1.3226 and the cosine of the angle 0.9998, so z = 1.3224 and the ratio is 1 +
    // 0.003 * 1.3224 = 1.003967.
    const double expected[2][2] = { { 1.0039671360, 0.9999298205 }, { 1.0015333533, 1.0035483902 } };
    for (int s = 0; s < 2; ++s)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR (m->detuneRatio[m->headers[s].firstMode + j], expected[s][j], 1e-7) << s << " " << j;
}

TEST (SpringModelBuilder, LowSampleRatesHoldTheTopFrequencyAtFortyFivePercent)
{
    ModelRequest r;
    r.sampleRate = 22050.0;
    const auto m = build (r);
    for (int s = 0; s < 3; ++s)
    {
        const SpringHeader& h = m->headers[s];
        const HelixDispersion d = HelixDispersion::fromGeometry (h.geometry);
        // 0.45 * 22050 = 9922.5 Hz, which is below the usual 16 kHz and so takes over as the
        // limit.
        EXPECT_EQ (h.modesWanted, d.countModesBelow (9922.5)) << s;
        EXPECT_LT (h.modesWanted, d.countModesBelow (16000.0)) << s;
        EXPECT_LT (h.topModeFreq, 9922.5);
    }

    r.sampleRate = 0.0; // not a rate: built at 48 kHz
    EXPECT_EQ (build (r)->sampleRate, 48000.0);
}

TEST (SpringModelBuilder, ModesAboveTheTopFrequencyAreLeftOutEvenBelowTheModeCount)
{
    // The top band of three thick, short springs peaks near 24 kHz: its modes around the transition lie above
    // the top frequency although later modes, past the curvature, lie below it. Counted by hand from the
    // dispersion relation.
    ModelRequest r;
    r.bands = true;
    r.wireGauge = 0.6;
    r.coilRadius = 2.0;
    r.length = 10.0;
    // Without detuning the undetuned frequency computed below is the one the builder used, so the
    // comparison with the limit can be exact.
    r.detuneSpread = 0.0;

    struct Case
    {
        double maxModeFrequency;
        int modes, firstLeftOut, leftOut;
    };
    // The left-out modes are 42 to 132 in the first case and 64 to 112 in the second.
    for (const Case& c : { Case { 16000.0, 189, 42, 91 }, Case { 30000.0, 196, 64, 49 } })
    {
        r.maxModeFrequency = c.maxModeFrequency;
        const auto m = build (r);
        const SpringHeader& top = m->headers[2];
        // 21600 is 0.45 * 48000, so the request for 30000 Hz is cut to that.
        const double limit = std::min (c.maxModeFrequency, 21600.0);
        EXPECT_NEAR (top.transitionFreq, 23922.06, 0.01);
        // Stops here on a wrong count, since the loop below depends on it.
        ASSERT_EQ (top.modeCount, c.modes);

        for (int j = 1; j <= top.modeCount; ++j)
        {
            const bool leftOut = j >= c.firstLeftOut && j < c.firstLeftOut + c.leftOut;
            // Left-out modes keep their slots and are only flagged, so the mode count includes
            // them and packed indices stay regular.
            EXPECT_EQ (m->belowFloor[top.firstMode + j - 1] != 0, leftOut) << j;
            EXPECT_EQ (undetunedFrequency (top, j) >= limit, leftOut) << j;
        }
        // The top frequency is that of the highest mode kept, so it stays under the limit although
        // the spring itself peaks far above.
        EXPECT_LT (top.topModeFreq, limit);
        EXPECT_GT (top.topModeFreq, 0.9 * limit);
    }
}

TEST (SpringModelBuilder, SpringsWithoutModesKeepNeutralNorms)
{
    for (double maxModeFrequency : { 0.0, 1.0 }) // none below the top, or only silent ones
    {
        ModelRequest r;
        r.maxModeFrequency = maxModeFrequency;
        const auto m = build (r);
        for (int s = 0; s < 3; ++s)
        {
            const SpringHeader& h = m->headers[s];
            if (maxModeFrequency == 0.0)
                EXPECT_EQ (h.modeCount, 0);
            // A norm comes from a sum over audible modes. When that sum is empty the norm stays at
            // 1, which avoids a division by zero.
            EXPECT_EQ (h.outputNorm, 1.0f);
            EXPECT_EQ (h.topModeFreq, 0.0);
            EXPECT_EQ (h.shapeANorm, 1.0f);
            EXPECT_EQ (h.shapeBNorm, 1.0f);
        }
    }
}

TEST (SpringModelBuilder, OneSpringInBandsModeIsTheTankModel)
{
    ModelRequest tank;
    tank.springs = 1;
    ModelRequest bands = tank;
    bands.bands = true;
    // A crossover changed from its default must leave no trace in the model when only one spring
    // plays.
    bands.xover[0] = 800.0;

    const auto a = build (tank);
    const auto b = build (bands);
    // The request asks for bands, but the model reports what was really built.
    EXPECT_FALSE (b->bands);
    EXPECT_EQ (std::memcmp (a.get(), b.get(), sizeof (SpringModel)), 0);
}

TEST (SpringModelBuilder, SpringsBeyondTheCountKeepTheDefaultHeader)
{
    ModelRequest r;
    r.springs = 2;
    const auto m = build (r);
    for (int s = 2; s < 4; ++s)
    {
        const SpringHeader& h = m->headers[s];
        // Zero sizes mark an unused spring, while the material stays steel and the norms 1.
        EXPECT_EQ (h.geometry.wireRadius, 0.0);
        EXPECT_EQ (h.geometry.coilRadius, 0.0);
        EXPECT_EQ (h.geometry.length, 0.0);
        EXPECT_EQ (h.geometry.youngsModulus, 2.0e11);
        EXPECT_EQ (h.geometry.density, 7850.0);
        EXPECT_EQ (h.modeCount, 0);
        EXPECT_EQ (h.modesWanted, 0);
        EXPECT_EQ (h.transitionFreq, 0.0);
        EXPECT_EQ (h.outputNorm, 1.0f);
        EXPECT_EQ (h.shapeANorm, 1.0f);
        EXPECT_EQ (h.shapeBNorm, 1.0f);
        EXPECT_EQ (h.seed, 1);
    }

    r.springs = 0; // at least one spring
    EXPECT_EQ (build (r)->springCount, 1);
    // The count is limited at both ends: 0 becomes 1 and 9 becomes 4.
    r.springs = 9;
    EXPECT_EQ (build (r)->springCount, 4);
}

TEST (SpringModelBuilder, BandsModeSplitsTheSpringsAtTheCrossovers)
{
    ModelRequest r;
    r.bands = true;
    r.springs = 4;
    const auto m = build (r);
    ASSERT_TRUE (m->bands);

    struct Edges
    {
        double low, high;
    };
    // In rising order the bands belong to springs 1, 3, 0 and 2, and neighbours share an edge. A
    // 0.0 means that side is open: no lower edge for spring 1, no upper edge for spring 2.
    const Edges expected[] = { { 1200.0, 3600.0 }, { 0.0, 400.0 }, { 3600.0, 0.0 }, { 400.0, 1200.0 } };
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_NEAR (m->headers[s].bandLow, expected[s].low, 1e-9) << s;
        EXPECT_NEAR (m->headers[s].bandHigh, expected[s].high, 1e-9) << s;
    }

    // A mode far outside its spring's band gets no drive.
    const SpringHeader& low = m->headers[1];
    // Far outside means more than an octave above the 400 Hz edge, beyond 800 Hz. The drive must
    // be exactly zero there.
    for (int j = 1; j <= low.modeCount; ++j)
        if (detunedFrequency (*m, low, j) > 400.0 * 2.0)
            EXPECT_EQ (m->drive[low.firstMode + j - 1], 0.0f) << j;
}

TEST (SpringModelBuilder, TankOutputEnergyDoesNotDependOnTheBuild)
{
    struct Case
    {
        double gauge, coil, length;
        int springs;
        bool bands;
        double tolerance;
    };
    // Beside the default build, these take the longest, thinnest wire with its very many modes and
    // the shortest, thickest with few, so the normalisation must cope with both.
    const Case cases[] = {
        { 0.4, 2.5, 16.0, 3, false, 1e-4 }, { 0.2, 5.0, 40.0, 4, false, 1e-4 }, { 1.0, 1.5, 5.0, 1, false, 1e-4 },
        // Bands weigh their shares with undetuned frequencies, so the sum holds to the detuning.
        { 0.4, 2.5, 16.0, 4, true, 2e-2 },  { 0.6, 2.0, 10.0, 3, true, 2e-2 },
    };
    for (const Case& c : cases)
    {
        ModelRequest r;
        r.wireGauge = c.gauge;
        r.coilRadius = c.coil;
        r.length = c.length;
        r.springs = c.springs;
        r.bands = c.bands;
        // The target is 0.25 whatever the build. The tolerance is relative: 1e-4 allows an error
        // of 0.000025 and 2e-2 one of 0.005.
        EXPECT_NEAR (tankOutputEnergy (*build (r)), 0.25, 0.25 * c.tolerance) << c.gauge << " " << c.coil << " " << c.length;
    }
}

TEST (SpringModelBuilder, EveryCornerOfTheRangesGivesFiniteModesBelowTheTopThatDecay)
{
    // Counts the builds so that the materials rotate from one to the next. The loops make 4 * 2 *
    // 4 * 2 * 2 * 2 = 256 of them.
    int variant = 0;
    for (double sampleRate : { 32000.0, 44100.0, 48000.0, 96000.0 })
        for (bool bands : { false, true })
            for (int springs = 1; springs <= 4; ++springs)
                for (double gauge : { 0.2, 1.0 })
                    for (double coil : { 1.5, 5.0 })
                        for (double length : { 5.0, 40.0 })
                        {
                            ModelRequest r;
                            r.sampleRate = sampleRate;
                            r.bands = bands;
                            r.springs = springs;
                            r.wireGauge = gauge;
                            r.coilRadius = coil;
                            r.length = length;
                            for (int s = 0; s < 4; ++s)
                                r.material[s] = (variant + s) % 4; // every material on every spring
                            ++variant;

                            const auto m = build (r);
                            // Only the 32 kHz case is limited by its rate, to 14400 Hz; the others
                            // reach the 16 kHz limit first.
                            const double limit = std::min (16000.0, 0.45 * sampleRate);
                            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, bands " << bands << ", " << springs
                                                             << " springs, " << gauge << " / " << coil << " / " << length);
                            // Comes before the loops because a larger total would index past the
                            // ends of the arrays.
                            ASSERT_LE (m->totalModes, kMaxModes);

                            for (int s = 0; s < springs; ++s)
                            {
                                const SpringHeader& h = m->headers[s];
                                EXPECT_LT (h.topModeFreq, limit);
                                EXPECT_TRUE (std::isfinite (h.outputNorm) && std::isfinite (h.shapeANorm)
                                             && std::isfinite (h.shapeBNorm));

                                for (int j = 1; j <= h.modeCount; ++j)
                                {
                                    const int i = h.firstMode + j - 1;
                                    // Walks the per-mode arrays by pointer, so an array added to
                                    // the model should be added here too.
                                    for (const float* array : { m->k, m->detuneRatio, m->t60Shape, m->thermoelastic,
                                                                m->waterViscous, m->waterLoading, m->drive, m->pickup,
                                                                m->shapeA, m->shapeB })
                                        ASSERT_TRUE (std::isfinite (array[i])) << "mode " << j << " of spring " << s;
                                    // The factor per sample must lie strictly between 0 and 1: at
                                    // 0 a mode would vanish after one sample, at 1 it would ring
                                    // forever.
                                    ASSERT_GT (std::exp (-referenceDecayRate (*m, i) / sampleRate), 0.0);
                                    ASSERT_LT (std::exp (-referenceDecayRate (*m, i) / sampleRate), 1.0)
                                        << "mode " << j << " of spring " << s;

                                    // Flagged modes may lie above the limit, so only the others
                                    // are held to it. The detuned frequency is used, since
                                    // detuning must not push a kept mode over the limit.
                                    if (! m->belowFloor[i])
                                    {
                                        const double f = detunedFrequency (*m, h, j);
                                        ASSERT_TRUE (std::isfinite (f));
                                        ASSERT_LT (f, limit) << "mode " << j << " of spring " << s;
                                    }
                                }
                            }
                        }
}

} // namespace
} // namespace tidewinder
