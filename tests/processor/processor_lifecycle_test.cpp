#include "processor/tidewinder_processor.h"

#include <gtest/gtest.h>

namespace tidewinder
{
namespace
{

TEST (TidewinderProcessor, PreparesAndRendersAFiniteBlock)
{
    TidewinderProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    for (int i = 0; i < 512; ++i)
        buffer.setSample (0, i, std::sin (0.05f * static_cast<float> (i)));
    buffer.copyFrom (1, 0, buffer, 0, 0, 512);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
    processor.releaseResources();
}

} // namespace
} // namespace tidewinder
