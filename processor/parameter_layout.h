#pragma once

#include "processor/parameter_table.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tidewinder::params
{

// One parameter per table row, in row order.
juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

// A choice row's texts in choice order ("1|2|3|4" gives "1", "2", "3", "4").
juce::StringArray choiceTexts (const ParameterSpec& spec);

// Linear range over the row's limits, skewed so that skewCentre sits mid-travel when it lies
// strictly inside them. A value that is not finite snaps to the row's default, so no host can make a
// parameter NaN or infinite.
juce::NormalisableRange<float> makeRange (const ParameterSpec& spec);

// Display text of a float row's value: integer, one or two decimals by range width, then the unit.
juce::String formatValue (const ParameterSpec& spec, float value);
juce::String unitLabel (const ParameterSpec& spec);

juce::String valueToText (const ParameterSpec& spec, float value, int maximumLength);

// The leading number of the text (a trailing unit is ignored; no number reads as 0), which the range
// then clamps; a number too large for a float, or an infinity, is the largest float of its sign, so
// the range's end on that side. The row's default when the text reads as NaN.
float textToValue (const ParameterSpec& spec, const juce::String& text);

} // namespace tidewinder::params
