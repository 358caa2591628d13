// Any blob a host may hand over as saved state: restored into a fresh processor, which then renders
// one block with a note. Nothing may crash, trip a sanitizer or give a sample that is not finite.
#include "processor/tidewinder_processor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

void renderOneBlock (tidewinder::TidewinderProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 1.0f);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    processor.processBlock (buffer, midi);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                std::abort();
}

} // namespace

// The framework starts once and is never shut down: libFuzzer ends the process with exit(), after
// which the framework's own statics are already gone.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    tidewinder::TidewinderProcessor processor;
    processor.setStateInformation (data, static_cast<int> (std::min<std::size_t> (size, INT_MAX)));
    processor.prepareToPlay (sampleRate, blockSize);
    renderOneBlock (processor);
    processor.releaseResources();
    return 0;
}
