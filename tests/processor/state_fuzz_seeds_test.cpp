#include "processor/program_table.h"
#include "processor/tidewinder_processor.h"

#include <gtest/gtest.h>

namespace tidewinder
{
namespace
{

juce::MemoryBlock savedState (TidewinderProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

// Saved states as the state fuzz target's seeds: one per factory program, one with the editor's
// properties. Each is checked to restore, so that fuzzing starts from states the reader accepts.
TEST (StateFuzzSeeds, WritesRestorableStatesOfEveryProgram)
{
    const juce::File folder (TIDEWINDER_FUZZ_SEED_DIR);
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.createDirectory());

    std::vector<juce::MemoryBlock> seeds;
    for (int index = 0; index < params::numPrograms; ++index)
    {
        TidewinderProcessor processor;
        processor.setCurrentProgram (index);
        seeds.push_back (savedState (processor));
    }
    {
        TidewinderProcessor processor;
        processor.parameters.state.setProperty ("editorZoom", 1.25, nullptr);
        processor.parameters.state.setProperty ("theme", "midnight", nullptr);
        seeds.push_back (savedState (processor));
    }

    for (size_t i = 0; i < seeds.size(); ++i)
    {
        TidewinderProcessor processor;
        processor.programSelected = false;
        processor.setStateInformation (seeds[i].getData(), static_cast<int> (seeds[i].getSize()));
        EXPECT_TRUE (processor.programSelected.load()) << i;
        EXPECT_TRUE (folder.getChildFile ("state-" + juce::String (i) + ".bin").replaceWithData (seeds[i].getData(), seeds[i].getSize()));
    }
}

} // namespace
} // namespace tidewinder
