#pragma once

// Rendering an audio processor block by block and comparing what it played; shared by the tests
// that drive the processor directly and those that drive the built plug-in through a host.
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <cmath>

namespace tidewinder::testing
{

// Renders `numSamples` of silent main input (with `sidechain`, when given, on the channels after
// the main input's) and appends the first two output channels to `output`.
inline void renderBlock (juce::AudioProcessor& processor, juce::AudioBuffer<float>& output, int numSamples,
                         juce::MidiBuffer midi = {}, const float* sidechain = nullptr)
{
    const auto channels = std::max ({ processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels(), 2 });
    juce::AudioBuffer<float> block (channels, numSamples);
    block.clear();

    const auto mainInputs = processor.getChannelCountOfBus (true, 0);
    if (sidechain != nullptr)
        for (int channel = mainInputs; channel < processor.getTotalNumInputChannels(); ++channel)
            block.copyFrom (channel, 0, sidechain, numSamples);

    processor.processBlock (block, midi);

    const auto start = output.getNumSamples();
    output.setSize (2, start + numSamples, true, true);
    for (int channel = 0; channel < 2; ++channel)
        output.copyFrom (channel, start, block, channel, 0, numSamples);
}

// MIDI messages at their sample positions.
inline juce::MidiBuffer midiAt (std::initializer_list<std::pair<juce::MidiMessage, int>> messages)
{
    juce::MidiBuffer midi;
    for (const auto& [message, position] : messages)
        midi.addEvent (message, position);
    return midi;
}

inline float peak (const juce::AudioBuffer<float>& audio)
{
    float largest = 0.0f;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        largest = std::max (largest, audio.getMagnitude (channel, 0, audio.getNumSamples()));
    return largest;
}

// The first sample at which anything sounds, or -1 for silence.
inline int firstSound (const juce::AudioBuffer<float>& audio)
{
    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            if (audio.getSample (channel, i) != 0.0f)
                return i;
    return -1;
}

// Largest difference between two renders of the same length, relative to the louder one's peak.
inline float relativeDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumSamples() != b.getNumSamples() || a.getNumChannels() != b.getNumChannels())
        return INFINITY;

    float largest = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
    return largest / std::max ({ peak (a), peak (b), 1e-30f });
}

} // namespace tidewinder::testing
