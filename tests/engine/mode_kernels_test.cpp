/*
 * Runs the wide mode kernels beside the scalar ones from equal bank states and compares the modes
 * and outputs they leave. Random states come from scramble, a kernel then steps a range of modes
 * by four samples, and expectSameModes weighs the differences against the size of each quantity.
 * Further tests demand equal bits from the ways to come by the series, compare an impulse with the
 * damped oscillator's formula, and hold modes at rest to exact silence. A held series needs a kept
 * run at the same curvature before it, which fixes the order of calls.
 */
#include "engine/mode_kernels.h"

#include "engine/bank_controls.h"
#include "engine/spring_bank.h"

#include "bank_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tidewinder
{
namespace
{

constexpr int lowModes = 40;   // spring 0: the lowest modes, up to about 1 kHz
// The table of ranges ends at mode 700 on spring 1 and at mode 32 on spring 0, so counts lowered
// below those ends would have the tests step modes that the model did not load.
constexpr int allModes = 700;  // spring 1: up to the transition, a few kHz

// A bank whose modes sit at random but plausible points of their motion, the same for every seed.
void scramble (SpringBank& bank, std::uint32_t seed)
{
    // Two banks scrambled with one seed get the same numbers only if their mode counts agree,
    // since the modes draw in turn from a single sequence.
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    const float t = bank.samplePeriod;
    for (int s = 0; s < 2; ++s)
    {
        for (int n = 0; n < bank.states[s].modeCount; ++n)
        {
            const int i = s * kMaxModesPerSpring + n;
            // The frequency, like the decay rate below, is scaled from the bank's present value
            // instead of being set anew. Two banks therefore come out equal only if they were
            // equal in these before.
            const float w = bank.omega[i] * (1.0f + 0.01f * u (random));
            bank.omega[i] = w;
            bank.omegaStep[i] = 0.002f * w * u (random);
            // The predicted angle misses w t by up to 1 %, so a primed kernel starts from a
            // plausible rotation that is still not the exact one.
            const float angle = w * t * (1.0f + 0.01f * u (random));
            bank.nextCos[i] = std::cos (angle);
            bank.nextSin[i] = std::sin (angle);
            bank.sigma[i] *= 1.0f + 0.2f * u (random);
            bank.shiftedVelocity[i] = u (random);
            // Dividing by w keeps omega q within -1 to 1, the range of v, so both halves of the
            // motion weigh alike in the results.
            bank.displacement[i] = u (random) / w;
            // The gains start at 0.5 to 1.5 times their targets, which gives a transition a real
            // distance to cover when its fraction is below 1.
            bank.driveFrom[i] = bank.driveTarget[i] * (1.0f + 0.5f * u (random));
            bank.pickupFrom[i] = bank.pickupTarget[i] * (1.0f + 0.5f * u (random));
            bank.omega0From[i] = w * (1.0f + 0.02f * u (random));
            bank.immersionProfile[i] = 0.5f + 0.5f * u (random);
            // Four weights per mode, one for each sample of the frame. Spring 1 gets none because
            // the tests do not call a picked variant on it.
            if (s == 0)
                for (int j = 0; j < 4; ++j)
                    bank.pickWeights[pickWeightIndex (n, j)] = u (random);
        }
    }
}

BankControls randomControls (std::mt19937& random)
{
    // Twist and tension fall within -0.05 to 0.05, the decay within 0.3 to 20 and its multipliers
    // within 0.25 to 2. The caller's generator moves on with each draw, so one more draw here
    // would change the values of the cases after it.
    std::uniform_real_distribution<double> u (0.0, 1.0);
    BankControls c;
    c.twist = 0.1 * (u (random) - 0.5);
    c.tension = 0.1 * (u (random) - 0.5);
    c.decay = 0.3 + 19.7 * u (random);
    for (double& m : c.decayMul)
        m = 0.25 + 1.75 * u (random);
    return c;
}

struct Range
{
    // The end is exclusive: { 0, 1, 19 } covers 18 modes, which leaves 2 over after whole groups
    // of four and also after whole groups of eight.
    int spring, start, end;
};

// Every remainder of four and of eight modes, at aligned and unaligned starts, and a range that the
// full kernels take in several chunks.
const Range ranges[] = {
    { 0, 0, 16 }, { 0, 0, 17 }, { 0, 1, 19 }, { 0, 2, 21 }, { 0, 3, 23 }, { 0, 5, 26 }, { 0, 6, 28 },
    { 0, 1, 32 }, { 1, 0, 40 }, { 1, 3, 4 },  { 1, 2, 4 },  { 1, 7, 10 }, { 1, 9, 38 }, { 1, 0, 8 },
    { 1, 301, 318 }, { 1, 590, 613 }, { 1, 650, 700 }, { 1, 3, 700 },
};

// Every per-mode array a full kernel writes, but the series.
float* SpringBank::* const writtenByKernels[] = { &SpringBank::shiftedVelocity, &SpringBank::displacement, &SpringBank::omega,
                                                   &SpringBank::omegaStep, &SpringBank::nextCos, &SpringBank::nextSin,
                                                   &SpringBank::sigma, &SpringBank::decayPerSample, &SpringBank::driveGain,
                                                   &SpringBank::pickupGain };

// What the full kernels write of a range's modes, saved so that several variants can start from it.
class SavedModes
{
public:
    // The arrays are stored one after another in the order of writtenByKernels, so modes 0 to 16
    // take 10 x 17 = 170 floats. The series is not among them, and one written by a kept run
    // therefore outlives restore.
    SavedModes (const SpringBank& bank, const Range& r) : range (r)
    {
        for (float* SpringBank::*array : writtenByKernels)
            values.insert (values.end(), bank.*array + first(), bank.*array + first() + (r.end - r.start));
    }

    void restore (SpringBank& bank) const
    {
        // This walk has to follow the constructor's order of arrays. Nothing here records which
        // bank was saved, so the caller must pair each copy with its own bank.
        auto from = values.begin();
        for (float* SpringBank::*array : writtenByKernels)
        {
            std::copy (from, from + (range.end - range.start), bank.*array + first());
            from += range.end - range.start;
        }
    }

private:
    int first() const { return range.spring * kMaxModesPerSpring + range.start; }

    Range range;
    std::vector<float> values;
};

// Within 1e-5 of the reference, relative to scale.
void expectClose (float actual, float reference, float scale, const std::string& what)
{
    // An amplitude of 2 allows an error of 2e-5, and a scale of 0 leaves only the 1e-30. A NaN on
    // either side makes the comparison false, so it is reported as a failure.
    EXPECT_LE (std::fabs (actual - reference), 1.0e-5f * scale + 1.0e-30f) << what << ": " << actual << " vs " << reference;
}

// Runs its tests once per instruction set. The bank called reference works with the scalar kernels
// and tested with those of the parameter; both load the same model and go through the same calls,
// so a difference beyond rounding points to the kernels.
class KernelsMatchReference : public testing::TestWithParam<KernelIsa>
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so instructions the processor
        // lacks are not executed.
        if (! isKernelIsaSupported (GetParam()))
            GTEST_SKIP() << "instruction set not available on this processor";
        const auto model = test::makeModel ({ { lowModes, 10, 20 }, { allModes, 520, 660 } });
        for (SpringBank* bank : { &reference, &tested })
        {
            bank->allocate (48000.0);
            bank->loadModel (*model, BankControls {});
        }
        reference.kernels = &modeKernels (KernelIsa::scalar);
        tested.kernels = &modeKernels (GetParam());
    }

    void prepare (std::uint32_t seed)
    {
        scramble (reference, seed);
        scramble (tested, seed);
    }

    // Every array a kernel writes, each against its natural scale.
    void expectSameModes (const Range& r, const float refOut[4], const float testOut[4], const std::string& label)
    {
        // An output is the sum over the range's modes and may nearly cancel. Its error is
        // therefore held against the sum of what the modes could contribute, not against its own
        // value.
        float outScale = 0.0f;
        for (int n = r.start; n < r.end; ++n)
        {
            const int i = r.spring * kMaxModesPerSpring + n;
            const std::string at = label + " mode " + std::to_string (n);
            const float w = reference.omega[i];
            const float v = reference.shiftedVelocity[i], q = reference.displacement[i];
            // While a mode turns, v and omega q trade places and either may pass through zero.
            // Their sum does not vanish while the mode rings, so it serves as the scale for both.
            const float amplitude = std::fabs (v) + w * std::fabs (q);
            outScale += std::fabs (reference.pickupGain[i]) * amplitude;

            expectClose (tested.shiftedVelocity[i], v, amplitude, at + " v");
            expectClose (tested.displacement[i], q, amplitude / w, at + " q");
            expectClose (tested.omega[i], w, w, at + " omega");
            // The step is a small difference between frequencies, so its rounding error is in
            // proportion to the frequency and not to the step.
            expectClose (tested.omegaStep[i], reference.omegaStep[i], w, at + " omegaStep");
            expectClose (tested.nextCos[i], reference.nextCos[i], 1.0f, at + " nextCos");
            expectClose (tested.nextSin[i], reference.nextSin[i], 1.0f, at + " nextSin");
            expectClose (tested.sigma[i], reference.sigma[i], reference.sigma[i], at + " sigma");
            expectClose (tested.decayPerSample[i], reference.decayPerSample[i], 1.0f, at + " g");
            expectClose (tested.driveGain[i], reference.driveGain[i], std::fabs (reference.driveGain[i]), at + " drive");
            expectClose (tested.pickupGain[i], reference.pickupGain[i], std::fabs (reference.pickupGain[i]), at + " pickup");
        }
        for (int j = 0; j < 4; ++j)
            expectClose (testOut[j], refOut[j], outScale, label + " out[" + std::to_string (j) + "]");
    }

    SpringBank reference, tested;
};

TEST_P (KernelsMatchReference, EveryFullVariantOnEveryRemainder)
{
    const ModeKernelFamily ModeKernelSet::*families[] = { &ModeKernelSet::refresh, &ModeKernelSet::changed,
                                                          &ModeKernelSet::transition };
    const char* familyNames[] = { "refresh", "changed", "transition" };

    std::mt19937 random (7);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    // The 8 ranges of spring 0 give 24 cases each and the 10 of spring 1 give 12, so seeds 1 to
    // 312 are used, each for all the ways to come by the series.
    std::uint32_t seed = 1;
    for (const Range& r : ranges)
        for (int f = 0; f < 3; ++f)
            for (int picked = 0; picked < (r.spring == 0 ? 2 : 1); ++picked) // only spring 0 is picked
                for (int kicked = 0; kicked < 2; ++kicked)
                    for (int primed = 0; primed < 2; ++primed)
                    {
                        prepare (seed++);
                        const BankControls c = randomControls (random);
                        // The fraction runs from 0.05 to 1: a draw of -1 gives 0.05, 0 gives 0.525
                        // and 1 gives 1, the end of a transition.
                        const double fraction = 0.05 + 0.95 * (0.5 + 0.5 * u (random));
                        float input[4], pick[4], kick[4];
                        for (int j = 0; j < 4; ++j)
                        {
                            input[j] = u (random);
                            pick[j] = u (random);
                            kick[j] = u (random);
                        }
                        // Both banks are stepped through this one call with the same controls,
                        // fraction and excitation, which leaves the bank's own kernel set as the
                        // difference.
                        const auto run = [&] (SpringBank& bank, SeriesUse series, float out[4])
                        {
                            (bank.kernels->*families[f]).variants[picked][kicked][primed][static_cast<int> (series)] (bank, r.spring, r.start, r.end, c, fraction, input, pick, kick, out);
                        };

                        // Each way to come by the series, from the same state.
                        const SavedModes referenceStart (reference, r), testedStart (tested, r);
                        for (int use = 0; use < seriesUses; ++use)
                        {
                            const auto series = static_cast<SeriesUse> (use);
                            float refOut[4], testOut[4];
                            // The twist is drawn anew for each case, so a series left by an
                            // earlier case would belong to another curvature. The outputs of these
                            // two runs are overwritten below.
                            if (series == SeriesUse::held)
                            {
                                // Each bank keeps the series at this curvature with its own kernels first.
                                run (reference, SeriesUse::kept, refOut);
                                run (tested, SeriesUse::kept, testOut);
                            }
                            // The previous use, and the kept run above, have moved the modes on.
                            // Both banks return to their state after prepare, while the series
                            // just kept stays in place for the held run.
                            referenceStart.restore (reference);
                            testedStart.restore (tested);
                            run (reference, series, refOut);
                            run (tested, series, testOut);

                            const char* useNames[] = { "", " kept", " held" };
                            // A label reads, for example, "changed picked primed kept [1, 19)".
                            // The use names are indexed by the value of SeriesUse and must stay in
                            // its order.
                            const std::string label = std::string (familyNames[f]) + (picked ? " picked" : "") + (kicked ? " kicked" : "")
                                                      + (primed ? " primed" : "") + useNames[use] + " ["
                                                      + std::to_string (r.start) + ", " + std::to_string (r.end) + ")";
                            expectSameModes (r, refOut, testOut, label);
                        }
                    }
}

TEST_P (KernelsMatchReference, FrozenKernelsOnEveryRemainder)
{
    std::mt19937 random (11);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    std::uint32_t seed = 100;
    for (const Range& r : ranges)
        for (const bool picked : { false, r.spring == 0 })
        {
            // On spring 0 the pair of flags gives the plain and then the picked kernel. On spring
            // 1 both are false, so the plain kernel runs twice, with different seeds and
            // excitation.
            prepare (seed++);
            float input[4], pick[4], kick[4];
            for (int j = 0; j < 4; ++j)
            {
                input[j] = u (random);
                pick[j] = u (random);
                kick[j] = u (random);
            }
            // The frozen kernels come with and without the pick but take a kick in both forms, so
            // a caller without a kick has to pass zeros.
            const auto run = [&] (SpringBank& bank, float out[4])
            {
                (picked ? bank.kernels->frozenPicked : bank.kernels->frozen) (bank, r.spring, r.start, r.end, input, pick, kick, out);
            };
            float refOut[4], testOut[4];
            run (reference, refOut);
            run (tested, testOut);
            expectSameModes (r, refOut, testOut, std::string (picked ? "frozen picked" : "frozen") + " [" + std::to_string (r.start)
                                                      + ", " + std::to_string (r.end) + ")");
        }
}

// The instantiation lists the wide sets for every platform and leaves it to SetUp to skip those
// that are not available.
INSTANTIATE_TEST_SUITE_P (Wide, KernelsMatchReference, testing::Values (KernelIsa::sse2, KernelIsa::avx2, KernelIsa::neon),
                          [] (const testing::TestParamInfo<KernelIsa>& info) {
                              // The name becomes the last part of the test's name and must be
                              // unique within the suite. A further instruction set needs its own
                              // case here, or it would also be called Neon.
                              return info.param == KernelIsa::sse2 ? "Sse2" : info.param == KernelIsa::avx2 ? "Avx2" : "Neon";
                          });

// The three ways to come by the series compute, on every instruction set, exactly the same: a
// held series gives the bits of a fresh one, and only the kept variant writes the series.
TEST (ModeKernels, EverySeriesUseGivesTheSameBits)
{
    const auto model = test::makeModel ({ { lowModes, 10, 20 }, { allModes, 520, 660 } });
    const ModeKernelFamily ModeKernelSet::*families[] = { &ModeKernelSet::refresh, &ModeKernelSet::changed,
                                                          &ModeKernelSet::transition };
    // A marker for the fresh bank's series: if it is still there after the run, the kernel has not
    // written to that array.
    constexpr float untouched = 7.0f;
    const auto fresh = static_cast<int> (SeriesUse::fresh), kept = static_cast<int> (SeriesUse::kept),
               held = static_cast<int> (SeriesUse::held);
    std::mt19937 random (5);
    std::uniform_real_distribution<float> u (-1.0f, 1.0f);
    std::uint32_t seed = 500;
    for (const KernelIsa isa : { KernelIsa::scalar, KernelIsa::sse2, KernelIsa::avx2, KernelIsa::neon })
    {
        if (! isKernelIsaSupported (isa))
            continue;
        for (int f = 0; f < 3; ++f)
            for (int variant = 0; variant < 8; ++variant)
            {
                // The three flags are the bits of the variant: 5 is 101 in binary, picked and
                // primed but not kicked.
                const int picked = variant >> 2, kicked = (variant >> 1) & 1, primed = variant & 1;
                const BankControls c = randomControls (random);
                // Elements of a braced list are evaluated from left to right, so the draws fall
                // into place in the same order with any compiler.
                const float input[4] = { u (random), u (random), u (random), u (random) };
                const float pick[4] = { u (random), u (random), u (random), u (random) };
                const float kick[4] = { u (random), u (random), u (random), u (random) };
                float out[4], sums[seriesUses][4] = {};
                // New banks for each variant, one per way to come by the series, so the three
                // start without any trace of the variants before.
                SpringBank banks[seriesUses];
                for (int use = 0; use < seriesUses; ++use)
                {
                    SpringBank& bank = banks[use];
                    bank.allocate (48000.0);
                    bank.loadModel (*model, BankControls {});
                    bank.kernels = &modeKernels (isa);
                    const auto run = [&] (int s, int series)
                    {
                        (bank.kernels->*families[f]).variants[picked && s == 0][kicked][primed][series] (bank, s, 0, bank.states[s].modeCount, c, 0.5, input, pick, kick, out);
                    };
                    // All three banks take this kept run, not just the one that needs its series.
                    // The run also changes the frequencies and decay rates that the next scramble
                    // multiplies, so leaving it out of one bank would give that bank a different
                    // start.
                    scramble (bank, seed);
                    for (int s = 0; s < 2; ++s)
                        run (s, kept);
                    // The same seed again sets the motion and the predicted rotation back to their
                    // first draws. The arrays that scramble does not touch keep what the kept run
                    // wrote, the same in each bank.
                    scramble (bank, seed);
                    for (int s = 0; s < 2; ++s)
                    {
                        // The marker goes in after the kept run, which has just filled this array,
                        // and before the fresh run that must leave it alone.
                        if (use == fresh)
                            std::fill_n (bank.dispersionSq + s * kMaxModesPerSpring, bank.states[s].modeCount, untouched);
                        run (s, use);
                        for (int j = 0; j < 4; ++j)
                            sums[use][j] += out[j];
                    }
                }
                ++seed;

                const std::string label = "isa " + std::to_string (static_cast<int> (isa)) + " family " + std::to_string (f)
                                          + " variant " + std::to_string (variant);
                for (int s = 0; s < 2; ++s)
                {
                    const int count = banks[0].states[s].modeCount;
                    const auto same = [&] (float* SpringBank::*array, int a, int b)
                    {
                        const float* x = banks[a].*array + s * kMaxModesPerSpring;
                        const float* y = banks[b].*array + s * kMaxModesPerSpring;
                        // Comparing bytes is stricter than comparing floats: it tells 0.0 from
                        // -0.0 and accepts a NaN only if its bits agree.
                        return std::memcmp (x, y, sizeof (float) * static_cast<size_t> (count)) == 0;
                    };
                    for (float* SpringBank::*array : writtenByKernels)
                    {
                        EXPECT_TRUE (same (array, fresh, kept)) << label << " spring " << s;
                        EXPECT_TRUE (same (array, fresh, held)) << label << " spring " << s;
                    }
                    // The kept bank has written its series twice and the held bank once, at the
                    // same curvature. Equal bits show that the held run has not altered what it
                    // read.
                    EXPECT_TRUE (same (&SpringBank::dispersionSq, kept, held)) << label << " spring " << s;
                    const float* freshSeries = banks[fresh].dispersionSq + s * kMaxModesPerSpring;
                    EXPECT_EQ (std::count (freshSeries, freshSeries + count, untouched), count) << label << " spring " << s;
                }
                // The sums add both springs in the same order in each bank, so equal outputs give
                // exactly equal sums and no tolerance is needed.
                for (int use : { kept, held })
                    for (int j = 0; j < 4; ++j)
                        EXPECT_EQ (sums[use][j], sums[fresh][j]) << label << " out[" << j << "]";
            }
    }
}

// One mode at rest, one impulse: the first output sample is its pickup times its drive.
TEST (ModeKernels, ImpulseIntoOneModeGivesPickupTimesDrive)
{
    const auto model = test::makeModel ({ { 1, 0, 0 } });
    for (const KernelIsa isa : { KernelIsa::scalar, KernelIsa::sse2, KernelIsa::avx2, KernelIsa::neon })
    {
        SpringBank bank;
        bank.allocate (48000.0);
        bank.loadModel (*model, BankControls {});
        bank.kernels = &modeKernels (isa);
        const float p = bank.pickupGain[0], a = bank.driveGain[0];
        // With a zero product, a kernel that puts out nothing would pass the comparison of the
        // first sample.
        ASSERT_NE (p * a, 0.0f);

        const float impulse[4] = { 1.0f, 0.0f, 0.0f, 0.0f }, zeros[4] = {};
        float frozenOut[4], refreshOut[4];
        stepModesFrozen (bank, 0, 0, 1, impulse, zeros, zeros, frozenOut);
        // The frozen step has left the mode ringing. Without clearing it, the second kernel's
        // output would contain that motion as well as its own impulse.
        bank.clearState();
        stepModesRefresh (bank, false, true, false, SeriesUse::fresh, 0, 0, 1, BankControls {}, 1.0, impulse, zeros, zeros, refreshOut);

        // The impulse adds a to v before the first output is taken, and q is still zero, so the
        // damping term vanishes and p a remains.
        EXPECT_FLOAT_EQ (frozenOut[0], p * a);
        EXPECT_FLOAT_EQ (refreshOut[0], p * a);
        // The following samples are the velocity of the damped oscillator the impulse started.
        const float w = bank.omega[0], sigma = bank.sigma[0], t = bank.samplePeriod;
        // Sample j lies j periods after the impulse, as sample 0 is put out before the mode turns.
        // At 48 kHz sample 1 comes after 20.8 microseconds.
        for (int j = 1; j < 4; ++j)
        {
            const double time = j * static_cast<double> (t);
            // The impulse starts the displacement a / w exp (-sigma t) sin (w t), and this is its
            // derivative. At time 0 it equals a, in agreement with the first sample.
            const double velocity = a * std::exp (-sigma * time) * (std::cos (w * time) - sigma / w * std::sin (w * time));
            EXPECT_NEAR (frozenOut[j], p * velocity, 1.0e-5 * std::fabs (p * a)) << j;
            EXPECT_NEAR (refreshOut[j], p * velocity, 1.0e-5 * std::fabs (p * a)) << j;
        }
    }
}

TEST (ModeKernels, SilentModesStayExactlySilent)
{
    // Thirteen modes leave one over after groups of four and five over after groups of eight, so
    // the silence is also checked on a remainder.
    const auto model = test::makeModel ({ { 13, 4, 8 } });
    SpringBank bank;
    bank.allocate (48000.0);
    bank.loadModel (*model, BankControls {});
    const float zeros[4] = {};
    // These settings differ from the ones the model was loaded with, so the decay and the
    // frequency change while the modes rest. Such a change must not put any motion into them.
    BankControls c;
    c.decay = 2.0;
    c.tension = 0.01;
    float out[4];
    for (int frame = 0; frame < 4; ++frame)
    {
        stepModesChanged (bank, true, frame == 0, true, SeriesUse::fresh, 0, 0, 13, c, 1.0, zeros, zeros, zeros, out);
        for (const float x : out)
            EXPECT_EQ (x, 0.0f);
        // Each frame follows the full kernel with a frozen one, so the two take turns on the same
        // state for 4 x 8 = 32 samples.
        stepModesFrozen (bank, 0, 0, 13, zeros, zeros, zeros, out);
        for (const float x : out)
            EXPECT_EQ (x, 0.0f);
    }
    // The outputs alone could hide a motion that cancels between modes, so the state of each mode
    // is checked too. The comparison also accepts -0.0, which equals 0.0.
    for (int n = 0; n < 13; ++n)
    {
        EXPECT_EQ (bank.displacement[n], 0.0f);
        EXPECT_EQ (bank.shiftedVelocity[n], 0.0f);
    }
}

} // namespace
} // namespace tidewinder
