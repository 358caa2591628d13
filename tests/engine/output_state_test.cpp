/*
 * Checks the output stage apart from the engine, in two layers. The free functions that turn
 * parameters into gains and pan positions are run over small tables of cases. The stage itself is
 * driven through a fixture that writes four springs by four samples by hand, renders one frame and
 * reads left and right back. Fields of the stage, such as gains, countdowns and filter
 * coefficients, are set or read directly, so a test can start from a chosen state without gliding
 * there. A test that changes the sample rate has to prepare the stage again before it sets the
 * tone.
 */
#include "engine/output_state.h"

#include "engine/bands.h"
#include "engine/decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tidewinder
{
namespace
{

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// The expected gains show the range: -80 dB gives 0.001, which is the gain of -60 dB, and 30 dB
// gives 10^1.2, the gain of 24 dB. NaN and minus infinity give unity rather than an end of the
// range, and so does a level as close to zero as 0.00005 dB.
TEST (DecibelsToGain, HoldsItsRangeAndPassesUnityExactly)
{
    struct Case { float dB; double gain; };
    for (const Case c : { Case { 0.00005f, 1.0 }, Case { 0.0f, 1.0 }, Case { -80.0f, 0.001 },
                          Case { 30.0f, std::pow (10.0, 1.2) }, Case { nan, 1.0 }, Case { -inf, 1.0 },
                          Case { -6.0f, std::pow (10.0, -0.3) } })
    {
        SCOPED_TRACE (c.dB);
        // Unity is compared exactly, since a gain of 1 must leave samples untouched. Other gains
        // get a tolerance relative to their size, about 1.6e-5 at 10^1.2.
        if (c.gain == 1.0)
            EXPECT_EQ (decibelsToGain (c.dB), 1.0f);
        else
            EXPECT_NEAR (decibelsToGain (c.dB), c.gain, c.gain * 1e-6);
    }
}

// The gain jumps at the bottom: -59 dB still gives 10^-2.95, about 0.0011, while -60 dB and below
// give zero. Above 6 dB it stays at 10^0.3, about 2. Minus infinity means silence here, unlike in
// decibelsToGain, and NaN means unity.
TEST (SpringGain, LevelIsSilentAtMinus60AndHeldAt6dB)
{
    struct Case { float level; double gain; };
    for (const Case c : { Case { -60.0f, 0.0 }, Case { -75.0f, 0.0 }, Case { -inf, 0.0 },
                          Case { -59.0f, std::pow (10.0, -59.0 / 20.0) }, Case { 0.0f, 1.0 },
                          Case { 6.0f, std::pow (10.0, 0.3) }, Case { 12.0f, std::pow (10.0, 0.3) },
                          Case { inf, std::pow (10.0, 0.3) }, Case { nan, 1.0 } })
    {
        SCOPED_TRACE (c.level);
        EngineParams params;
        params.level[1] = c.level;
        EXPECT_NEAR (springGainFor (params, 1), c.gain, 1e-6);
        // Spring 0 keeps its default level, so a gain other than 1 would mean that the level of
        // spring 1 had leaked into it.
        EXPECT_EQ (springGainFor (params, 0), 1.0f);
    }
}

TEST (SpringGain, SoloOverridesMute)
{
    EngineParams params;
    params.solo[1] = true;
    params.mute[1] = true;
    params.mute[2] = true;
    // Spring 1 is both soloed and muted and still sounds. Springs 0 and 3 are not muted, yet they
    // fall silent because another spring is soloed.
    for (int spring = 0; spring < 4; ++spring)
        EXPECT_EQ (springGainFor (params, spring), spring == 1 ? 1.0f : 0.0f) << spring;
    // One audible spring out of three running ones gives a third.
    EXPECT_FLOAT_EQ (audibleFractionFor (params, 3), 1.0f / 3.0f);

    // A fresh block drops the solo, so that mute decides again: with spring 0 muted, three of four
    // springs sound, which is 0.75.
    params = EngineParams {};
    params.mute[0] = true;
    EXPECT_FLOAT_EQ (audibleFractionFor (params, 4), 0.75f);
    EXPECT_EQ (audibleFractionFor (EngineParams {}, 2), 1.0f);
}

// A solo counts even on a spring that is not running. With three springs and the solo on the
// fourth, none of the running ones is the soloed one, so the audible fraction is zero.
TEST (SpringGain, SoloBeyondTheRunningCountSilencesEverySpring)
{
    EngineParams params;
    params.solo[3] = true;
    EXPECT_EQ (audibleFractionFor (params, 3), 0.0f);
    for (int spring = 0; spring < 3; ++spring)
        EXPECT_EQ (springGainFor (params, spring), 0.0f);
}

// Positions run from -1 at the left to 1 at the right. The squares of the two gains add up to 2
// wherever a spring sits, so a centred spring has gain 1 on both sides.
TEST (SpringPans, TankModeSpreadsTheSpringsAtConstantPower)
{
    // The row is the spring count less one and the column is the spring. The short rows are padded
    // with zeros that the loops below do not read.
    const float positions[4][4] = {
        { 0.0f }, { -0.3f, 0.3f }, { 0.0f, -0.6f, 0.6f }, { -0.15f, -0.6f, 0.6f, 0.15f } };
    for (int count = 1; count <= 4; ++count)
        for (int spring = 0; spring < count; ++spring)
        {
            SCOPED_TRACE (testing::Message() << count << " springs, spring " << spring);
            float left = 0.0f, right = 0.0f;
            springPanGains (count, spring, left, right, false);
            // For position -0.6 the angle is pi/4 times 0.4, or 18 degrees, which gives 1.345 on
            // the left and 0.437 on the right.
            const double angle = M_PI / 4.0 * (1.0 + positions[count - 1][spring]);
            EXPECT_NEAR (left, std::sqrt (2.0) * std::cos (angle), 1e-6);
            EXPECT_NEAR (right, std::sqrt (2.0) * std::sin (angle), 1e-6);
            EXPECT_NEAR (left * left + right * right, 2.0f, 1e-5f);
        }

    float left = 0.0f, right = 0.0f;
    springPanGains (1, 0, left, right, false);
    EXPECT_FLOAT_EQ (left, 1.0f);
    EXPECT_FLOAT_EQ (right, 1.0f);
    springPanGains (9, -2, left, right, false); // counts and springs are clamped
    // A count of 9 becomes 4 and spring -2 becomes 0, whose position of -0.15 makes the factor 1 -
    // 0.15 = 0.85.
    EXPECT_NEAR (left, std::sqrt (2.0) * std::cos (M_PI / 4.0 * 0.85), 1e-6);
}

// Reads the positions back from the gains of both modes, so the check holds whichever places the
// tank layout uses. A spring at -0.6 in tank mode must come out at -0.18 in bands mode.
TEST (SpringPans, BandsModeCentresTheLowestBandAndNarrowsTheRest)
{
    for (int spring = 0; spring < 4; ++spring)
    {
        SCOPED_TRACE (spring);
        float tankLeft = 0.0f, tankRight = 0.0f, left = 0.0f, right = 0.0f;
        springPanGains (4, spring, tankLeft, tankRight, false);
        springPanGains (4, spring, left, right, true);
        // Pan position from the gains: left = sqrt 2 cos(pi/4 (1 + p)).
        const double tankPosition = std::atan2 (tankRight, tankLeft) * 4.0 / M_PI - 1.0;
        const double position = std::atan2 (right, left) * 4.0 / M_PI - 1.0;
        // The spring in band 0 is centred outright, wherever tank mode puts it; the others keep
        // their side and move in to 0.3 of their distance.
        if (bandOfSpring (4, spring) == 0)
            EXPECT_NEAR (position, 0.0, 1e-6);
        else
            EXPECT_NEAR (position, 0.3 * tankPosition, 1e-6);
    }
}

// A prepared output stage at 48 kHz with the default tone and no splash or hiss.
struct OutputStageTest : testing::Test
{
    OutputState stage;
    // One row per spring, four samples each. The array is writable because render clears the
    // springs in a frame it rejects.
    float springs[4][4] {};
    const float silence[4] {};
    float left[4] {}, right[4] {};

    void SetUp() override { prepareAt (48000.0); }

    // Also called by tests that need another sample rate. The pans are written straight in for
    // four springs, so that no glide toward them blurs the first frames.
    void prepareAt (double fs)
    {
        stage.prepare (fs);
        stage.restart();
        for (int spring = 0; spring < 4; ++spring)
            springPanGains (4, spring, stage.panLeft[spring], stage.panRight[spring], false);
    }

    void fill (float value)
    {
        for (auto& spring : springs)
            for (auto& x : spring)
                x = value;
    }

    // A null input stands for silence. The result is false when the stage finds a runaway spring
    // and silences the frame.
    bool frame (const float* input = nullptr) { return stage.render (springs, input != nullptr ? input : silence, left, right); }
};

// A rejected frame must do three things at once: zero the springs, reset the filters and the
// limiter, and still put out hiss. The state is first charged with 50 frames of signal, because
// zeros found afterwards would otherwise prove nothing.
TEST_F (OutputStageTest, RunawaySpringSilencesTheFrameAndClearsTheFiltersButHissGoesOn)
{
    stage.hissGain = hissGainFor (100.0);
    fill (0.3f);
    for (int f = 0; f < 50; ++f)
        frame();
    ASSERT_GT (stage.limiterEnvelope, 0.0f);

    fill (0.0f);
    // A single sample in one spring is enough to reject the whole frame.
    springs[2][1] = 20000.0f;
    EXPECT_FALSE (frame());
    EXPECT_EQ (springs[2][1], 0.0f);
    EXPECT_EQ (stage.limiterEnvelope, 0.0f);
    EXPECT_EQ (stage.highPass[0].s1, 0.0f);
    EXPECT_EQ (stage.toneSecond[1].s2, 0.0f);
    for (int j = 0; j < 4; ++j)
    {
        EXPECT_NE (left[j], 0.0f);  // hiss
        EXPECT_NE (right[j], left[j]);
    }

    // The test looks at magnitude, so a large negative value counts too, and NaN has to be caught
    // although it compares false with any bound.
    for (const float bad : { nan, inf, -10001.0f })
    {
        fill (0.1f);
        springs[0][3] = bad;
        EXPECT_FALSE (frame()) << bad;
    }
    // A value of 10000 is still accepted while -10001 is not, so the bound itself belongs to the
    // permitted range.
    fill (10000.0f);
    EXPECT_TRUE (frame());
}

// Throws sudden jumps at the limiter: frame 0 is at 9000, frame 1 at -70 and frame 7 at -7000. The
// levels stay under the runaway bound of 10000, since a silenced frame would pass the check
// without any limiting.
TEST_F (OutputStageTest, LimiterHoldsTheWetSignalWithinOne)
{
    for (int f = 0; f < 400; ++f)
    {
        fill ((f % 3 == 0 ? 9000.0f : -7000.0f) * (f % 7 == 0 ? 1.0f : 0.01f));
        ASSERT_TRUE (frame());
        for (int j = 0; j < 4; ++j)
        {
            ASSERT_LE (std::fabs (left[j]), 1.0f) << f;
            ASSERT_LE (std::fabs (right[j]), 1.0f) << f;
        }
    }
}

TEST_F (OutputStageTest, LimiterEnvelopeNeverDecaysBelowASteadyPeak)
{
    // With the filters passing the sum straight through, a steady level above 1 holds the peak
    // still from sample to sample: a decaying envelope must not let it through.
    for (int channel = 0; channel < 2; ++channel)
        stage.highPass[channel] = stage.toneFirst[channel] = stage.toneSecond[channel] = FloatBiquad {};
    fill (3.0f);
    for (int f = 0; f < 100; ++f)
    {
        frame();
        for (int j = 0; j < 4; ++j)
            ASSERT_LE (std::max (std::fabs (left[j]), std::fabs (right[j])), 1.0f) << f;
    }
    // The louder channel ends at 1 itself, so the limiter takes off no more than it must.
    EXPECT_FLOAT_EQ (std::max (left[3], right[3]), 1.0f);
}

TEST_F (OutputStageTest, ToneCutoffStaysWithin500HzAndBelowNyquist)
{
    // Below 1111 Hz the floor of 500 Hz would lie past 0.45 fs: the cap wins.
    struct Case { double fs, kHz, cutoff; };
    // The cap is 0.45 of the sample rate: 7200 Hz at 16 kHz, where a tone of 20 kHz is cut back
    // and one of 7 kHz passes. A tone of 0.1 kHz is raised to 500 Hz, and NaN lands on the cap.
    for (const Case c : { Case { 16000.0, 20.0, 7200.0 }, Case { 16000.0, 7.0, 7000.0 },
                          Case { 48000.0, 0.1, 500.0 }, Case { 48000.0, std::nan (""), 21600.0 },
                          Case { 800.0, 1.0, 360.0 }, Case { 1000.0, 7.0, 450.0 } })
    {
        SCOPED_TRACE (testing::Message() << c.fs << " Hz, " << c.kHz << " kHz");
        prepareAt (c.fs);
        stage.setToneCutoff (c.kHz);
        FloatBiquad expected[2];
        expected[0].design (lowPassSection (c.cutoff, c.fs, 0.9238795193355246));
        expected[1].design (lowPassSection (c.cutoff, c.fs, 0.3826834512078381));
        for (int channel = 0; channel < 2; ++channel)
        {
            // The coefficients are compared exactly, as both sides go through the same design with
            // the same cutoff. Each channel has its own pair of sections, and both must be set.
            EXPECT_EQ (stage.toneFirst[channel].b0, expected[0].b0);
            EXPECT_EQ (stage.toneFirst[channel].a1, expected[0].a1);
            EXPECT_EQ (stage.toneSecond[channel].a2, expected[1].a2);
        }
    }
}

// The tone is a fourth-order Butterworth low-pass: a sine an octave above the corner comes out 24 dB
// down, 10 log10 (1 + 2^8), or a little more for the design's frequency warping,
// 10 log10 (1 + (tan (2 pi fc / fs) / tan (pi fc / fs))^8); a second-order one would give 12 dB.
// Two octaves below the corner it passes, the 80 Hz high-pass in the same path taking a few
// hundredths of a dB.
TEST_F (OutputStageTest, ToneFallsAtFourthOrderAnOctaveAboveItsCorner)
{
    struct Case { double fs, kHz, frequency, lossDb; };
    // For the first case the tangents are those of 15 and 7.5 degrees. Their ratio of 2.035 to the
    // eighth power is about 295, which gives the 24.70 dB.
    for (const Case c : { Case { 48000.0, 2.0, 4000.0, 24.70 }, Case { 48000.0, 2.0, 500.0, 0.0 },
                          Case { 44100.0, 1.0, 2000.0, 24.28 }, Case { 44100.0, 1.0, 250.0, 0.05 } })
    {
        SCOPED_TRACE (testing::Message() << c.fs << " Hz, tone " << c.kHz << " kHz, " << c.frequency << " Hz");
        prepareAt (c.fs);
        // Centres spring 0 with gain 1, so its level can be compared directly with the left
        // output. The other three rows stay at zero.
        springPanGains (1, 0, stage.panLeft[0], stage.panRight[0], false);
        stage.setToneCutoff (c.kHz);

        // A fifth of a second to settle, then a fifth of a second measured: whole periods either way.
        const int frames = static_cast<int> (c.fs / 20.0);
        double in = 0.0, out = 0.0;
        for (int f = 0; f < 2 * frames; ++f)
        {
            // The sample index 4 f + j carries the phase across frames, since a jump there would
            // add other frequencies. The peak of 0.25 keeps the signal well under 1, where
            // limiting would count as filter loss.
            for (int j = 0; j < 4; ++j)
                springs[0][j] = static_cast<float> (0.25 * std::sin (2.0 * M_PI * c.frequency * (4 * f + j) / c.fs));
            ASSERT_TRUE (frame());
            for (int j = 0; f >= frames && j < 4; ++j)
            {
                in += static_cast<double> (springs[0][j]) * springs[0][j];
                out += static_cast<double> (left[j]) * left[j];
            }
        }
        // The sums are energies, so the ratio takes 10 log10 rather than 20.
        EXPECT_NEAR (10.0 * std::log10 (in / out), c.lossDb, 0.1);
    }
}

// At this rate the corner is 0.4 times 16000, or 6400 Hz, which keeps it below the Nyquist
// frequency of 8000 Hz.
TEST_F (OutputStageTest, SplashHighPassSitsAtTwoFifthsOfTheSampleRateAt16kHz)
{
    prepareAt (16000.0);
    FloatBiquad expected;
    expected.design (butterworthHighPass (6400.0, 16000.0));
    EXPECT_EQ (stage.splashHighPass.b0, expected.b0);
    EXPECT_EQ (stage.splashHighPass.a1, expected.a1);
}

// The springs stay at zero and hiss is off, so what comes out is the splash alone. A 15 kHz sine
// must come through at more than half the splash gain, and a 200 Hz sine at less than a thousandth
// of that.
TEST_F (OutputStageTest, SplashThrowsTheInputsHighsIntoBothChannels)
{
    stage.splashGain = splashGainFor (50.0);
    float input[4];
    double highs = 0.0, lows = 0.0;
    for (int f = 0; f < 2000; ++f)
    {
        for (int j = 0; j < 4; ++j)
            input[j] = static_cast<float> (std::sin (2.0 * M_PI * 15000.0 * (4 * f + j) / 48000.0));
        frame (input);
        EXPECT_EQ (left[0], right[0]);
        if (f > 100)
            highs = std::max (highs, static_cast<double> (std::fabs (left[0])));
    }
    // Clears the ringing of the first sine before the second is measured. The gain is set again
    // after the restart, and the first 101 frames are again left out of the peak.
    stage.restart();
    stage.splashGain = splashGainFor (50.0);
    for (int f = 0; f < 2000; ++f)
    {
        for (int j = 0; j < 4; ++j)
            input[j] = static_cast<float> (std::sin (2.0 * M_PI * 200.0 * (4 * f + j) / 48000.0));
        frame (input);
        if (f > 100)
            lows = std::max (lows, static_cast<double> (std::fabs (left[0])));
    }
    EXPECT_GT (highs, 0.5 * static_cast<double> (splashGainFor (50.0)));
    EXPECT_LT (lows, 1e-3 * highs);

    // A tank whose springs are all silenced takes no splash.
    stage.restart();
    stage.splashGain = splashGainFor (50.0);
    stage.audibleFraction = 0.0f;
    frame (input);
    EXPECT_EQ (left[3], 0.0f);
}

TEST_F (OutputStageTest, ToneGlidesEvery32SamplesAndLandsOnItsTarget)
{
    stage.tone = 7.0;
    const float before = stage.toneFirst[0].b0;
    // A countdown of zero makes the next call take a glide step at once; the step moves the tone
    // and redesigns the filters together.
    stage.toneCountdown = 0;
    stage.advanceTone (12.0);
    EXPECT_EQ (stage.toneCountdown, 32);
    EXPECT_GT (stage.tone, 7.0);
    EXPECT_NE (stage.toneFirst[0].b0, before);

    const double afterFirst = stage.tone;
    // Each call stands for a frame of four samples. Seven calls use up 28 of the 32, so the tone
    // holds still, and the eighth takes the next step.
    for (int f = 0; f < 7; ++f)
        stage.advanceTone (12.0);
    EXPECT_EQ (stage.tone, afterFirst);
    stage.advanceTone (12.0);
    EXPECT_GT (stage.tone, afterFirst);

    for (int f = 0; f < 48000; ++f)
        stage.advanceTone (12.0);
    // Exact equality shows that the glide ends on its target instead of creeping toward it for
    // good.
    EXPECT_EQ (stage.tone, 12.0);
}

// Zero is a special case, since the exponential curves alone would not reach it. Full hiss comes
// to about 0.0035 and half splash to about 0.107.
TEST (OutputGains, HissAndSplashTargetsAreZeroAtZeroAndRiseExponentially)
{
    EXPECT_EQ (hissGainFor (0.0), 0.0f);
    EXPECT_EQ (splashGainFor (0.0), 0.0f);
    EXPECT_NEAR (hissGainFor (100.0), 0.6937 * std::pow (10.0, -2.3), 1e-9);
    EXPECT_NEAR (splashGainFor (50.0), 0.479 * std::pow (10.0, -0.65), 1e-7);

    OutputState stage;
    for (int f = 0; f < 2000; ++f)
    {
        stage.glideHiss (hissGainFor (100.0));
        stage.glideSplash (splashGainFor (100.0));
    }
    // In single precision the last steps round away, so the glides settle within a few ulps.
    EXPECT_NEAR (stage.hissGain, hissGainFor (100.0), 1e-5 * hissGainFor (100.0));
    EXPECT_NEAR (stage.splashGain, splashGainFor (100.0), 1e-5 * splashGainFor (100.0));
    for (int f = 0; f < 2000; ++f)
    {
        stage.glideHiss (0.0f);
        stage.glideSplash (0.0f);
    }
    // Downward the glides must end on zero itself, not merely close to it, so that a control
    // turned off leaves nothing sounding.
    EXPECT_EQ (stage.hissGain, 0.0f);
    EXPECT_EQ (stage.splashGain, 0.0f);
}

} // namespace
} // namespace tidewinder
