#pragma once

#include "tests/processor/processor_inspector.h"
#include "tests/support/rendering.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace tidewinder::testing
{

// Sets a parameter by its value in the parameter's own unit, as a host automating it would.
inline void setRawValue (TidewinderProcessor& processor, const char* id, float rawValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (rawValue));
}

// A prepared processor at 48 kHz with blocks of at most 512 samples and silent input.
class ProcessorFixture : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    ProcessorFixture() { processor.prepareToPlay (sampleRate, blockSize); }
    ~ProcessorFixture() override { processor.releaseResources(); }

    void setParameter (const char* id, float rawValue) { setRawValue (processor, id, rawValue); }

    // Renders one block of silence in place and returns it.
    juce::AudioBuffer<float>& render (juce::MidiBuffer midi = {}, int numSamples = blockSize)
    {
        buffer.setSize (processor.getTotalNumInputChannels() > 2 ? processor.getTotalNumInputChannels() : 2,
                        numSamples, false, true, true);
        buffer.clear();
        processor.processBlock (buffer, midi);
        return buffer;
    }

    const EngineParams& engineParams() const { return inspector.engineParams(); }

    TidewinderProcessor processor;
    TidewinderProcessorInspector inspector { processor };
    juce::AudioBuffer<float> buffer;
};

} // namespace tidewinder::testing
