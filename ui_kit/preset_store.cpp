/*
 * Keeps a processor's state as one XML file per user preset and brings it back through a chain of
 * checks. Saving takes the state blob from the processor, wraps it in Base64 beside the product
 * and format version, and writes the file; loading undoes this step by step and hands the blob to
 * the processor last. Names reach files by two routes: listedFile matches names found on disk,
 * while fileOfCleanName builds a path from a sanitised name. The folder is read again whenever
 * presets are listed or looked up, so changes made on disk in between are seen.
 */
#include "ui_kit/preset_store.h"

#include "ui_kit/xml/state_reader.h"

namespace velk_ui
{
namespace
{

constexpr const char* rootTag = "VelkUserPreset";
constexpr int formatVersion = 1;

// Ignoring case, as juce::XmlElement::hasTagName compares (without its debug-build warning).
bool hasTag (const juce::XmlElement& xml, const juce::String& tag)
{
    return xml.getTagName().equalsIgnoreCase (tag);
}

constexpr const char* noLongerExists = "That preset no longer exists.";

juce::String alreadyExists (const juce::String& name)
{
    return "A preset named \"" + name + "\" already exists.";
}

// The text of a preset file; empty when the file is too large or cannot be opened.
juce::String readPresetText (const juce::File& file)
{
    if (file.getSize() > PresetStore::byteLimit)
        return {};

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return {};

    juce::MemoryBlock bytes;
    // Asking for one byte more than the limit keeps a file that grew after the size check
    // recognisable as too long; cut to exactly byteLimit, it would look like one that fits the
    // limit given to parseXmlSafely.
    stream.readIntoMemoryBlock (bytes, PresetStore::byteLimit + 1);
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), static_cast<int> (bytes.getSize()));
}

// UTF-8 without a byte-order mark, CRLF line ends.
bool writePresetFile (const juce::File& file, const juce::XmlElement& preset)
{
    // replaceWithText writes a temporary file and then swaps it in, so a failed write leaves an
    // existing preset as it was.
    return file.replaceWithText (preset.toString(), false, false, "\r\n");
}

juce::Result checkFormatVersion (const juce::XmlElement& preset)
{
    if (! preset.hasAttribute ("formatVersion"))
        return juce::Result::fail ("That preset file is missing its format version.");

    const auto version = preset.getStringAttribute ("formatVersion").trim();
    if (version.isEmpty() || ! version.containsOnly ("0123456789"))
        return juce::Result::fail ("That preset file has an invalid format version.");

    const auto unsupported = juce::Result::fail ("That preset file has an unsupported format version.");
    // The length is capped before getIntValue because a long run of digits would overflow an int.
    // What remains compares as a number: "1" and "01" pass, "0" is unsupported, and "2" gets the
    // message about a newer version.
    if (version.length() > 6)
        return unsupported;

    const auto number = version.getIntValue();
    if (number > formatVersion)
        return juce::Result::fail ("That preset was saved by a newer version of this plug-in.");

    return number == formatVersion ? juce::Result::ok() : unsupported;
}

} // namespace

PresetStore::PresetStore (juce::AudioProcessor& processorToUse, const juce::String& product,
                          const juce::File& base)
    : processor (processorToUse),
      productName (product),
      baseFolder (base == juce::File() ? juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                       : base)
{
}

juce::String PresetStore::sanitiseName (const juce::String& name)
{
    auto s = juce::File::createLegalFileName (name).trim();

    // Each round drops one character and trims again, since the trim can bring another dot or "~"
    // to the front: ". ~Lead" becomes "~Lead" and then "Lead".
    while (s.startsWithChar ('.') || s.startsWithChar ('~'))
        s = s.substring (1).trim();

    // One pass only halves a run, so it repeats: four spaces become two, then one.
    while (s.contains ("  "))
        s = s.replace ("  ", " ");

    return s.trim();
}

juce::File PresetStore::presetFolder() const
{
    return baseFolder.getChildFile ("VelkAudio").getChildFile (productName).getChildFile ("Presets");
}

juce::Array<juce::File> PresetStore::presetFiles() const
{
    return presetFolder().findChildFiles (juce::File::findFiles, false, juce::String ("*") + fileExtension,
                                          juce::File::FollowSymlinks::yes);
}

juce::File PresetStore::listedFile (const juce::String& name) const
{
    // The argument is only compared, case-sensitively, with names found on disk and never made
    // into a path, so a name holding ".." or a separator cannot lead out of the folder.
    for (const auto& file : presetFiles())
        if (file.getFileNameWithoutExtension() == name)
            return file;

    return {};
}

juce::File PresetStore::fileOfCleanName (const juce::String& cleanName) const
{
    if (cleanName.isEmpty())
        return {};

    const auto folder = presetFolder();
    const auto file = folder.getChildFile (cleanName + fileExtension);
    // getChildFile resolves ".." and absolute paths, so the parent is compared to make sure the
    // result is a direct child of the folder.
    return file.getParentDirectory() == folder ? file : juce::File();
}

juce::File PresetStore::presetFile (const juce::String& name) const
{
    // The listing comes first because a file on disk may have a name that sanitising would change:
    // "A  B" with two spaces is found as it stands, while its sanitised form would point to "A B".
    if (const auto listed = listedFile (name); listed != juce::File())
        return listed;

    return fileOfCleanName (sanitiseName (name));
}

juce::StringArray PresetStore::getPresetNames() const
{
    juce::StringArray names;
    for (const auto& file : presetFiles())
        names.add (file.getFileNameWithoutExtension());

    names.sort (true);
    return names;
}

bool PresetStore::presetExists (const juce::String& name) const
{
    return presetFile (name).existsAsFile();
}

juce::Result PresetStore::savePreset (const juce::String& name, bool overwrite)
{
    const auto file = presetFile (name);
    if (file == juce::File())
        return juce::Result::fail (invalidNameMessage);

    const auto presetName = file.getFileNameWithoutExtension();
    // With "My Tune" on disk, saving as "My: Tune" sanitises to the same file but is refused even
    // with overwrite set, because the two names differ. The caller has to ask again with the name
    // as listed.
    if (file.exists() && ! (overwrite && presetName == name))
        return juce::Result::fail (alreadyExists (presetName));

    if (presetFolder().createDirectory().failed())
        return juce::Result::fail ("Could not create the presets folder.");

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    if (state.isEmpty())
        return juce::Result::fail ("The plug-in returned no state to save.");

    juce::XmlElement preset (rootTag);
    // This attribute is a label inside the file: listing goes by the file name, and loadPresetText
    // does not compare it.
    preset.setAttribute ("name", presetName);
    preset.setAttribute ("product", productName);
    preset.setAttribute ("formatVersion", formatVersion);
    preset.createNewChildElement ("State")->addTextElement (juce::Base64::toBase64 (state.getData(), state.getSize()));

    if (! writePresetFile (file, preset))
        return juce::Result::fail ("Could not write the preset file.");

    return juce::Result::ok();
}

juce::Result PresetStore::loadPreset (const juce::String& name)
{
    const auto file = listedFile (name);
    if (! file.existsAsFile())
        return juce::Result::fail (noLongerExists);

    // Checked here too because readPresetText answers an oversized file with empty text, which
    // could not tell the user the reason.
    if (file.getSize() > byteLimit)
        return juce::Result::fail ("That preset file is too large.");

    return loadPresetText (readPresetText (file));
}

juce::Result PresetStore::loadPresetText (const juce::String& text)
{
    const auto preset = parseXmlSafely (text, byteLimit);
    if (preset == nullptr || ! hasTag (*preset, rootTag))
        return juce::Result::fail ("That preset file is not a valid Velk preset.");

    const auto fileProduct = preset->getStringAttribute ("product");
    // Product and version are judged before the state is decoded, so a preset of another product
    // or a newer format is refused for that reason and not as corrupt.
    if (fileProduct != productName)
        return juce::Result::fail ("That preset was made for " + fileProduct + ", not " + productName + ".");

    if (const auto version = checkFormatVersion (*preset); version.failed())
        return version;

    const auto* stateElement = preset->getChildByName ("State");
    if (stateElement == nullptr)
        return juce::Result::fail ("That preset file is missing its state data.");

    juce::MemoryOutputStream state (256);
    if (! juce::Base64::convertFromBase64 (state, stateElement->getAllSubText().trim()) || state.getDataSize() == 0)
        return juce::Result::fail ("That preset file is corrupt.");

    const auto stateSize = static_cast<int> (state.getDataSize());
    // The parsed XML serves only as a check; the processor receives the decoded bytes themselves.
    const auto stateXml = readStateXml (state.getData(), stateSize, byteLimit, {});
    if (stateXml == nullptr || ! hasOwnStateRoot (*stateXml))
        return juce::Result::fail ("That preset file's state data is corrupt.");

    processor.setStateInformation (state.getData(), stateSize);
    return juce::Result::ok();
}

bool PresetStore::hasOwnStateRoot (const juce::XmlElement& state) const
{
    // The expected root tag comes from the processor's current state, so no tag is fixed here. It
    // must be in the binary XML form that getXmlFromBinary reads; otherwise ownXml is null and
    // every preset is refused.
    juce::MemoryBlock own;
    processor.getStateInformation (own);
    const auto ownXml = juce::AudioProcessor::getXmlFromBinary (own.getData(), static_cast<int> (own.getSize()));
    return ownXml != nullptr && hasTag (state, ownXml->getTagName());
}

juce::Result PresetStore::renamePreset (const juce::String& oldName, const juce::String& newName)
{
    const auto clean = sanitiseName (newName);
    const auto newFile = fileOfCleanName (clean);
    if (newFile == juce::File())
        return juce::Result::fail (invalidNameMessage);

    const auto oldFile = listedFile (oldName);
    if (! oldFile.existsAsFile())
        return juce::Result::fail (noLongerExists);

    // moveFileTo replaces an existing target, so another preset of that name has to be caught
    // first. On Windows and macOS juce::File compares paths ignoring case, which lets a rename
    // from "lead" to "Lead" through there.
    if (newFile != oldFile && newFile.exists())
        return juce::Result::fail (alreadyExists (clean));

    if (! oldFile.moveFileTo (newFile))
        return juce::Result::fail ("Could not rename the preset.");

    // The name inside the file follows the rename when the file still reads as a preset; a failure
    // here keeps the moved file with its old name attribute.
    if (auto preset = parseXmlSafely (readPresetText (newFile), byteLimit);
        preset != nullptr && hasTag (*preset, rootTag))
    {
        preset->setAttribute ("name", clean);
        writePresetFile (newFile, *preset);
    }

    return juce::Result::ok();
}

juce::Result PresetStore::deletePreset (const juce::String& name)
{
    const auto file = listedFile (name);
    // deleteFile also reports success for a file that is already gone, so only this check can tell
    // the user that the preset had vanished.
    if (! file.existsAsFile())
        return juce::Result::fail (noLongerExists);

    if (! file.deleteFile())
        return juce::Result::fail ("Could not delete the preset.");

    return juce::Result::ok();
}

} // namespace velk_ui
