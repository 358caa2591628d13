#pragma once

#include <juce_core/juce_core.h>

namespace tidewinder
{

// A frequency as the views print it: whole hertz below 1 kHz ("600 Hz", and 999.6 gives "1000 Hz"),
// else kilohertz with one decimal ("2.4 kHz").
juce::String formatFrequency (double hz);

} // namespace tidewinder
