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

juce::StringArray choiceTexts (const params::ParameterSpec& row)
{
    return juce::StringArray::fromTokens (row.choices, "|", "");
}

} // namespace tidewinder
