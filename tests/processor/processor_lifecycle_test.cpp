/*
 * Takes processors through prepareToPlay, processBlock and releaseResources under normal and
 * awkward conditions. Sample rates that cannot be used, blocks without samples, a system that
 * refuses new threads and a mono input with stereo output each have a test. Some results are read
 * from the rendered buffer, others through the inspector, which shows the rate and side-chain
 * timing that prepareToPlay set. Settings that depend on the rate or the bus layout are therefore
 * read only after preparing.
 */
#include "tests/processor/processor_fixture.h"
#include "tests/support/rendering.h"

#include <cmath>
#include <limits>

#if JUCE_LINUX
 #include <pthread.h>
#endif

namespace tidewinder
{
namespace
{

TEST (TidewinderProcessor, PreparesAndRendersAFiniteBlock)
{
    TidewinderProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    // A sine of 0.05 radians per sample, about 382 Hz at 48 kHz, written to the left channel and
    // then copied to the right.
    for (int i = 0; i < 512; ++i)
        buffer.setSample (0, i, std::sin (0.05f * static_cast<float> (i)));
    buffer.copyFrom (1, 0, buffer, 0, 0, 512);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
    processor.releaseResources();
}

class UnusableSampleRate : public ::testing::TestWithParam<double> {};

TEST_P (UnusableSampleRate, FallsBackToFortyEightKilohertz)
{
    TidewinderProcessor processor;
    TidewinderProcessorInspector inspector { processor };
    processor.prepareToPlay (GetParam(), 512);

    EXPECT_DOUBLE_EQ (inspector.engineSampleRate(), 48000.0);
    // At 48 kHz the 2400 samples are 50 ms and the 96 below are 2 ms, so both timings must come
    // from the fallback rate and not from the rate passed in.
    EXPECT_EQ (inspector.holdOffSamples(), 2400);
    EXPECT_EQ (inspector.peakWindowSamples(), 96);
    processor.releaseResources();
}

// 1.0e300 is positive and finite, so testing for those two properties alone would let it through;
// the rate needs an upper limit too.
INSTANTIATE_TEST_SUITE_P (Rates, UnusableSampleRate,
                          ::testing::Values (0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                                             std::numeric_limits<double>::infinity(), 1.0e300));

TEST (TidewinderProcessor, SetsTheSidechainTimingFromTheHostsRate)
{
    TidewinderProcessor processor;
    TidewinderProcessorInspector inspector { processor };
    processor.prepareToPlay (44100.0, 256);

    EXPECT_DOUBLE_EQ (inspector.engineSampleRate(), 44100.0);
    // 50 ms at 44.1 kHz is exactly 2205 samples; 2 ms is 88.2, which becomes 88 on the next line.
    EXPECT_EQ (inspector.holdOffSamples(), 2205);
    EXPECT_EQ (inspector.peakWindowSamples(), 88);
    processor.releaseResources();
}

TEST (TidewinderProcessor, LeavesABlockWithoutSamplesOrOutputsUntouched)
{
    TidewinderProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    // Gives the block something to count: without a note the pluck count would be 0 whether or not
    // the block was skipped.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    processor.processBlock (empty, midi);

    EXPECT_EQ (TidewinderProcessorInspector { processor }.notePluckCount(), 0);
    processor.releaseResources();
}

#if JUCE_LINUX
// While it lives, no new thread can get a stack: every thread start fails as it does when a system
// runs out of threads.
struct ThreadStartsFail
{
    ThreadStartsFail()
    {
        // Keeps the present defaults for the destructor. They apply to the whole process, so they
        // must be put back before anything else needs a thread.
        pthread_getattr_default_np (&saved);
        pthread_attr_t impossible;
        pthread_attr_init (&impossible);
        // A stack of half the address range cannot be allocated, which makes thread creation fail.
        pthread_attr_setstacksize (&impossible, std::numeric_limits<size_t>::max() / 2);
        pthread_setattr_default_np (&impossible);
        // The defaults hold their own copy by now, so the local attributes can be released at
        // once.
        pthread_attr_destroy (&impossible);
    }

    ~ThreadStartsFail()
    {
        pthread_setattr_default_np (&saved);
        pthread_attr_destroy (&saved);
    }

    pthread_attr_t saved;
};

TEST (TidewinderProcessor, KeepsPlayingWhenTheModelWorkerCannotStart)
{
    TidewinderProcessor processor;
    {
        // Lives for this scope only, so thread starts work again before the rendering and the
        // second prepare below.
        const ThreadStartsFail noThreads;
        EXPECT_NO_THROW (processor.prepareToPlay (48000.0, 512));
    }

    juce::AudioBuffer<float> output;
    processor.pulseParameter ("pluck");
    // Four blocks are 2048 samples, about 43 ms at 48 kHz, for the pluck to sound.
    for (int block = 0; block < 4; ++block)
        testing::renderBlock (processor, output, 512);

    EXPECT_GT (testing::peak (output), 1e-4f); // the model built in prepare rings
    for (int i = 0; i < output.getNumSamples(); ++i)
        ASSERT_TRUE (std::isfinite (output.getSample (0, i)));

    EXPECT_NO_THROW (processor.prepareToPlay (48000.0, 512)); // and the next prepare starts it
    processor.releaseResources();
}
#endif

class MonoToStereo : public testing::ProcessorFixture
{
protected:
    MonoToStereo()
    {
        // The base fixture has already prepared the processor with its default layout, so it is
        // released before the buses change and prepared again afterwards.
        processor.releaseResources();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.inputBuses.add (juce::AudioChannelSet::disabled());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        // An ASSERT cannot be used here, because it returns from the function and constructors do
        // not allow that.
        EXPECT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (sampleRate, blockSize);
    }
};

TEST_F (MonoToStereo, ClearsTheSecondOutputAndPlaysTheMonoInputOnBoth)
{
    // With no wet signal the output should equal the input, which makes the exact 0.25 below a
    // valid expectation.
    setParameter ("mix", 0.0f);
    processor.reset(); // no ramp toward the new mix
    juce::AudioBuffer<float> block (2, 64);
    for (int i = 0; i < 64; ++i)
    {
        block.setSample (0, i, 0.25f);
        block.setSample (1, i, 99.0f); // junk in a channel that has no input
    }
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);

    for (int i = 0; i < 64; ++i)
    {
        ASSERT_FLOAT_EQ (block.getSample (0, i), 0.25f);
        // Finding 0.25 here shows both that the 99 was discarded and that the mono input reached
        // the second channel.
        ASSERT_FLOAT_EQ (block.getSample (1, i), 0.25f);
    }
}

} // namespace
} // namespace tidewinder
