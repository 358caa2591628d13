#include "processor/tidewinder_processor.h"

namespace tidewinder
{

TidewinderProcessor::TidewinderProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      engine (EngineConfig {})
{
}

TidewinderProcessor::~TidewinderProcessor()
{
    engine.release();
}

void TidewinderProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    engine.prepare (sampleRate, samplesPerBlock, engineParams);
}

void TidewinderProcessor::releaseResources()
{
    engine.release();
}

void TidewinderProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    if (numChannels == 0)
        return;
    engine.setParameters (engineParams);
    const float* inLeft = buffer.getReadPointer (0);
    const float* inRight = numChannels > 1 ? buffer.getReadPointer (1) : nullptr;
    engine.process (inLeft, inRight, buffer.getWritePointer (0),
                    numChannels > 1 ? buffer.getWritePointer (1) : nullptr, numSamples);
}

juce::AudioProcessorEditor* TidewinderProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

} // namespace tidewinder

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new tidewinder::TidewinderProcessor();
}
