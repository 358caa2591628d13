#include "tests/vst3_host/hosted_tidewinder.h"

#include "processor/parameter_table.h"

#include <stdexcept>
#include <utility>

namespace tidewinder::host
{

juce::PluginDescription describeTidewinder()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, TIDEWINDER_VST3_BUNDLE);

    if (found.size() != 1)
        throw std::runtime_error ("expected one plug-in in " TIDEWINDER_VST3_BUNDLE);
    return *found[0];
}

std::unique_ptr<juce::AudioPluginInstance> loadTidewinder()
{
    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (describeTidewinder(), sampleRate, blockSize, error);

    if (instance == nullptr)
        throw std::runtime_error (("cannot load the plug-in: " + error).toStdString());
    return instance;
}

HostedTidewinder::HostedTidewinder (bool sidechain)
    : instance (loadTidewinder())
{
    if (sidechain)
    {
        auto layout = instance->getBusesLayout();
        layout.getChannelSet (true, 1) = juce::AudioChannelSet::stereo();
        if (! instance->setBusesLayout (layout))
            throw std::runtime_error ("the side-chain cannot be enabled");
    }

    instance->prepareToPlay (sampleRate, blockSize);
}

HostedTidewinder::~HostedTidewinder()
{
    instance->releaseResources();
}

void HostedTidewinder::setNormalised (int index, float normalisedValue)
{
    instance->getParameters()[index]->setValue (normalisedValue);
}

void HostedTidewinder::setParameter (int index, float rawValue)
{
    const auto& spec = params::parameterTable[index];
    setNormalised (index, (rawValue - spec.minValue) / (spec.maxValue - spec.minValue));
}

void HostedTidewinder::render (juce::AudioBuffer<float>& output, int numSamples, juce::MidiBuffer midi,
                               const float* sidechainSignal)
{
    const auto channels = std::max (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
    block.setSize (channels, numSamples, false, false, true);
    block.clear();

    if (sidechainSignal != nullptr)
        for (int channel = 2; channel < std::min (channels, 4); ++channel)
            block.copyFrom (channel, 0, sidechainSignal, numSamples);

    instance->processBlock (block, midi);

    if (pressed >= 0)
        setNormalised (std::exchange (pressed, -1), 0.0f);

    const auto start = output.getNumSamples();
    output.setSize (2, start + numSamples, true, true);
    for (int channel = 0; channel < 2; ++channel)
        output.copyFrom (channel, start, block, channel, 0, numSamples);
}

void HostedTidewinder::press (int index)
{
    setNormalised (index, 1.0f);
    pressed = index;
}

} // namespace tidewinder::host
