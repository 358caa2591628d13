/*
 * Turns a frequency into text, choosing the unit before any rounding takes place.
 */
#include "editor/format_frequency.h"

namespace tidewinder
{

juce::String formatFrequency (double hz)
{
    if (hz < 1000.0)
        return juce::String (juce::roundToInt (hz)) + " Hz";

    return juce::String (hz / 1000.0, 1) + " kHz";
}

} // namespace tidewinder
