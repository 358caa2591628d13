/*
 * Checks the spring bank's arithmetic, mostly by reading its public arrays after a call. The calls
 * have an order: allocate sets the sample rate and clears the springs, loadModel copies a packed
 * model into per-spring slots, and the pick, immersion and coefficient updates then work on what
 * was loaded. Expected values are worked out again from closed formulas in double precision, so
 * many comparisons carry a tolerance; exact equality marks values that must be copied, held or
 * reset without any rounding.
 */
#include "engine/spring_bank.h"

#include "engine/bank_controls.h"

#include "bank_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tidewinder
{
namespace
{

constexpr double pi = 3.14159265358979323846;

// The length is 25 ms in whole groups of four samples: 44100 * 0.025 = 1102.5 gives 1104, and 100
// * 0.025 = 2.5 gives 4. One bank takes all the cases in turn, so the 0.0 that follows 100.0 also
// shows that an unusable rate falls back to 48 kHz and does not keep the previous rate.
TEST (SpringBank, TransitionLengthFollowsTheSampleRate)
{
    struct Case
    {
        double sampleRate;
        double expectedRate;
        int expectedLength;
    };
    const Case cases[] = { { 48000.0, 48000.0, 1200 }, { 44100.0, 44100.0, 1104 }, { 96000.0, 96000.0, 2400 },
                           { 100.0, 100.0, 4 },        { 0.0, 48000.0, 1200 },      { -1.0, 48000.0, 1200 },
                           { std::nan (""), 48000.0, 1200 } };
    SpringBank bank;
    for (const Case& c : cases)
    {
        bank.allocate (c.sampleRate);
        EXPECT_EQ (bank.sampleRate, c.expectedRate) << c.sampleRate;
        EXPECT_EQ (bank.samplePeriod, static_cast<float> (1.0 / c.expectedRate)) << c.sampleRate;
        EXPECT_EQ (bank.transitionLength, c.expectedLength) << c.sampleRate;
    }
}

TEST (SpringBank, AllocateResetsTheSpringsButKeepsTheirControls)
{
    SpringBank bank;
    bank.allocate (48000.0);
    BankControls c;
    c.decay = 3.0;
    bank.loadModel (*test::makeModel ({ { 8, 0, 0 } }, 5), c);
    bank.displacement[3] = 1.0f;

    bank.allocate (44100.0);
    // The eight modes loaded above are gone and the geometry is back at its default of a 2.5 mm
    // coil radius, although the serial of that model stays.
    EXPECT_EQ (bank.states[0].modeCount, 0);
    EXPECT_EQ (bank.states[0].geometry.coilRadius, 0.0025);
    EXPECT_EQ (bank.displacement[3], 0.0f);
    EXPECT_EQ (bank.appliedControls.decay, 3.0);
    EXPECT_EQ (bank.loadedSerial, 5);
    // Slot n serves mode n + 1, so the table starts at 1 / (2 pi) and never divides by zero.
    EXPECT_FLOAT_EQ (bank.invTwoPiN[0], static_cast<float> (1.0 / (2.0 * pi)));
    EXPECT_FLOAT_EQ (bank.invTwoPiN[3071], static_cast<float> (1.0 / (2.0 * pi * 3072.0)));
}

// SetUp allocates the bank but leaves the model unloaded, so that a test can edit the model before
// it calls loadModel. The triples are mode count, window start and window end of three springs.
// The model packs its modes back to back, so the springs start at indices 0, 30 and 50.
class LoadedBank : public testing::Test
{
protected:
    void SetUp() override
    {
        bank.allocate (48000.0);
        model = test::makeModel ({ { 30, 12, 18 }, { 20, 0, 0 }, { 25, 3, 7 } }, 9);
    }

    SpringBank bank;
    std::unique_ptr<SpringModel> model;
};

TEST_F (LoadedBank, LoadingPutsTheModelInPlaceSilentAndFrozen)
{
    model->belowFloor[4] = 1;
    bank.loadModel (*model, BankControls {});

    EXPECT_EQ (bank.loadedSerial, 9);
    const int counts[] = { 30, 20, 25, 0 };
    for (int s = 0; s < 4; ++s)
    {
        const BankSpringState& st = bank.states[s];
        EXPECT_EQ (st.modeCount, counts[s]);
        // The current and the new mode count must agree: a full load leaves nothing to glide
        // towards.
        EXPECT_EQ (st.newModeCount, counts[s]);
        EXPECT_FALSE (st.inTransition);
        EXPECT_EQ (st.outerCountdown + st.windowCountdown, 0);
    }
    EXPECT_EQ (bank.states[0].windowStart, 12);
    EXPECT_EQ (bank.states[0].windowEnd, 18);
    EXPECT_EQ (bank.states[1].windowEnd, 0);

    // The spring the model lacks keeps the default geometry and gives nothing.
    EXPECT_EQ (bank.states[3].geometry.wireRadius, 0.0002);
    EXPECT_EQ (bank.states[3].wireLength, 1.0);
    EXPECT_EQ (bank.states[3].barSpeedSq, 0.0f);
    float out[4][4];
    const float input[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    // The input is nonzero, so the zeros in row 3 come from the missing spring and not from a
    // silent drive.
    bank.stepFrame (input, nullptr, nullptr, BankControls {}, out);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ (out[3][j], 0.0f);

    // A mode below the energy floor never sounds.
    EXPECT_EQ (bank.audible[4], 0.0f);
    EXPECT_EQ (bank.driveGain[4], 0.0f);
    EXPECT_EQ (bank.pickupGain[4], 0.0f);
    EXPECT_EQ (bank.decayPerSample[4], 0.0f);

    // Mode 0 of spring 2 comes from the model's index 50, with the spring's shape norms.
    const int i = 2 * kMaxModesPerSpring;
    // 50 is the 30 modes of spring 0 plus the 20 of spring 1. The bank gives each spring a fixed
    // stride instead, so i does not depend on the other springs' mode counts.
    EXPECT_EQ (bank.driveGain[i], model->drive[50]);
    EXPECT_EQ (bank.pickupGain[i], model->pickup[50]);
    // The norm is multiplied in once at load time. Exact equality holds whichever factor comes
    // first, since a float product does not depend on the order of its two operands.
    EXPECT_EQ (bank.pickShape[i], model->headers[2].shapeANorm * model->shapeA[50]);
    EXPECT_EQ (bank.kickShape[i], model->shapeB[50] * model->headers[2].shapeBNorm);
    EXPECT_EQ (bank.decayShape[i], model->t60Shape[50]);
}

TEST_F (LoadedBank, CoefficientsFollowTheExactDispersion)
{
    BankControls c;
    c.tension = 0.03;
    c.decay = 2.5;
    c.decayMul[0] = 1.5;
    bank.loadModel (*model, c);

    const BankSpringState& st = bank.states[0];
    // First mode, one in between and last mode, all outside the window of modes 12 to 17.
    for (int n : { 0, 7, 29 })
    {
        const double k = pi * (n + 1) / st.wireLength;
        const double kappaSq = st.curvatureSq, d = kappaSq - k * k;
        const double e = d * d * st.bendingSpeedSq + (kappaSq + k * k) * st.barSpeedSq;
        const double p = k * k * st.bendingBarSq * d * d;
        // The squared frequency is the smaller root of x * x - e * x + p = 0. Written as 2p / (e +
        // sqrt (e * e - 4p)) it avoids subtracting two nearly equal numbers, which would lose the
        // low modes' digits. Detuning and the tension factor 1 + 0.03 scale the root afterwards.
        const double omega0 = std::sqrt (2.0 * p / (std::sqrt (e * e - 4.0 * p) + e)) * bank.detuneRatio[n] * 1.03;
        const double t60 = std::max (2.5 * 1.5 * bank.decayShape[n], 0.08);
        // A T60 is the time to fall by a factor of 1000, hence ln(1000) / T60; the wire's own loss
        // adds to that rate.
        const double sigma = std::log (1000.0) / t60 + bank.thermoelastic[n];
        EXPECT_NEAR (bank.omega0From[n], omega0, 1.0e-5 * omega0) << n;
        EXPECT_NEAR (bank.sigma[n], sigma, 1.0e-5 * sigma) << n;
        EXPECT_NEAR (bank.decayPerSample[n], std::exp (-sigma / 48000.0), 1.0e-6) << n;
        EXPECT_NEAR (bank.omega[n], std::sqrt (omega0 * omega0 - sigma * sigma), 1.0e-5 * omega0) << n;

        const double w = bank.omega[n], g = bank.decayPerSample[n], t = bank.samplePeriod;
        EXPECT_NEAR (bank.rotCos[n], g * std::cos (w * t), 1.0e-6) << n;
        // These two entries convert between displacement and velocity and so scale with 1 / w and
        // w. Their tolerances scale the same way, or the check would be far too loose at one end
        // of the spectrum and too strict at the other.
        EXPECT_NEAR (bank.rotSinOverOmega[n], g * std::sin (w * t) / w, 1.0e-6 / w) << n;
        EXPECT_NEAR (bank.rotSinTimesOmega[n], -g * w * std::sin (w * t), 1.0e-6 * w) << n;
        EXPECT_FLOAT_EQ (bank.pickupSigma[n], -bank.pickupGain[n] * bank.sigma[n]) << n;
    }
}

TEST_F (LoadedBank, AModeDampedPastCriticalRunsAtTwoHertz)
{
    model->t60Shape[0] = 1.0e-6f;    // T60 raised to 0.08 s
    model->thermoelastic[0] = 100.0f; // sigma above mode 1's frequency
    bank.loadModel (*model, BankControls {});
    // Guards the premise: only with omega0 below sigma is omega0^2 - sigma^2 negative, where a
    // plain square root would give NaN.
    ASSERT_LT (bank.omega0From[0], bank.sigma[0]);
    // The squared frequency is held at (2 pi * 2)^2 = 157.91367, while sigma keeps its full value
    // of 86.35 + 100.
    EXPECT_FLOAT_EQ (bank.omega[0], std::sqrt (157.91367f));
    EXPECT_FLOAT_EQ (bank.sigma[0], 6.9077554f / 0.08f + 100.0f);
}

TEST_F (LoadedBank, TwistMovesEveryModeButTheNearCurvatureOnes)
{
    bank.loadModel (*model, BankControls {});
    EXPECT_EQ (bank.twistedCurvatureSquared (0, 0.0), bank.states[0].curvatureSq);
    float untwisted[30];
    for (int n = 0; n < 30; ++n)
        untwisted[n] = bank.omega[n];

    // Writes the control directly and recomputes spring 0 alone, so twist is the sole difference
    // from the stored frequencies.
    bank.appliedControls.twist = 0.05;
    bank.recomputeSpringCoefficients (0);
    EXPECT_GT (bank.twistedCurvatureSquared (0, 0.05), bank.states[0].curvatureSq); // a tighter coil
    for (int n = 0; n < 30; ++n)
    {
        // The window is half open, 12 to 17 here. Its modes must keep their untwisted frequency to
        // the last bit.
        if (n >= 12 && n < 18)
            EXPECT_EQ (bank.omega[n], untwisted[n]) << n;
        else
            EXPECT_NE (bank.omega[n], untwisted[n]) << n;
    }
}

TEST_F (LoadedBank, PickAtTheMiddleLeavesEvenModesUnweighted)
{
    bank.loadModel (*model, BankControls {});
    bank.setExcitationPosition (0.5, 0.0);
    // Slot n holds sin ((n + 1) pi / 2), so the even modes sit at the odd slots.
    const float expected[] = { 1.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f };
    for (int n = 0; n < 6; ++n)
        EXPECT_NEAR (bank.pickSin[n], expected[n], 1.0e-6f) << n;

    bank.updatePickWeights();
    for (int j = 0; j < 4; ++j)
    {
        EXPECT_NEAR (bank.pickWeights[pickWeightIndex (1, j)], 0.0f, 1.0e-6f);
        // Mode 3 has sine -1 at the middle, so its weight is the pick shape with the sign turned.
        // With no movement all four samples of the frame share it.
        EXPECT_FLOAT_EQ (bank.pickWeights[pickWeightIndex (2, j)], -bank.pickShape[2]);
    }
}

TEST_F (LoadedBank, AMovingPickAdvancesItsTablesByOneFramePerUpdate)
{
    bank.loadModel (*model, BankControls {});
    const double p = 0.3, d = 0.0007;
    bank.setExcitationPosition (p, d);
    bank.pickMoving = true;
    bank.updatePickWeights();
    // Within one update, sample j sees the pick at p + j * d.
    for (int j = 0; j < 4; ++j)
        EXPECT_NEAR (bank.pickWeights[pickWeightIndex (5, j)], bank.pickShape[5] * std::sin (6 * pi * (p + j * d)), 1.0e-6);
    // With the call above this makes four updates of four samples, so the tables must stand at p +
    // 16 * d = 0.3112.
    for (int call = 1; call < 4; ++call)
        bank.updatePickWeights();
    for (int n = 0; n < 30; ++n)
        EXPECT_NEAR (bank.pickSin[n], std::sin ((n + 1) * pi * (p + 16 * d)), 2.0e-6) << n;
}

TEST_F (LoadedBank, ImmersionProfileIsTheSubmergedShareOfEachMode)
{
    bank.loadModel (*model, BankControls {});
    // The share is the integral of 2 sin^2 (n pi x) from 0 to the level, which is level - sin (2
    // pi n level) / (2 pi n). The sine term vanishes at 1 and at 0.5, leaving the level itself for
    // every mode.
    bank.computeImmersionProfile (0, 1.0, 30);
    for (int n = 0; n < 30; ++n)
        EXPECT_NEAR (bank.immersionProfile[n], 1.0f, 3.0e-7f) << n;

    bank.computeImmersionProfile (0, 0.5, 30);
    for (int n = 0; n < 30; ++n)
        EXPECT_NEAR (bank.immersionProfile[n], 0.5f, 1.0e-6f) << n;

    // Here the modes differ: mode 1 moves little near the end of the spring, so it gets 0.3 -
    // 0.1514 = 0.1486 and not 0.3.
    bank.computeImmersionProfile (0, 0.3, 30);
    for (int n = 0; n < 30; ++n)
        EXPECT_NEAR (bank.immersionProfile[n], 0.3 - std::sin (2.0 * pi * (n + 1) * 0.3) / (2.0 * pi * (n + 1)), 1.0e-6) << n;

    // Zero, negative and NaN levels all count as dry, and must overwrite the profile left by the
    // level before.
    for (const double dry : { 0.0, -0.5, std::nan ("") })
    {
        bank.computeImmersionProfile (0, dry, 30);
        for (int n = 0; n < 30; ++n)
            EXPECT_EQ (bank.immersionProfile[n], 0.0f) << n;
    }
}

// The water factors come from a refined hardware estimate eight modes at a time: they must agree
// with the exact root to single precision, and a level above 1 counts as 1.
TEST_F (LoadedBank, WaterFactorsAgreeWithTheExactRoot)
{
    bank.loadModel (*model, BankControls {});
    for (const double level : { 0.35, 1.7 })
    {
        bank.applyImmersion (0, level);
        // Thirty modes make three groups of eight and a remainder of six, so the partial last
        // group is checked too.
        for (int n = 0; n < 30; ++n)
        {
            const double exact = 1.0 / std::sqrt (bank.waterLoading[n] * bank.immersionProfile[n] + 1.0);
            EXPECT_NEAR (bank.waterFactor[n], exact, 1.0e-6 * exact) << level << " " << n;
        }
    }
    // The last level applied was 1.7, so a full profile here shows the limit at 1.
    EXPECT_NEAR (bank.immersionProfile[7], 1.0f, 3.0e-7f);
    // Out of the water the factor must be exactly 1, with no rounding left from the estimate.
    bank.applyImmersion (0, 0.0);
    for (int n = 0; n < 30; ++n)
        EXPECT_EQ (bank.waterFactor[n], 1.0f);
}

TEST_F (LoadedBank, ClearStateSilencesButKeepsTheGlide)
{
    bank.loadModel (*model, BankControls {});
    for (int n = 0; n < 30; ++n)
        bank.displacement[n] = bank.shiftedVelocity[n] = 0.5f;
    bank.applyModelIncrementally (*test::makeModel ({ { 34, 12, 18 }, { 20, 0, 0 }, { 25, 3, 7 } }, 10));
    // Read after the new model is applied, so the comparison below shows what clearState alone
    // does.
    const float rotation = bank.rotCos[3];

    bank.clearState();
    EXPECT_TRUE (bank.states[0].inTransition);
    EXPECT_EQ (bank.states[0].modeCount, 34);
    EXPECT_EQ (bank.states[0].outerCountdown, 2);
    EXPECT_EQ (bank.rotCos[3], rotation);
    // Runs to 34 to take in the four modes that the new model adds.
    for (int n = 0; n < 34; ++n)
    {
        EXPECT_EQ (bank.displacement[n], 0.0f);
        EXPECT_EQ (bank.shiftedVelocity[n], 0.0f);
    }
}

} // namespace
} // namespace tidewinder
