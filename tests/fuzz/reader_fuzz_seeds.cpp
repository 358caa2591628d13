// Writes the seed corpora of the reader fuzz targets, one folder per target, from the readers' test
// fixtures and from the processor's saved states that state_fuzz_seeds writes:
//   reader_fuzz_seeds <folder of saved states> <folder of the corpora>
#include "tests/processor/update_answer_fixtures.h"
#include "tests/ui_kit/preset_fixtures.h"
#include "tests/ui_kit/stateful_processor.h"
#include "tests/ui_kit/xml/xml_fixtures.h"
#include "ui_kit/preset_store.h"
#include "ui_kit/xml/xml_parse_guard.h"

#include <cstdio>
#include <vector>

namespace
{

using Seeds = std::vector<juce::MemoryBlock>;

juce::MemoryBlock bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

Seeds savedStatesIn (const juce::File& folder)
{
    Seeds states;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.bin"))
        if (juce::MemoryBlock blob; file.loadFileAsData (blob))
            states.push_back (blob);
    return states;
}

Seeds stateReaderSeeds (const Seeds& savedStates)
{
    auto seeds = savedStates;
    for (const auto& c : velk_ui::test::blobCases())
        seeds.push_back (c.blob);
    return seeds;
}

// A preset as the store writes it, with the file's header, line breaks and CRLF; empty when the
// store wrote none.
juce::MemoryBlock savedPreset (juce::AudioProcessor& processor, const juce::File& scratchFolder)
{
    velk_ui::PresetStore store (processor, "Tidewinder", scratchFolder);
    juce::MemoryBlock file;
    if (store.savePreset ("Saved", true).wasOk())
        store.presetFile ("Saved").loadFileAsData (file);
    scratchFolder.deleteRecursively();
    return file;
}

// The preset saved from the processor that the preset target loads into, the fixtures' presets of
// its state, and presets of the plug-in's saved states, which it takes as its own.
Seeds presetSeeds (juce::AudioProcessor& processor, const juce::MemoryBlock& saved, const Seeds& savedStates)
{
    juce::MemoryBlock ownState;
    processor.getStateInformation (ownState);

    Seeds seeds { saved };
    for (const auto& cases : { velk_ui::test::refusedPresets (ownState), velk_ui::test::formatVersionPresets (ownState) })
        for (const auto& c : cases)
            seeds.push_back (bytesOf (c.text));
    for (const auto& state : savedStates)
        seeds.push_back (bytesOf (velk_ui::test::withState (velk_ui::test::presetTemplate, state)));
    return seeds;
}

Seeds xmlSeeds (const Seeds& stateSeeds, const Seeds& presets)
{
    Seeds seeds = presets;
    for (const auto& blob : stateSeeds)
        seeds.push_back (velk_ui::test::textOfBlob (blob));
    for (const auto& hazard : velk_ui::test::hazards)
        seeds.push_back (bytesOf (velk_ui::test::textOfBytes (hazard.text)));
    for (const auto& nesting : velk_ui::test::nestings)
        for (const int depth : { velk_ui::maxXmlNestingDepth, velk_ui::maxXmlNestingDepth + 1 })
            seeds.push_back (bytesOf (nesting.document (depth)));
    return seeds;
}

Seeds updateAnswerSeeds()
{
    Seeds seeds;
    for (const auto& c : tidewinder::testing::answerCases())
        seeds.push_back ({ c.body.data(), c.body.size() });
    return seeds;
}

bool write (const juce::File& folder, const Seeds& seeds)
{
    if (! folder.deleteRecursively() || ! folder.createDirectory())
        return false;
    for (size_t i = 0; i < seeds.size(); ++i)
        if (! folder.getChildFile ("seed-" + juce::String (i)).replaceWithData (seeds[i].getData(), seeds[i].getSize()))
            return false;
    return true;
}

} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: reader_fuzz_seeds <folder of saved states> <folder of the corpora>\n");
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI framework; // the processor's parameter tree runs a timer
    const auto here = juce::File::getCurrentWorkingDirectory();
    const auto savedStates = savedStatesIn (here.getChildFile (argv[1]));
    const auto corpora = here.getChildFile (argv[2]);

    velk_ui::test::StatefulProcessor processor;
    const auto saved = savedPreset (processor, corpora.getChildFile ("scratch"));
    if (savedStates.empty() || saved.isEmpty())
    {
        std::fprintf (stderr, "reader_fuzz_seeds: %s\n",
                      savedStates.empty() ? "no saved states found" : "the preset store saved nothing");
        return 1;
    }

    const auto stateSeeds = stateReaderSeeds (savedStates);
    const auto presets = presetSeeds (processor, saved, savedStates);
    if (! (write (corpora.getChildFile ("state_reader"), stateSeeds)
           && write (corpora.getChildFile ("xml"), xmlSeeds (stateSeeds, presets))
           && write (corpora.getChildFile ("preset"), presets)
           && write (corpora.getChildFile ("update_answer"), updateAnswerSeeds())))
    {
        std::fprintf (stderr, "reader_fuzz_seeds: could not write the seeds into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
