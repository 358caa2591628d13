/*
 * Loads the built VST3 bundle through JUCE's hosting and plays it block by block. HostedTidewinder
 * owns one instance, prepared on construction and released on destruction; parameters are reached
 * by their row in the parameter table, and a pressed switch stays down until the next render has
 * finished. Failures to find, load or configure the plug-in are thrown as exceptions.
 */
#include "tests/vst3_host/hosted_tidewinder.h"

#include "processor/parameter_table.h"
#include "tests/support/rendering.h"

#include <stdexcept>
#include <utility>

namespace tidewinder::host
{

int parameterIndex (const char* id)
{
    // The row serves directly as the host's index, so table and plug-in must list the parameters
    // in the same order.
    for (int i = 0; i < params::numParameters; ++i)
        if (juce::String (params::parameterTable[i].id) == id)
            return i;
    throw std::invalid_argument (id);
}

juce::PluginDescription describeTidewinder()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, TIDEWINDER_VST3_BUNDLE);

    if (found.size() != 1)
        throw std::runtime_error ("expected one plug-in in " TIDEWINDER_VST3_BUNDLE);
    // Returns a copy, since the array deletes its descriptions on leaving.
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

// Unwraps two layers: the host's XML holds the component state as base64 text, and those bytes
// hold the plug-in's own XML. The result is null when either layer cannot be read.
std::unique_ptr<juce::XmlElement> pluginState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto wrapper = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    if (wrapper == nullptr || wrapper->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock component;
    component.fromBase64Encoding (wrapper->getChildByName ("IComponent")->getAllSubText());
    return juce::AudioProcessor::getXmlFromBinary (component.getData(), static_cast<int> (component.getSize()));
}

HostedTidewinder::HostedTidewinder (bool sidechain)
    : instance (loadTidewinder())
{
    if (sidechain)
    {
        // Input bus 1 is the side-chain. The layout is changed before prepareToPlay, because JUCE
        // expects bus changes while a processor is not prepared.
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

void HostedTidewinder::setParameter (const char* id, float rawValue)
{
    const auto index = parameterIndex (id);
    const auto& spec = params::parameterTable[index];
    // Maps the range linearly to 0..1: in a range from 20 to 220, a raw 70 gives 50 / 200 = 0.25.
    setNormalised (index, (rawValue - spec.minValue) / (spec.maxValue - spec.minValue));
}

void HostedTidewinder::render (juce::AudioBuffer<float>& output, int numSamples, juce::MidiBuffer midi,
                               const float* sidechainSignal)
{
    testing::renderBlock (*instance, output, numSamples, std::move (midi), sidechainSignal);

    // The exchange resets the index to -1, so one press is released once, after the block that
    // heard it.
    if (pressed >= 0)
        setNormalised (std::exchange (pressed, -1), 0.0f);
}

void HostedTidewinder::renderTail (juce::AudioBuffer<float>& output)
{
    // Three default blocks are 1536 samples, 32 ms at 48 kHz.
    for (int i = 0; i < 3; ++i)
        render (output);
}

void HostedTidewinder::press (const char* id)
{
    pressed = parameterIndex (id);
    setNormalised (pressed, 1.0f);
}

} // namespace tidewinder::host
