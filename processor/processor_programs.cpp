#include "processor/tidewinder_processor.h"

#include "processor/program_table.h"

namespace tidewinder
{

int TidewinderProcessor::getNumPrograms()
{
    return params::numPrograms;
}

int TidewinderProcessor::getCurrentProgram()
{
    return currentProgram.load();
}

const juce::String TidewinderProcessor::getProgramName (int index)
{
    return params::isProgramIndex (index) ? juce::String (params::programTable[index].name) : juce::String();
}

void TidewinderProcessor::changeProgramName (int, const juce::String&)
{
    // The factory names are fixed.
}

// Sets every parameter, in table order, each in a gesture of its own that the host records.
void TidewinderProcessor::setCurrentProgram (int index)
{
    if (! params::isProgramIndex (index))
        return;

    currentProgram.exchange (index);
    programSelected.exchange (true);

    const auto& program = params::programTable[index];
    for (const auto& row : params::parameterTable)
    {
        if (auto* parameter = parameters.getParameter (row.id))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (params::programValue (program, row)));
            parameter->endChangeGesture();
        }
    }
}

} // namespace tidewinder
