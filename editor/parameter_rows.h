#pragma once

#include "processor/parameter_table.h"

#include <juce_core/juce_core.h>

namespace tidewinder
{

// The row of the parameter table with exactly this id; null when the table has none.
const params::ParameterSpec* findParameterRow (juce::StringRef id);

// The component id of a parameter's control: "control." and the parameter's id.
juce::String controlId (juce::StringRef parameterId);

} // namespace tidewinder
