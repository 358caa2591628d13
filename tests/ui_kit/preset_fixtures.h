#pragma once

// Preset documents at the edges of what loading accepts. The preset store's tests load them from
// files; the preset fuzz target starts from them.
#include "xml/xml_fixtures.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace velk_ui::test
{

// A preset as loading expects it, "$STATE" standing for its state.
constexpr const char* presetTemplate =
    "<VelkUserPreset product=\"Tidewinder\" formatVersion=\"1\"><State>$STATE</State></VelkUserPreset>";

// The document with the Base64 of the state blob in place of "$STATE".
inline juce::String withState (const juce::String& document, const juce::MemoryBlock& state)
{
    return document.replace ("$STATE", juce::Base64::toBase64 (state.getData(), state.getSize()));
}

struct PresetCase
{
    const char* what;
    juce::String text;
    const char* message; // that loading gives; empty where it loads
};

// Documents that loading refuses for each of its reasons in turn. Those that get as far as the
// state hold ownState, a state of the processor that loads them, or that state spoiled.
inline std::vector<PresetCase> refusedPresets (const juce::MemoryBlock& ownState)
{
    const auto ownXml = [&ownState] {
        return juce::AudioProcessor::getXmlFromBinary (ownState.getData(), static_cast<int> (ownState.getSize()));
    };
    const auto edited = [&ownXml] (const std::function<void (juce::XmlElement&)>& edit) {
        auto xml = ownXml();
        edit (*xml);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
        return block;
    };
    const auto nanState = edited ([] (juce::XmlElement& xml) { xml.getChildByName ("PARAM")->setAttribute ("value", "nan"); });
    const auto foreignRoot = edited ([] (juce::XmlElement& xml) { xml.setTagName ("Preset"); });
    const auto doctype = blobOf ("<!DOCTYPE Tidewinder>" + ownXml()->toString (juce::XmlElement::TextFormat().withoutHeader()));
    // As deep as fits into a preset file once in Base64.
    const auto deepState = blobOf ("<Tidewinder>" + repeated ("<a>", 15000));
    const juce::String preset (presetTemplate);

    return {
        { "an empty file", "", "That preset file is not a valid Velk preset." },
        { "a file that is not XML", "just some words", "That preset file is not a valid Velk preset." },
        { "another root element", "<Preset product=\"Tidewinder\" formatVersion=\"1\"/>",
          "That preset file is not a valid Velk preset." },
        { "a document-type declaration", "<!DOCTYPE VelkUserPreset>" + withState (preset, ownState),
          "That preset file is not a valid Velk preset." },
        { "deeply nested XML", "<VelkUserPreset>" + repeated ("<a>", 20000), "That preset file is not a valid Velk preset." },
        { "another product", withState (preset.replace ("Tidewinder", "Other"), ownState),
          "That preset was made for Other, not Tidewinder." },
        { "no product", withState (preset.replace (" product=\"Tidewinder\"", ""), ownState),
          "That preset was made for , not Tidewinder." },
        { "no format version", withState (preset.replace (" formatVersion=\"1\"", ""), ownState),
          "That preset file is missing its format version." },
        { "no state element", "<VelkUserPreset product=\"Tidewinder\" formatVersion=\"1\"/>",
          "That preset file is missing its state data." },
        { "an empty state element", withState (preset, {}), "That preset file is corrupt." },
        { "state text that is not Base64", preset.replace ("$STATE", "@@@@"), "That preset file is corrupt." },
        { "a state that is not a blob", withState (preset, juce::MemoryBlock ("not a state blob", 16)),
          "That preset file's state data is corrupt." },
        { "a state with a NaN value", withState (preset, nanState), "That preset file's state data is corrupt." },
        { "a state with a document type", withState (preset, doctype), "That preset file's state data is corrupt." },
        { "a state nested too deep", withState (preset, deepState), "That preset file's state data is corrupt." },
        { "a state the processor would ignore", withState (preset, foreignRoot), "That preset file's state data is corrupt." },
    };
}

// Format versions (as the attribute's text) and what loading a preset that holds ownState says.
inline std::vector<PresetCase> formatVersionPresets (const juce::MemoryBlock& ownState)
{
    const std::pair<const char*, const char*> versions[] = {
        { " 1 ", "" },
        { "01", "" },
        { "000001", "" },
        { "1.0", "That preset file has an invalid format version." },
        { "+1", "That preset file has an invalid format version." },
        { "-1", "That preset file has an invalid format version." },
        { "", "That preset file has an invalid format version." },
        { "0", "That preset file has an unsupported format version." },
        { "0000001", "That preset file has an unsupported format version." },
        { "2", "That preset was saved by a newer version of this plug-in." },
    };

    std::vector<PresetCase> cases;
    for (const auto& [version, message] : versions)
    {
        const auto attribute = "formatVersion=\"" + juce::String (version) + "\"";
        cases.push_back ({ version, withState (juce::String (presetTemplate).replace ("formatVersion=\"1\"", attribute), ownState), message });
    }
    return cases;
}

} // namespace velk_ui::test
