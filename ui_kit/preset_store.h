#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velk_ui
{

// User presets as files, one per preset, in baseFolder/VelkAudio/<product>/Presets. A preset file is
// a small XML document naming the product and a format version, with the processor's state blob in
// Base64. Every operation answers with juce::Result: ok, or failed with one sentence for the user.
// A preset is applied only after its state has passed the guarded state reader, so a refused preset
// leaves the processor as it was. Message thread only.
//
// A name that identifies an existing preset (load, delete, the old name of a rename) is a name as
// getPresetNames lists it, and acts on that file alone. A new name (save, the new name of a rename)
// is first put in its file-name form with sanitiseName.
class PresetStore
{
public:
    static constexpr const char* fileExtension = ".velkpreset";

    // Larger preset files and state blobs are refused.
    static constexpr int byteLimit = 65536;

    // The answer to a name that gives no usable file name.
    static constexpr const char* invalidNameMessage = "Please enter a valid preset name.";

    // An empty baseFolder means the user's application-data folder.
    PresetStore (juce::AudioProcessor& processor, const juce::String& productName,
                 const juce::File& baseFolder = {});

    // The file-name form of a preset name: without the characters that file names cannot hold, at
    // most 128 characters, without leading dots or "~" (a hidden file, or the home folder), runs of
    // spaces made one, trimmed. Empty when nothing usable is left.
    static juce::String sanitiseName (const juce::String& name);

    // The file of a preset: the one listed under exactly this name, else the file of the sanitised
    // name. An empty juce::File when the name gives no file inside the preset folder.
    juce::File presetFile (const juce::String& name) const;

    // The presets on disk, named as their files are, sorted ignoring case.
    juce::StringArray getPresetNames() const;

    // Overwriting replaces only a preset whose name is exactly this one, never another preset that
    // the name merely sanitises to.
    juce::Result savePreset (const juce::String& name, bool overwrite);
    juce::Result loadPreset (const juce::String& name);

    // What loadPreset does with the text once it has read the file: checks the document step by
    // step and applies its state only when every check passes.
    juce::Result loadPresetText (const juce::String& text);

    juce::Result renamePreset (const juce::String& oldName, const juce::String& newName);
    juce::Result deletePreset (const juce::String& name);
    bool presetExists (const juce::String& name) const;

private:
    juce::File presetFolder() const;
    juce::Array<juce::File> presetFiles() const;

    // The file listed under exactly this name; an empty juce::File when there is none.
    juce::File listedFile (const juce::String& name) const;

    // The file of an already sanitised name; an empty juce::File when it is empty or would not lie
    // directly inside the preset folder.
    juce::File fileOfCleanName (const juce::String& cleanName) const;

    // Whether a state has the root element of the processor's own state. The processor ignores any
    // other, so such a preset is refused rather than reported as loaded.
    bool hasOwnStateRoot (const juce::XmlElement& state) const;

    juce::AudioProcessor& processor;
    juce::String productName;
    juce::File baseFolder;
};

} // namespace velk_ui
