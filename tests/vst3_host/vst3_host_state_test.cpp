#include "tests/vst3_host/hosted_tidewinder.h"

#include "processor/parameter_table.h"
#include "processor/program_table.h"

#include <gtest/gtest.h>

#include <map>

namespace tidewinder::host
{
namespace
{

// Parameter values by id, as the plug-in writes them into its own state.
std::map<juce::String, juce::String> savedValues (const juce::XmlElement& state)
{
    std::map<juce::String, juce::String> values;
    for (const auto* param : state.getChildWithTagNameIterator ("PARAM"))
        values[param->getStringAttribute ("id")] = param->getStringAttribute ("value");
    return values;
}

// JUCE's host does not see the values that a program sets until the plug-in's own message thread
// reports them, so these tests read the values from the plug-in's state.
TEST (HostedState, RoundTripsValuesAndProgramFieldsThroughTheVst3Interface)
{
    HostedTidewinder source;
    juce::AudioBuffer<float> output;
    source.plugin().setCurrentProgram (7);
    source.render (output); // the program change reaches the processor with the next block
    source.setParameter ("mix", 61.0f);
    source.setParameter ("water", 20.0f);
    source.render (output);
    juce::MemoryBlock hostState;
    source.plugin().getStateInformation (hostState);

    HostedTidewinder target;
    target.plugin().setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));

    const auto saved = pluginState (source.plugin());
    const auto restored = pluginState (target.plugin());
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (savedValues (*restored), savedValues (*saved));
    EXPECT_EQ (savedValues (*restored)["mix"].getFloatValue(), 61.0f);
    EXPECT_EQ (restored->getStringAttribute ("tidewinderProgram"), "7");
    EXPECT_EQ (restored->getStringAttribute ("tidewinderProgramSelected"), "1");
}

TEST (HostedPrograms, EachSetsEveryParameterToItsValueOrDefault)
{
    HostedTidewinder hosted;
    ASSERT_EQ (hosted.plugin().getNumPrograms(), params::numPrograms);
    for (int i = 0; i < params::numParameters; ++i)
        hosted.setNormalised (i, 0.9f);
    juce::AudioBuffer<float> output;
    hosted.render (output);

    // The wrapper ignores a change to the program already current, so "Default" (0) comes last.
    for (int step = 1; step <= params::numPrograms; ++step)
    {
        const auto index = step % params::numPrograms;
        const auto& program = params::programTable[index];
        SCOPED_TRACE (program.name);
        EXPECT_EQ (hosted.plugin().getProgramName (index), program.name);
        hosted.plugin().setCurrentProgram (index);
        hosted.render (output);

        const auto state = pluginState (hosted.plugin());
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (state->getIntAttribute ("tidewinderProgram"), index);
        EXPECT_EQ (state->getIntAttribute ("tidewinderProgramSelected"), 1);
        auto values = savedValues (*state);
        for (const auto& row : params::parameterTable)
            EXPECT_NEAR (values[row.id].getFloatValue(), params::programValue (program, row), 1.0e-6f * (row.maxValue - row.minValue))
                << row.id;
    }
}

} // namespace
} // namespace tidewinder::host
