#pragma once

#include "tests/support/bare_processor.h"

namespace velk_ui::test
{

// A processor whose whole state is its parameter tree, saved as a plug-in saves it in binary XML:
// all that the preset store sees of a processor. Like the plug-in's, it ignores a state with
// another root.
struct StatefulProcessor : tidewinder::testing::BareProcessor
{
    juce::AudioProcessorValueTreeState parameters {
        *this, nullptr, "Tidewinder",
        { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "length", 1 }, "Length", 10.0f, 24.0f, 16.0f) }
    };

    void getStateInformation (juce::MemoryBlock& destData) override
    {
        if (const auto xml = parameters.copyState().createXml())
            copyXmlToBinary (*xml, destData);
    }

    void setStateInformation (const void* data, int sizeInBytes) override
    {
        const auto xml = getXmlFromBinary (data, sizeInBytes);
        if (xml != nullptr && xml->getTagName() == parameters.state.getType().toString())
            parameters.replaceState (juce::ValueTree::fromXml (*xml));
    }
};

} // namespace velk_ui::test
