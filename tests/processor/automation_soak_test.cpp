/*
 * Plays a long random session through the whole processor to find parameter and controller
 * combinations that break it. Each round draws a block length, moves the parameters, fills the
 * MIDI and audio buffers, renders in place under a real-time check and inspects the main output.
 * One seeded generator feeds all the draws, so adding or reordering a draw changes everything
 * after it.
 */
#include "tests/processor/processor_fixture.h"
#include "tests/support/realtime_scope.h"

#include <cmath>
#include <random>

namespace tidewinder
{
namespace
{

// Ten minutes of noise through the processor in blocks of random length, every parameter moved at
// random before each block, with random notes, controllers and side-chain hits. The output stays
// finite, and processBlock never allocates, locks or calls the system.
TEST (AutomationSoak, TenMinutesOfRandomAutomationStayFinite)
{
    if (TIDEWINDER_TESTS_EMULATED)
        GTEST_SKIP() << "ten minutes of audio take hours under emulation; the native run plays them";

    constexpr double sampleRate = 48000.0;
    constexpr int maxBlock = 4096;
    // 48000 * 600 gives 28,800,000 samples; the last block may run past that.
    constexpr auto totalSamples = static_cast<long long> (sampleRate * 600.0);

    TidewinderProcessor processor;
    ASSERT_TRUE (processor.enableAllBuses());
    processor.prepareToPlay (sampleRate, maxBlock);

    // The fixed seed repeats the same session on every run with the same standard library, so a
    // failure can be replayed.
    std::mt19937 random (20251216u);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::uniform_int_distribution<int> blockLength (1, maxBlock);
    std::uniform_int_distribution<int> dataByte (0, 127);

    juce::AudioBuffer<float> buffer (4, maxBlock);
    juce::MidiBuffer midi;
    auto& parameters = processor.getParameters();

    for (long long done = 0; done < totalSamples;)
    {
        const int numSamples = blockLength (random);

        for (auto* parameter : parameters)
            parameter->setValueNotifyingHost (unit (random));

        midi.clear();
        for (int event = 0; event < 4; ++event)
        {
            const auto position = static_cast<int> (unit (random) * static_cast<float> (numSamples));
            switch (dataByte (random) % 4)
            {
                // The velocity may be 0, which MIDI treats as a note-off, so notes also get
                // released.
                case 0: midi.addEvent (juce::MidiMessage::noteOn (1, dataByte (random), (juce::uint8) dataByte (random)), position); break;
                case 1: midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, dataByte (random)), position); break;
                case 2: midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, dataByte (random)), position); break;
                // Two data bytes make the 14-bit wheel value, from 0 up to 127 * 128 + 127 =
                // 16383.
                default: midi.addEvent (juce::MidiMessage::pitchWheel (1, dataByte (random) * 128 + dataByte (random)), position); break;
            }
        }

        // The last argument keeps the memory allocated for maxBlock. Old samples are not cleared,
        // so the loop below must fill all four channels.
        buffer.setSize (4, numSamples, false, false, true);
        for (int channel = 0; channel < 4; ++channel)
        {
            const auto level = channel < 2 ? 0.3f : (unit (random) < 0.1f ? 1.0f : 0.001f); // side-chain hits now and then
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (channel, i, level * (2.0f * unit (random) - 1.0f));
        }

        {
            // The scope covers processBlock alone, since preparing the buffers and the test's own
            // checks may allocate.
            const testing::RealtimeScope audioThread;
            processor.processBlock (buffer, midi);
        }

        // Only channels 0 and 1 carry the main output; 2 and 3 were the side-chain input.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < numSamples; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << "sample " << done + i;
        done += numSamples;
    }

    processor.releaseResources();
}

} // namespace
} // namespace tidewinder
