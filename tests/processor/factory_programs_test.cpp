/*
 * Checks the table of factory programs and what selecting one does to the processor. Selecting a
 * program writes every parameter, either with the program's override or with the default from the
 * parameter table, and marks the program as current. Most tests first push the parameters away
 * from their defaults, so that a value left untouched shows. A listener in the host's place
 * records the order of the notifications.
 */
#include "processor/parameter_table.h"
#include "processor/program_table.h"
#include "processor/tidewinder_processor.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace tidewinder
{
namespace
{

// Compares the text of the ids, not their pointers; an unknown id gives null, which callers must
// check or rule out.
const params::ParameterSpec* findRow (const char* id)
{
    for (const auto& row : params::parameterTable)
        if (std::strcmp (row.id, id) == 0)
            return &row;
    return nullptr;
}

float rawValue (TidewinderProcessor& processor, const char* id)
{
    // The id must exist, as the tree returns null for an unknown one and the result is
    // dereferenced at once.
    return processor.parameters.getRawParameterValue (id)->load();
}

// Values pass through the parameter's normalised range and back, which is exact only up to rounding.
float roundTripTolerance (const params::ParameterSpec& row)
{
    // Scales with the range: one that spans 100 allows an error of 0.0001.
    return 1.0e-6f * (row.maxValue - row.minValue);
}

// Moves every parameter to the far end of its range from its default.
void moveAwayFromDefaults (TidewinderProcessor& processor)
{
    for (const auto& row : params::parameterTable)
    {
        auto* parameter = processor.parameters.getParameter (row.id);
        // A default of 30 in 0 to 100 is nearer the minimum (30 < 70), so the parameter goes to
        // 1.0, its maximum. A default in the exact middle goes to the minimum.
        const auto farEnd = row.defaultValue - row.minValue < row.maxValue - row.defaultValue ? 1.0f : 0.0f;
        parameter->setValueNotifyingHost (farEnd);
    }
}

TEST (ProgramTable, OverridesNameRealParametersWithValuesInTheirRanges)
{
    for (int index = 0; index < params::numPrograms; ++index)
    {
        const auto& program = params::programTable[index];
        // A program without overrides has a null pointer and a count of 0; one without the other
        // would break the loop below or hide entries.
        EXPECT_EQ (program.overrides == nullptr, program.overrideCount == 0) << program.name;
        for (int i = 0; i < program.overrideCount; ++i)
        {
            const auto& override = program.overrides[i];
            const auto* row = findRow (override.id);
            // Stops the test here, because the row is dereferenced in the next checks.
            ASSERT_NE (row, nullptr) << program.name << ": " << override.id;
            EXPECT_GE (override.value, row->minValue) << program.name << ": " << override.id;
            EXPECT_LE (override.value, row->maxValue) << program.name << ": " << override.id;
        }
    }
}

TEST (FactoryPrograms, IndicesOutsideTheTableChangeNothing)
{
    // The first index past the end, the one before the start, and both extremes of int.
    for (const int index : { params::numPrograms, -1, INT_MIN, INT_MAX })
    {
        TidewinderProcessor processor;
        // Starts from program 4, so that falling back to program 0 would be noticed.
        processor.setCurrentProgram (4);
        moveAwayFromDefaults (processor);
        const auto mixBefore = rawValue (processor, "mix");
        processor.setCurrentProgram (index);
        EXPECT_EQ (processor.getCurrentProgram(), 4) << index;
        // Compared exactly, since a refused index must not write the parameter at all.
        EXPECT_EQ (rawValue (processor, "mix"), mixBefore) << index;
        EXPECT_TRUE (processor.getProgramName (index).isEmpty()) << index;
    }
}

TEST (FactoryPrograms, DefaultProgramRestoresEveryDefaultAndMarksProgramZero)
{
    TidewinderProcessor processor;
    processor.setCurrentProgram (12);
    moveAwayFromDefaults (processor);
    // Cleared by hand, so that the check below sees the flag set by the second selection and not
    // by the first.
    processor.programSelected = false;

    processor.setCurrentProgram (0);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_TRUE (processor.programSelected.load());
    for (const auto& row : params::parameterTable)
        EXPECT_NEAR (rawValue (processor, row.id), row.defaultValue, roundTripTolerance (row)) << row.id;
}

struct ProgramValue
{
    int program;
    const char* id;
    float value;
};

TEST (FactoryPrograms, SetNamedParametersAndReturnTheRestToDefaults)
{
    // Values are raw, so springs at 3.0 is a choice index and means four springs. The rows mix
    // overrides with parameters that must fall back to their default.
    const ProgramValue cases[] = {
        { 8, "material1", 0.0f }, { 8, "material2", 3.0f }, { 8, "material3", 2.0f },
        { 8, "material4", 0.0f }, // Mixed Metals names no fourth material: Steel
        { 13, "springs", 3.0f }, { 13, "mode", 1.0f }, { 13, "xover1", 400.0f }, { 13, "xover2", 1200.0f },
        { 13, "xover3", 3600.0f },
        { 11, "water", 45.0f }, { 11, "slosh", 60.0f }, { 11, "wireGauge", 0.3f },
        { 12, "decayMul2", 1.8f }, { 12, "level3", -2.0f },
        { 5, "tone", 5.5f },
        { 14, "mode", 0.0f }, { 14, "level2", 3.0f },
        { 10, "pluck", 0.0f }, { 10, "kick", 0.0f }, { 10, "scKick", 0.0f }, { 10, "pickHard", 100.0f },
        { 10, "decay", 4.4f },
    };
    for (const auto& c : cases)
    {
        TidewinderProcessor processor;
        // Without this, a row that expects a default would pass even if the program left that
        // parameter alone.
        moveAwayFromDefaults (processor);
        processor.setCurrentProgram (c.program);
        // The ids in the cases must be in the parameter table, as findRow's result is dereferenced
        // unchecked.
        EXPECT_NEAR (rawValue (processor, c.id), c.value, roundTripTolerance (*findRow (c.id)))
            << "program " << c.program << ": " << c.id;
    }
}

TEST (FactoryPrograms, NamesFollowTheTable)
{
    TidewinderProcessor processor;
    // The count and names are written out here, so adding or renaming a program means changing
    // this test as well.
    EXPECT_EQ (processor.getNumPrograms(), 15);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getProgramName (3), "Metal A/B: Bronze");
    EXPECT_EQ (processor.getProgramName (14), "Warm Under, Bright Tucked");
    EXPECT_EQ (processor.getProgramName (99), "");
}

// Records what a host hears while a program is applied.
struct HostRecorder : juce::AudioProcessorListener
{
    // Registers itself for its whole lifetime, so a recorder must be destroyed before its
    // processor.
    explicit HostRecorder (TidewinderProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.add ("begin " + juce::String (index));
        // Asks the processor from inside the callback, as a host might: the program number and the
        // flag must be set before the first parameter moves. The 6 is the program the test below
        // selects.
        programFieldsSeenFirst.push_back (processor.getCurrentProgram() == 6 && processor.programSelected.load());
    }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        events.add ("change " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.add ("end " + juce::String (index));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // Recorded in the same list as the gestures, so a program change sent to the host breaks
        // the comparison with the expected events.
        if (details.programChanged)
            events.add ("program changed");
    }

    TidewinderProcessor& processor;
    juce::StringArray events;
    std::vector<bool> programFieldsSeenFirst;
};

// The host that changes the program hears no program change back: Ardour 7.3 would wait, inside its
// own change, for the restart that JUCE's VST3 wrapper asks of it then.
TEST (FactoryPrograms, SetEveryParameterInTableOrderEachInItsOwnGesture)
{
    TidewinderProcessor processor;
    processor.programSelected = false;
    // Declared after the processor, so it goes first, and attached just before the selection, so
    // it hears nothing earlier.
    HostRecorder recorder (processor);
    processor.setCurrentProgram (6);

    juce::StringArray expected;
    // Index 0 expects begin 0, change 0, end 0, then index 1 follows. A parameter already at its
    // target value is still expected to report a change.
    for (int index = 0; index < params::numParameters; ++index)
        expected.addArray ({ "begin " + juce::String (index), "change " + juce::String (index), "end " + juce::String (index) });
    EXPECT_EQ (recorder.events, expected);
    // There is one entry for each gesture begun, so the comparison checks their number as well as
    // the fields.
    EXPECT_EQ (recorder.programFieldsSeenFirst, std::vector<bool> (params::numParameters, true));
}

} // namespace
} // namespace tidewinder
