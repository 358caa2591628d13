/*
 * Finds a parameter's row by a linear search over the table and forms the component ids of
 * controls.
 */
#include "editor/parameter_rows.h"

namespace tidewinder
{

const params::ParameterSpec* findParameterRow (juce::StringRef id)
{
    for (const auto& row : params::parameterTable)
        if (id == juce::StringRef (row.id))
            return &row;

    return nullptr;
}

juce::String controlId (juce::StringRef parameterId)
{
    return "control." + juce::String (parameterId);
}

} // namespace tidewinder
