/*
 * Saves processor states, edits or damages them, restores them into other processors and checks
 * what was taken over. Most blobs start as a real saved state: editedState changes its XML, while
 * blobOf wraps raw text that an XML writer would not produce. Restoring is expected to be all or
 * nothing, so a refused state must leave the parameters, the program fields and the theme as they
 * were. Snapshots taken before and after make that comparison. The last test calls the replacement
 * of non-finite values directly on a copied tree.
 */
#include "processor/parameter_table.h"
#include "processor/saved_state_values.h"
#include "processor/tidewinder_processor.h"
#include "tests/ui_kit/xml/xml_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace tidewinder
{
namespace
{

// Every parameter's raw value and both program fields: what a refused state must leave alone.
struct ProcessorSnapshot
{
    // In table order, so two snapshots can be compared index by index.
    std::vector<float> values;
    int program;
    bool selected;

    bool operator== (const ProcessorSnapshot& other) const
    {
        // Floats are compared exactly. A NaN equals nothing, not even itself, so one that got into
        // a parameter counts as a change.
        return values == other.values && program == other.program && selected == other.selected;
    }
};

ProcessorSnapshot snapshotOf (TidewinderProcessor& processor)
{
    ProcessorSnapshot snapshot { {}, processor.getCurrentProgram(), processor.programSelected.load() };
    for (const auto& row : params::parameterTable)
        snapshot.values.push_back (processor.parameters.getRawParameterValue (row.id)->load());
    return snapshot;
}

void setRaw (TidewinderProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    // The value passes through the normalised form and the parameter's range, so what is stored
    // may be rounded or clamped.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float rawValue (TidewinderProcessor& processor, const char* id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

juce::MemoryBlock savedState (TidewinderProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}

void restore (TidewinderProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
}

void setEditorProperties (TidewinderProcessor& processor, const juce::var& zoom, const juce::var& theme)
{
    // Held over both writes, so code that takes the same lock cannot see the new zoom with the old
    // theme. The nullptr arguments below mean that no undo step is recorded.
    const juce::ScopedLock lock (processor.stateLock);
    processor.parameters.state.setProperty ("editorZoom", zoom, nullptr);
    processor.parameters.state.setProperty ("theme", theme, nullptr);
}

// A saved state of a fresh processor, edited as XML and laid out again as a blob.
template <typename Edit>
juce::MemoryBlock editedState (Edit&& edit)
{
    TidewinderProcessor source;
    const auto blob = savedState (source);
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), static_cast<int> (blob.getSize()));
    // The edit receives the root element and changes it in place; the parameters are its children.
    edit (*xml);
    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary (*xml, edited);
    return edited;
}

juce::MemoryBlock stateWithMix (const juce::String& mixText)
{
    return editedState ([&] (juce::XmlElement& xml) {
        // Set as text and not as a number, so values such as "nan" or "1e999" reach the blob
        // exactly as written.
        xml.getChildByAttribute ("id", "mix")->setAttribute ("value", mixText);
    });
}

// Binary XML around raw text, for documents no XmlElement would write, and the text inside a blob.
using velk_ui::test::blobOf;
using velk_ui::test::textOfBlob;

// A valid state whose text is padded with trailing white space to exactly `size` bytes of blob.
juce::MemoryBlock paddedStateOfSize (int size)
{
    const auto blob = stateWithMix ("64");
    // Each space adds one byte, and the header and terminator take the same room in both blobs, so
    // the difference in size is the number of spaces needed. The requested size must be at least
    // that of the unpadded state.
    return blobOf (textOfBlob (blob).toString() + juce::String::repeatedString (" ", size - static_cast<int> (blob.getSize())));
}

// A processor away from every default, with program 9 selected and then moved off it.
void makeDistinctive (TidewinderProcessor& processor)
{
    // Both program fields now differ from those of a processor with nothing selected, so a restore
    // that cleared them would show.
    processor.setCurrentProgram (9);
    setRaw (processor, "mix", 77.0f);
    setRaw (processor, "length", 21.0f);
    setEditorProperties (processor, 1.5, "brass");
}

TEST (PluginState, SavedStateReadsBackWithTheSameValuesAndProgramFields)
{
    TidewinderProcessor source;
    makeDistinctive (source);
    // The raw value of a choice is its index, so 3 picks the fourth entry.
    setRaw (source, "springs", 3.0f);
    const auto blob = savedState (source);

    TidewinderProcessor target;
    restore (target, blob);
    // Exact equality over all parameters: the text written for each value must read back as the
    // same float.
    EXPECT_EQ (snapshotOf (target).values, snapshotOf (source).values);
    EXPECT_EQ (target.getCurrentProgram(), 9);
    // Changing mix, length and springs after choosing program 9 did not drop the selection, and
    // the saved flag carries that over.
    EXPECT_TRUE (target.programSelected.load());
    EXPECT_EQ (target.parameters.state.getProperty ("theme").toString(), "brass");
    EXPECT_DOUBLE_EQ (static_cast<double> (target.parameters.state.getProperty ("editorZoom")), 1.5);
    // The program fields exist as attributes of the saved document only; after a restore they must
    // not stay behind in the live tree.
    EXPECT_FALSE (target.parameters.state.hasProperty ("tidewinderProgram"));
    EXPECT_FALSE (target.parameters.state.hasProperty ("tidewinderProgramSelected"));
}

TEST (PluginState, WritesBinaryXmlWithTheProgramAttributesLast)
{
    TidewinderProcessor processor;
    processor.setCurrentProgram (4);
    setEditorProperties (processor, 1.25, "midnight");
    const auto blob = savedState (processor);

    const auto* bytes = static_cast<const char*> (blob.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    // The length field counts the text alone: the blob's size less 8 header bytes and the closing
    // zero checked on the next line.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);
    const juce::String text (juce::CharPointer_UTF8 (bytes + 8));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The whole document stands on one line.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Tidewinder");
    EXPECT_EQ (xml->getNumChildElements(), params::numParameters);
    const auto count = xml->getNumAttributes();
    // Exactly four, so an extra attribute fails here; the positions checked below also fix their
    // order, with the program pair after the editor's properties.
    ASSERT_EQ (count, 4);
    EXPECT_EQ (xml->getAttributeName (0), "editorZoom");
    EXPECT_EQ (xml->getAttributeName (1), "theme");
    EXPECT_EQ (xml->getAttributeName (2), "tidewinderProgram");
    EXPECT_EQ (xml->getAttributeValue (2), "4");
    EXPECT_EQ (xml->getAttributeName (3), "tidewinderProgramSelected");
    EXPECT_EQ (xml->getAttributeValue (3), "1");
}

struct ProgramAttributes
{
    const char* description;
    // An empty optional leaves the attribute out, which is a different case from giving it the
    // text "0".
    std::optional<const char*> program;
    std::optional<const char*> selected;
    int expectedProgram;
    bool expectedSelected;
};

TEST (PluginState, ReadsTheProgramAttributesAsAtolDoes)
{
    // The program is kept only with a selection that reads as non-zero and an index from 0 to 14;
    // otherwise both fields fall back to 0 and false. A missing program reads as 0, which is a
    // valid index, so that case stays selected. 4294967310 is 2^32 + 14 and would pass as 14 if
    // cut to 32 bits before the range check.
    const ProgramAttributes cases[] = {
        { "last program selected", "14", "1", 14, true },
        { "one past the last", "15", "1", 0, false },
        { "negative", "-1", "1", 0, false },
        { "selected attribute missing", "14", std::nullopt, 0, false },
        { "not selected", "14", "0", 0, false },
        { "program attribute missing", std::nullopt, "1", 0, true },
        { "leading number of the text", " 3rd", "1", 3, true },
        { "any non-zero selection", "3", "-2", 3, true },
        { "large number that wraps to 14 as a 32-bit int", "4294967310", "1", 0, false },
        { "not a number", "three", "yes", 0, false },
    };
    for (const auto& c : cases)
    {
        const auto blob = editedState ([&] (juce::XmlElement& xml) {
            // Both are removed first, so a case without a value really lacks the attribute and
            // does not keep the one from the saved state.
            xml.removeAttribute ("tidewinderProgram");
            xml.removeAttribute ("tidewinderProgramSelected");
            if (c.program)
                xml.setAttribute ("tidewinderProgram", *c.program);
            if (c.selected)
                xml.setAttribute ("tidewinderProgramSelected", *c.selected);
        });
        TidewinderProcessor processor;
        // Starts from a selected program, so an expected 0 and false must come from the restore
        // and not from a fresh processor.
        processor.setCurrentProgram (5);
        restore (processor, blob);
        EXPECT_EQ (processor.getCurrentProgram(), c.expectedProgram) << c.description;
        EXPECT_EQ (processor.programSelected.load(), c.expectedSelected) << c.description;
    }
}

TEST (PluginState, AcceptsTheStateTypeInAnyCaseAndIgnoresOtherRoots)
{
    for (const auto* tag : { "TIDEWINDER", "Preset" })
    {
        const auto blob = editedState ([&] (juce::XmlElement& xml) {
            xml.setTagName (tag);
            xml.getChildByAttribute ("id", "mix")->setAttribute ("value", 64.0);
        });
        TidewinderProcessor processor;
        restore (processor, blob);
        // A root that is not the state type leaves mix at its default of 35, while one that
        // differs only in case loads the 64.
        EXPECT_FLOAT_EQ (rawValue (processor, "mix"), juce::String (tag) == "Preset" ? 35.0f : 64.0f) << tag;
    }
}

TEST (PluginState, AcceptsAnInfiniteThemeButNoOtherNonFiniteText)
{
    TidewinderProcessor processor;
    // The theme is free text, so the word "infinity" is an ordinary value there.
    restore (processor, editedState ([] (juce::XmlElement& xml) { xml.setAttribute ("theme", "infinity"); }));
    EXPECT_EQ (processor.parameters.state.getProperty ("theme").toString(), "infinity");

    restore (processor, editedState ([] (juce::XmlElement& xml) {
        xml.setAttribute ("theme", "steel");
        xml.setAttribute ("editorZoom", "infinity");
    }));
    // The second state's theme "steel" would be acceptable alone, but the infinite zoom refuses
    // the state as a whole, so the earlier theme remains.
    EXPECT_EQ (processor.parameters.state.getProperty ("theme").toString(), "infinity");
}

TEST (PluginState, TakesStatesUpToOneMebibyte)
{
    TidewinderProcessor processor;
    // Exactly at the limit, with trailing spaces that do not change the content. The refusal test
    // covers one byte more, and together they fix the boundary as inclusive.
    restore (processor, paddedStateOfSize (hostStateByteLimit));
    EXPECT_FLOAT_EQ (rawValue (processor, "mix"), 64.0f);
}

struct RefusedBlob
{
    const char* description;
    juce::MemoryBlock blob;
};

TEST (PluginState, RefusedBlobLeavesEveryParameterAndBothProgramFieldsAsTheyWere)
{
    const auto realState = stateWithMix ("64");
    // Each state based on realState holds mix 64, so loading it by mistake would change the
    // snapshot. The eight-byte case keeps the header and no text. The replace in the last case
    // looks for the name with its equals sign, so it doubles tidewinderProgram and leaves
    // tidewinderProgramSelected alone.
    const RefusedBlob cases[] = {
        { "eight bytes", { realState.getData(), 8 } },
        { "one byte over a mebibyte", paddedStateOfSize (hostStateByteLimit + 1) },
        { "document type first", blobOf ("<!DOCTYPE x>" + textOfBlob (realState).toString()) },
        { "mix nan", stateWithMix ("nan") },
        { "mix inf", stateWithMix ("inf") },
        { "mix -INF", stateWithMix ("-INF") },
        { "mix 1e999", stateWithMix ("1e999") },
        { "root Preset", editedState ([] (juce::XmlElement& xml) { xml.setTagName ("Preset"); }) },
        { "nested a million deep", blobOf (juce::String::repeatedString ("<Tidewinder>", 1 << 18)) },
        { "instruction before text", blobOf ("<Tidewinder><?x?>text</Tidewinder>") },
        { "unterminated character reference", blobOf ("<Tidewinder>&#x") },
        // The tree would read the first of them and the next save write the last.
        { "program attributes given twice",
          blobOf (textOfBlob (realState).toString().replace ("tidewinderProgram=", "tidewinderProgram=\"3\" tidewinderProgram=")) },
    };
    for (const auto& c : cases)
    {
        TidewinderProcessor processor;
        // Mix becomes 77, which is neither the 64 in the blobs nor the default 35, so both loading
        // and resetting would be noticed. A new processor for each case keeps one failure from
        // affecting the next.
        makeDistinctive (processor);
        const auto before = snapshotOf (processor);
        restore (processor, c.blob);
        EXPECT_TRUE (snapshotOf (processor) == before) << c.description;
        // The theme is not part of the snapshot, so it needs its own check.
        EXPECT_EQ (processor.parameters.state.getProperty ("theme").toString(), "brass") << c.description;
    }
}

TEST (SavedStateValues, GivesNonFiniteParametersTheirDefaults)
{
    TidewinderProcessor processor;
    // A separate copy, so the values set below do not touch the processor's own parameters.
    auto state = processor.parameters.copyState();
    const auto setValue = [&] (const char* id, double value) {
        // A ValueTree is a handle to shared data, so setting the property on the returned
        // temporary changes the child inside state.
        state.getChildWithProperty ("id", id).setProperty ("value", value, nullptr);
    };
    setValue ("mix", std::nan (""));
    setValue ("decay", std::numeric_limits<double>::infinity());
    setValue ("output", -std::numeric_limits<double>::infinity());
    setValue ("tone", 8.0);

    // Changes the tree in place, so the values are read back from the same state.
    replaceNonFiniteParameterValues (state);
    const auto valueOf = [&] (const char* id) {
        return static_cast<double> (state.getChildWithProperty ("id", id).getProperty ("value"));
    };
    EXPECT_DOUBLE_EQ (valueOf ("mix"), 35.0);
    // Compared as a float because 4.4 has no exact binary form: the table's float, widened to
    // double, differs from the double 4.4.
    EXPECT_FLOAT_EQ (static_cast<float> (valueOf ("decay")), 4.4f);
    EXPECT_DOUBLE_EQ (valueOf ("output"), 0.0);
    // 8 is finite and differs from the default of 7, which shows that ordinary values are left
    // alone.
    EXPECT_DOUBLE_EQ (valueOf ("tone"), 8.0);
}

} // namespace
} // namespace tidewinder
