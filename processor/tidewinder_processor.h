#pragma once

#include "engine/spring_engine.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tidewinder
{

// The plug-in's audio processor: owns the engine and hands it the host's audio.
class TidewinderProcessor : public juce::AudioProcessor
{
public:
    TidewinderProcessor();
    ~TidewinderProcessor() override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return "Tidewinder"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 20.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    SpringEngine engine;
    EngineParams engineParams;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TidewinderProcessor)
};

} // namespace tidewinder
