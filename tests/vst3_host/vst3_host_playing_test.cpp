/*
 * Plucks one note in the hosted plug-in, renders on without further input, and checks that the
 * sound stays finite and carries energy.
 */
#include "tests/vst3_host/hosted_tidewinder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tidewinder::host
{
namespace
{

// The loaded module makes its sound: a note plucks the springs, which ring in silence.
TEST (HostedPlaying, ANoteRingsTheSpringsWithFiniteOutput)
{
    HostedTidewinder hosted;
    juce::MidiBuffer note;
    note.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 100);

    juce::AudioBuffer<float> output;
    hosted.render (output, blockSize, note);
    for (int block = 0; block < 8; ++block)
        hosted.render (output);

    double energy = 0.0;
    for (int channel = 0; channel < output.getNumChannels(); ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            const float x = output.getSample (channel, i);
            // Stops at the first bad sample, before the sum: a NaN would spoil the energy, and an
            // infinity would pass the threshold below.
            ASSERT_TRUE (std::isfinite (x)) << "channel " << channel << ", sample " << i;
            energy += static_cast<double> (x) * x;
        }
    EXPECT_GT (energy, 1.0e-6);
}

} // namespace
} // namespace tidewinder::host
