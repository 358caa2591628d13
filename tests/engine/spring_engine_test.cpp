/*
 * Drives the whole engine through prepare, setParameters and process, and checks the rendered
 * samples, the display snapshots and, through an inspector, the inner state. It covers unusable
 * rates, null buffers, empty calls and NaN input, and also smoothing, ramps and the delay of the
 * wet path. Several tests compare two renders for exact equality, which relies on an engine giving
 * the same output for the same calls.
 */
#include "engine/spring_engine.h"

#include "engine_inspector.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace tidewinder
{
namespace
{

struct Stereo
{
    std::vector<float> left, right;
};

// Renders everything in one process call. Both outputs take their size from inLeft, so inRight
// must hold at least as many samples.
Stereo render (SpringEngine& engine, const std::vector<float>& inLeft, const std::vector<float>& inRight)
{
    Stereo out { std::vector<float> (inLeft.size()), std::vector<float> (inLeft.size()) };
    engine.process (inLeft.data(), inRight.data(), out.left.data(), out.right.data(), static_cast<int> (inLeft.size()));
    return out;
}

bool allFinite (const std::vector<float>& samples)
{
    for (float x : samples)
        if (! std::isfinite (x))
            return false;
    return true;
}

TEST (SpringEngine, SampleRateConstantsAt48k)
{
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, EngineParams {});
    const SpringEngineInspector inspect { engine };
    // At 48 kHz these are 20 ms, 1.5 ms, 35 ms and 1/60 s.
    EXPECT_EQ (inspect.rampLength(), 960);
    EXPECT_EQ (inspect.kickLength(), 72);
    EXPECT_EQ (inspect.crossfadeLength(), 1680);
    EXPECT_EQ (inspect.snapshotPeriod(), 800);
    EXPECT_EQ (inspect.noiseScale(), 1.0);
}

TEST (SpringEngine, UnusableSampleRatesBehaveAs48k)
{
    const auto input = test::noise (4096);
    SpringEngine reference (test::inlineConfig());
    reference.prepare (48000.0, 512, EngineParams {});
    const Stereo expected = render (reference, input, input);

    // 5 MHz is finite and positive yet still refused, so the usable range has an upper end as
    // well.
    for (double rate : { 0.0, std::numeric_limits<double>::quiet_NaN(), 5.0e6 })
    {
        SpringEngine engine (test::inlineConfig());
        engine.prepare (rate, 512, EngineParams {});
        EXPECT_EQ (engine.getSampleRate(), 48000.0);
        const Stereo out = render (engine, input, input);
        // Exact equality over the whole render shows that no filter or ramp was set up from the
        // rejected rate.
        EXPECT_EQ (out.left, expected.left) << rate;
        EXPECT_EQ (out.right, expected.right) << rate;
    }
}

// Far below any host's rate the fixed corners (the 60 Hz smoothers, the 80 Hz high-pass, the
// tone's 500 Hz floor) would lie past Nyquist, where a filter section is unstable.
TEST (SpringEngine, VeryLowSampleRatesRenderFiniteOutput)
{
    // Fully wet, with hiss up and tone low, so that the filters named above all shape what is
    // checked.
    EngineParams p;
    p.mix = 100.0f;
    p.hiss = 100.0f;
    p.tone = 1.0f;
    // Half of these rates is 50, 400 and 500 Hz: below all three corners, below the tone's floor
    // alone, and exactly on that floor.
    for (const double rate : { 100.0, 800.0, 1000.0 })
    {
        SpringEngine engine (test::inlineConfig());
        engine.prepare (rate, 512, p);
        // Two seconds plus 4000 samples gives a slowly growing instability time to overflow even
        // at the lowest rate: 4200 samples at 100 Hz last 42 s.
        const auto input = test::noise (static_cast<int> (2.0 * rate) + 4000);
        const Stereo out = render (engine, input, input);
        EXPECT_TRUE (allFinite (out.left)) << rate;
        EXPECT_TRUE (allFinite (out.right)) << rate;
    }
}

TEST (SpringEngine, DryMixAtUnityPassesInputBitForBit)
{
    EngineParams p;
    p.mix = 0.0f;
    // Output is in decibels, so 0 is a gain of 1.
    p.output = 0.0f;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (44100.0, 256, p);
    // Different seeds per channel, so swapped or blended channels would show.
    const auto left = test::noise (3000, 0.9f, 11u);
    const auto right = test::noise (3000, 0.9f, 12u);
    const Stereo out = render (engine, left, right);
    // Comparing bytes is stricter than comparing floats, which would accept -0 for 0.
    EXPECT_EQ (0, std::memcmp (out.left.data(), left.data(), left.size() * sizeof (float)));
    EXPECT_EQ (0, std::memcmp (out.right.data(), right.data(), right.size() * sizeof (float)));
}

TEST (SpringEngine, NothingHappensForAnEmptyCallOrANullLeftOutput)
{
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, EngineParams {});
    // The 7.0 marks the outputs, so any write shows.
    std::vector<float> in (64, 0.5f), left (64, 7.0f), right (64, 7.0f);
    engine.process (in.data(), in.data(), left.data(), right.data(), 0);
    engine.process (in.data(), in.data(), left.data(), right.data(), -5);
    // Without a left output the call does nothing, even though a right one is given.
    engine.process (in.data(), in.data(), nullptr, right.data(), 64);
    EXPECT_EQ (left, std::vector<float> (64, 7.0f));
    EXPECT_EQ (right, std::vector<float> (64, 7.0f));
    // Still 0 as after prepare: these calls neither publish a snapshot nor count time towards one.
    EXPECT_EQ (SpringEngineInspector { engine }.snapshotCountdown(), 0);
}

TEST (SpringEngine, MonoOutputHoldsTheMonoMixAndBothPeaksFollowIt)
{
    EngineParams p;
    p.mix = 0.0f;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, p);
    // The mono mix is the mean of the channels: (0.8 + 0.2) / 2 = 0.5.
    const std::vector<float> left (16, 0.8f), right (16, 0.2f);
    std::vector<float> out (16);
    // A null right output selects mono.
    engine.process (left.data(), right.data(), out.data(), nullptr, 16);
    for (float y : out)
        EXPECT_FLOAT_EQ (y, 0.5f);
    DisplaySnapshot snapshot;
    // Sixteen samples are far less than the 800 of a snapshot period, so the first call after
    // prepare must publish at once.
    ASSERT_TRUE (engine.getSnapshotMailbox().take (snapshot));
    EXPECT_FLOAT_EQ (snapshot.outputPeakL, 0.5f);
    EXPECT_FLOAT_EQ (snapshot.outputPeakR, 0.5f);
}

// With nothing played and no hiss, silence in is silence out: no dry signal, no ringing, no splash.
TEST (SpringEngine, NullInputsAreSilence)
{
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, EngineParams {});
    // Filled with ones, so a buffer left unwritten cannot pass for silence.
    std::vector<float> left (512, 1.0f), right (512, 1.0f), mono (512, 1.0f);
    engine.process (nullptr, nullptr, left.data(), right.data(), 512);
    engine.process (nullptr, nullptr, mono.data(), nullptr, 512);
    const std::vector<float> silence (512, 0.0f);
    EXPECT_EQ (left, silence);
    EXPECT_EQ (right, silence);
    EXPECT_EQ (mono, silence);
    DisplaySnapshot snapshot;
    ASSERT_TRUE (engine.getSnapshotMailbox().take (snapshot));
    EXPECT_EQ (snapshot.inputPeak, 0.0f);
    EXPECT_EQ (snapshot.outputPeakL, 0.0f);
    EXPECT_EQ (snapshot.outputPeakR, 0.0f);
}

TEST (SpringEngine, AnAllNaNBlockYieldsARunningEngineAtEveryStage)
{
    const EngineParams nan = test::allNaN();
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, nan);
    const SpringEngineInspector inspect { engine };
    // A NaN parameter takes its default value here, not the nearest end of its range.
    EXPECT_EQ (inspect.decay(), 4.4);
    EXPECT_EQ (inspect.tone(), 7.0);
    EXPECT_EQ (inspect.twist(), 0.0);
    EXPECT_EQ (inspect.pickPosition(), 0.3);

    const auto input = test::noise (2048);
    std::vector<float> nanInput (2048, std::numeric_limits<float>::quiet_NaN());
    // Stage 0 runs as prepared, stage 1 after a reset, and stage 2 with NaN samples on the left
    // input and ordinary noise on the right.
    for (int stage = 0; stage < 3; ++stage)
    {
        if (stage == 1)
            engine.reset();
        engine.setParameters (nan);
        const Stereo out = render (engine, stage == 2 ? nanInput : input, input);
        EXPECT_TRUE (allFinite (out.left)) << stage;
        EXPECT_TRUE (allFinite (out.right)) << stage;
        // A NaN that entered a smoothed value would stay there, since each step builds on the one
        // before. Checking after the render shows that none got in.
        EXPECT_EQ (inspect.decay(), 4.4);
        EXPECT_EQ (inspect.twist(), 0.0);
        EXPECT_EQ (inspect.tension(), 0.0);
        for (int spring = 0; spring < 4; ++spring)
            EXPECT_EQ (inspect.decayMul (spring), 1.0);
    }
}

TEST (SpringEngine, TwistSettlesBitExactlyOnItsTarget)
{
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, EngineParams {});
    EngineParams p;
    p.twist = 7.3f;
    p.tension = -4.1f;
    engine.setParameters (p);
    std::vector<float> buffer (48000);
    // One second is ample for the glide to finish. Input and output share one buffer, so this also
    // renders in place.
    engine.process (buffer.data(), nullptr, buffer.data(), nullptr, 48000);
    const SpringEngineInspector inspect { engine };
    // Percent becomes a fraction. The float is widened first because 7.3f is not exactly 7.3, and
    // the comparison allows no error: the glide must land on its target and not just come near it.
    EXPECT_EQ (inspect.twist(), static_cast<double> (7.3f) / 100.0);
    EXPECT_EQ (inspect.tension(), static_cast<double> (-4.1f) / 100.0);
    // Once there, the value must stay put through further blocks.
    engine.process (buffer.data(), nullptr, buffer.data(), nullptr, 512);
    EXPECT_EQ (inspect.twist(), static_cast<double> (7.3f) / 100.0);
}

TEST (SpringEngine, ALongCallPublishesOnceAndRestartsTheCountdown)
{
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, EngineParams {});
    std::vector<float> buffer (10000);
    engine.process (buffer.data(), nullptr, buffer.data(), nullptr, 10000);
    // 10000 samples are twelve periods of 800 and 400 over. The countdown starts again at a full
    // period and does not carry the remainder.
    EXPECT_EQ (SpringEngineInspector { engine }.snapshotCountdown(), 800);
}

TEST (SpringEngine, OutputRampGlidesToTheNewLevel)
{
    EngineParams p;
    p.mix = 0.0f;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, p);
    p.output = -6.0f;
    engine.setParameters (p);
    // With a constant input of 1 and a dry mix, each output sample is the gain itself.
    std::vector<float> in (2000, 1.0f), out (2000);
    engine.process (in.data(), nullptr, out.data(), nullptr, 2000);
    EXPECT_GT (out[0], out[500]);
    EXPECT_GT (out[500], out[959]);
    // The ramp lasts 960 samples, so index 959 is its last and already holds the target,
    // 10^(-6/20) or about 0.501. From there on the gain must not move at all.
    EXPECT_FLOAT_EQ (out[959], std::pow (10.0f, -6.0f / 20.0f));
    EXPECT_EQ (out[959], out[1999]);
}

} // namespace
} // namespace tidewinder

namespace tidewinder
{
namespace
{

// Wet output of a plucked engine with the dry path closed, rendered in calls of the given sizes.
std::vector<float> pluckedWet (std::initializer_list<int> callSizes, int handTheBlockTimes = 1)
{
    EngineParams p;
    p.mix = 100.0f;
    SpringEngine engine (test::inlineConfig());
    // Prepared before the counter moves, so the engine takes the old count as its starting point
    // and sees the new one as a change.
    engine.prepare (48000.0, 512, p);
    p.pluckCount += 2; // a jump of two is one pluck
    // Zero rounds leave the engine without the pluck, which gives the silent counterpart for
    // comparison.
    for (int i = 0; i < handTheBlockTimes; ++i)
        engine.setParameters (p);

    std::vector<float> out;
    for (int size : callSizes)
    {
        std::vector<float> block (static_cast<size_t> (size));
        engine.process (nullptr, nullptr, block.data(), nullptr, size);
        out.insert (out.end(), block.begin(), block.end());
    }
    return out;
}

TEST (SpringEngine, WetOutputLagsOneFrameWhateverTheCallSizes)
{
    const auto whole = pluckedWet ({ 4000 });
    // The sizes add up to 4000 as well. Calls of 3 and 1 split the first frame of four samples,
    // and the 5 ends inside a later one.
    const auto pieces = pluckedWet ({ 3, 1, 5, 3991 });
    EXPECT_EQ (whole, pieces);

    // The first frame runs on the fourth sample; its output plays from the fifth.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (pieces[static_cast<size_t> (i)], 0.0f) << i;
    // Guards against passing on silence: two all-zero renders would be equal too.
    float later = 0.0f;
    for (size_t i = 4; i < pieces.size(); ++i)
        later = std::max (later, std::fabs (pieces[i]));
    EXPECT_GT (later, 0.0f);
}

TEST (SpringEngine, TheSameCountersHandedAgainStartNothing)
{
    EXPECT_EQ (pluckedWet ({ 4000 }, 1), pluckedWet ({ 4000 }, 3));
    // Shows that the pluck is audible, without which the equality above would prove nothing.
    EXPECT_NE (pluckedWet ({ 4000 }, 1), pluckedWet ({ 4000 }, 0));
}

} // namespace
} // namespace tidewinder
