/*
 * Repairs a state tree in place by looking up each parameter table row's child by id; children
 * with other ids stay untouched.
 */
#include "processor/saved_state_values.h"

#include "processor/parameter_table.h"

#include <cmath>

namespace tidewinder
{

void replaceNonFiniteParameterValues (juce::ValueTree& state)
{
    static const juce::Identifier idProperty ("id");
    static const juce::Identifier valueProperty ("value");

    for (const auto& row : params::parameterTable)
    {
        auto parameter = state.getChildWithProperty (idProperty, juce::String (row.id));
        // A missing value property reads as 0, which is finite, so it stays missing.
        if (parameter.isValid() && ! std::isfinite (static_cast<double> (parameter.getProperty (valueProperty))))
            parameter.setProperty (valueProperty, row.defaultValue, nullptr);
    }
}

} // namespace tidewinder
