#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tidewinder::host
{

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The host index of a parameter: its row in the parameter table.
int parameterIndex (const char* id);

// The plug-in as found in the bundle of this build tree.
juce::PluginDescription describeTidewinder();

// A fresh instance, loaded through JUCE's VST3 hosting, not yet prepared.
std::unique_ptr<juce::AudioPluginInstance> loadTidewinder();

// The plug-in's own state blob, out of the host's wrapping of the component state.
std::unique_ptr<juce::XmlElement> pluginState (juce::AudioPluginInstance& plugin);

// One loaded and prepared instance, played in blocks of silent input.
class HostedTidewinder
{
public:
    // With `sidechain` the side-chain bus is on (stereo) and fed from the block's channels 2 and 3.
    explicit HostedTidewinder (bool sidechain = false);
    ~HostedTidewinder();

    juce::AudioPluginInstance& plugin() { return *instance; }

    // Sets a parameter by its value in the parameter's own unit (rows without skew).
    void setParameter (const char* id, float rawValue);
    void setNormalised (int index, float normalisedValue);

    // Renders `numSamples` of silence (with `sidechainSignal`, when given, on the side-chain) and
    // appends the stereo output to `output` (see testing::renderBlock).
    void render (juce::AudioBuffer<float>& output, int numSamples = blockSize, juce::MidiBuffer midi = {},
                 const float* sidechainSignal = nullptr);

    // Three more blocks of silence: long enough to hear how a trigger rings on.
    void renderTail (juce::AudioBuffer<float>& output);

    // Presses a switch parameter for the next block, and releases it after that block.
    void press (const char* id);

private:
    std::unique_ptr<juce::AudioPluginInstance> instance;
    int pressed = -1;
};

} // namespace tidewinder::host
