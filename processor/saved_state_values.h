#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace tidewinder
{

// Gives every parameter whose value in this copy of the state tree is not finite its default,
// so that a saved state can always be read back.
void replaceNonFiniteParameterValues (juce::ValueTree& state);

} // namespace tidewinder
