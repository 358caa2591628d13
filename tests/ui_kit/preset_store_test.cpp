/*
 * Runs a preset store against real files under a temporary home: how names become file names, what
 * a saved file holds, which files loading refuses and with what message, and how saving, renaming
 * and deleting treat what is already on disk. The processor's length parameter marks one state
 * from another: a test saves at one length, moves the parameter, loads, and reads the length back.
 * A second fixture puts a file whose name sanitising would never give next to the file it
 * sanitises to, so that acting on the wrong one shows as a wrong length or a wrong list.
 */
#include "ui_kit/preset_store.h"

#include "preset_fixtures.h"
#include "preset_test_support.h"
#include "tests/support/bare_processor.h"

#include <gtest/gtest.h>

namespace velk_ui
{
namespace
{

using namespace test;

// Must stay the same text as the harness gives its store and the fixture documents carry, since
// the saved product attribute is compared with it.
constexpr const char* product = "Tidewinder";

// Makes a folder refuse every change of its entries, even by root, while it lives. Needs chattr
// and the right to set the immutable flag.
class ScopedImmutableFolder
{
public:
    explicit ScopedImmutableFolder (const juce::File& folderToLock) : folder (folderToLock), locked (chattr ("+i")) {}
    ~ScopedImmutableFolder()
    {
        // Clears the flag only where it was set. The lock is a local of the test body, so the
        // folder can be changed again before the fixture's members, the temporary home among them,
        // are destroyed.
        if (locked)
            chattr ("-i");
    }

    bool isLocked() const noexcept { return locked; }

private:
    bool chattr (const char* flag) const
    {
        juce::ChildProcess process;
        // The 0 asks for none of the child's output. A failed start, a run of more than 10 seconds
        // and a non-zero exit code all give false.
        return process.start (juce::StringArray { "chattr", flag, folder.getFullPathName() }, 0)
               && process.waitForProcessToFinish (10000) && process.getExitCode() == 0;
    }

    // Declared before locked, because the initialiser of locked runs chattr(), which already reads
    // this path.
    juce::File folder;
    bool locked;
};

class PresetStoreTest : public ::testing::Test, protected PresetHarness
{
protected:
    void writePreset (const juce::String& fileName, const juce::String& text)
    {
        // A test may write a file before any save has made the folder. Existing text is replaced,
        // so a loop can reuse one file name for all its cases.
        presetFolder().createDirectory();
        fileNamed (fileName).replaceWithText (text);
    }
};

TEST_F (PresetStoreTest, SanitisedNamesAreLegalFileNamesThatStayInTheFolder)
{
    // Illegal characters go, runs of spaces shrink to one, and any leading mix of spaces, dots and
    // tildes is dropped. So "~/../evil" loses its slashes and then the leading "~..", leaving
    // "evil", while the tilde inside "a~b" and the final dot of "My preset." stay.
    const std::pair<const char*, const char*> cases[] = {
        { "  ..My   preset.  ", "My preset." },
        { "a/b:c", "abc" },
        { "...", "" },
        { "   ", "" },
        { "///", "" },
        { "\"#@,;:<>*^|?\\/", "" },
        { "~", "" },
        { "~evil", "evil" },
        { "~/../evil", "evil" },
        { ". ~ .~x", "x" },
        { "a~b", "a~b" },
        { "Lead #1", "Lead 1" },
    };

    for (const auto& [name, expected] : cases)
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (PresetStore::sanitiseName (name), juce::String (expected));
    }

    EXPECT_EQ (PresetStore::sanitiseName (repeated ("x", 200)).length(), 128);
}

TEST_F (PresetStoreTest, PresetFilesLieDirectlyInsideThePresetFolder)
{
    // Each name tries to leave the folder by a home prefix, a parent step or a backslash path; the
    // resulting file must still have the preset folder as its direct parent.
    for (const auto* name : { "Warm", "~Warm", "~/Warm", "../Warm", "~root/Warm", "a\\..\\..\\b" })
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (store.presetFile (name).getParentDirectory(), presetFolder());
    }

    EXPECT_EQ (store.presetFile ("Warm"), fileNamed ("Warm.velkpreset"));
    // Names with nothing left after sanitising give an empty File, not the folder itself or its
    // parent.
    EXPECT_EQ (store.presetFile ("~"), juce::File());
    EXPECT_EQ (store.presetFile (".."), juce::File());
}

TEST_F (PresetStoreTest, ANameBeginningWithATildeIsSavedInsideThePresetFolder)
{
    ASSERT_TRUE (store.savePreset ("~evil", false).wasOk());

    EXPECT_TRUE (fileNamed ("evil.velkpreset").existsAsFile());
    // A tilde that survived into the path could have been read as the home folder, so the file's
    // absence there is checked as well.
    EXPECT_FALSE (home.getFolder().getChildFile ("evil.velkpreset").exists());
    EXPECT_EQ (store.savePreset ("~", false).getErrorMessage(), "Please enter a valid preset name.");
}

TEST_F (PresetStoreTest, SavedFileIsUtf8XmlWithCrlfAndTheStateInBase64)
{
    ASSERT_TRUE (store.savePreset ("  Warm  room ", false).wasOk());

    const auto file = fileNamed ("Warm room.velkpreset");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto text = bytes.toString();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VelkUserPreset "));
    // With every CRLF pair taken out, any CR or LF still found must have stood alone.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "only CRLF line ends";

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // Both the count and the order of the attributes are fixed here, so adding or moving one in
    // the saved format breaks this test.
    ASSERT_EQ (xml->getNumAttributes(), 3);
    EXPECT_EQ (xml->getAttributeName (0), "name");
    EXPECT_EQ (xml->getAttributeValue (0), "Warm room");
    EXPECT_EQ (xml->getAttributeName (1), "product");
    EXPECT_EQ (xml->getAttributeValue (1), product);
    EXPECT_EQ (xml->getAttributeName (2), "formatVersion");
    EXPECT_EQ (xml->getAttributeValue (2), "1");

    juce::MemoryOutputStream decoded;
    ASSERT_NE (xml->getChildByName ("State"), nullptr);
    ASSERT_TRUE (juce::Base64::convertFromBase64 (decoded, xml->getChildByName ("State")->getAllSubText()));
    // Nothing has changed the processor since the save, so the decoded bytes must equal its state
    // now.
    EXPECT_EQ (decoded.getMemoryBlock(), state());
}

TEST_F (PresetStoreTest, LoadingASavedPresetRestoresItsState)
{
    save ("Short", 12.0f);
    // Moves away from the saved 12, so that a load which did nothing would read 22.
    setLength (22.0f);

    const auto result = store.loadPreset ("Short");

    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_FLOAT_EQ (length(), 12.0f);
}

TEST_F (PresetStoreTest, SavingOverAnExistingPresetNeedsOverwrite)
{
    save ("Warm", 12.0f);
    setLength (22.0f);

    EXPECT_EQ (store.savePreset ("Warm", false).getErrorMessage(), "A preset named \"Warm\" already exists.");
    ASSERT_TRUE (store.savePreset ("Warm", true).wasOk());

    // The file held 12 and was overwritten at 22. With the parameter now at 16, reading 22 shows
    // that the second save reached the file.
    setLength (16.0f);
    ASSERT_TRUE (store.loadPreset ("Warm").wasOk());
    EXPECT_FLOAT_EQ (length(), 22.0f);
}

TEST_F (PresetStoreTest, SaveReportsWhyItFailed)
{
    EXPECT_EQ (store.savePreset (" . . ", false).getErrorMessage(), "Please enter a valid preset name.");

    // A folder that is not empty stands where the file would go.
    ASSERT_TRUE (fileNamed ("Folder.velkpreset").getChildFile ("inside").create());
    // Overwriting is allowed here, so the refusal comes from the write and not from the name being
    // taken.
    EXPECT_EQ (store.savePreset ("Folder", true).getErrorMessage(), "Could not write the preset file.");

    tidewinder::testing::BareProcessor stateless;
    PresetStore statelessStore (stateless, product);
    EXPECT_EQ (statelessStore.savePreset ("Empty", false).getErrorMessage(), "The plug-in returned no state to save.");

    const auto elsewhere = home.getFolder().getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.getChildFile ("VelkAudio/Tidewinder").createDirectory());
    ASSERT_TRUE (elsewhere.getChildFile ("VelkAudio/Tidewinder/Presets").replaceWithText ("a file, not a folder"));
    // The third argument stands in for the application data folder. A plain file already sits at
    // the path where this store would create its Presets folder, so creating it fails.
    PresetStore blockedStore (processor, product, elsewhere);
    EXPECT_EQ (blockedStore.savePreset ("Warm", false).getErrorMessage(), "Could not create the presets folder.");
}

TEST_F (PresetStoreTest, ListsTheFileNamesOnDiskSortedIgnoringCase)
{
    EXPECT_TRUE (store.getPresetNames().isEmpty()) << "no folder yet";

    presetFolder().createDirectory();
    // The content is not a valid preset, which shows that listing goes by file name and not by
    // whether a file would load.
    for (const auto* fileName : { "b.velkpreset", "A.velkpreset", "c.velkpreset", "  x.velkpreset",
                                  "notes.txt", "d.velkpreset.bak" })
        fileNamed (fileName).replaceWithText ("x");
    // A folder with the right extension must not be listed.
    fileNamed ("e.velkpreset").createDirectory();

    // Leading spaces are kept as they are on disk, and "A" comes before "b" because case is
    // ignored.
    EXPECT_EQ (store.getPresetNames(), juce::StringArray ({ "  x", "A", "b", "c" }));
}

TEST_F (PresetStoreTest, RefusedPresetsReportWhyAndLeaveTheStateAsItWas)
{
    setLength (13.0f);
    // Serves twice: as the valid state inside the fixture documents, and as the blob that the
    // processor must still return after each refusal.
    const auto before = state();

    for (const auto& c : refusedPresets (before))
    {
        SCOPED_TRACE (c.what);
        writePreset ("Broken.velkpreset", c.text);
        EXPECT_EQ (store.loadPreset ("Broken").getErrorMessage(), juce::String (c.message));
        EXPECT_EQ (state(), before);
    }
}

TEST_F (PresetStoreTest, FormatVersionMustBeOneWrittenWithDigitsOnly)
{
    for (const auto& c : formatVersionPresets (state()))
    {
        SCOPED_TRACE (c.what);
        writePreset ("Versioned.velkpreset", c.text);
        // A successful result has an empty message, so the cases with an empty message are those
        // that load. Six characters, "000001", still count as 1, while the seven of "0000001" are
        // refused as unsupported.
        EXPECT_EQ (store.loadPreset ("Versioned").getErrorMessage(), juce::String (c.message));
    }
}

TEST_F (PresetStoreTest, RootTagIsComparedIgnoringCase)
{
    setLength (12.0f);
    // The state is captured at 12 before the parameter moves to 20, so reading 12 below means that
    // the lower-case document was applied.
    writePreset ("Lower.velkpreset", withState (juce::String (presetTemplate).replace ("VelkUserPreset", "velkuserpreset"), state()));
    setLength (20.0f);

    EXPECT_TRUE (store.loadPreset ("Lower").wasOk());
    EXPECT_FLOAT_EQ (length(), 12.0f);
}

TEST_F (PresetStoreTest, FilesUpTo65536BytesLoadAndLargerOnesAreRefused)
{
    ASSERT_TRUE (store.savePreset ("Padded", false).wasOk());
    auto xml = juce::parseXML (fileNamed ("Padded.velkpreset"));
    ASSERT_NE (xml, nullptr);

    // An attribute that loading ignores pads the file to the size wanted.
    const auto writePadded = [&] (int fileSize) {
        // Emptied first so that the measured size already includes the attribute's own markup;
        // after that each "x" adds one byte. If the bare document takes 1000 bytes, a target of
        // 65536 needs 64536 of them. It also clears the padding of the call before.
        xml->setAttribute ("padding", "");
        const auto bare = static_cast<int> (xml->toString().getNumBytesAsUTF8());
        xml->setAttribute ("padding", repeated ("x", fileSize - bare));
        // Written as UTF-8 without a byte order mark and with CRLF line ends, so that the file is
        // as long as the measured text.
        fileNamed ("Padded.velkpreset").replaceWithText (xml->toString(), false, false, "\r\n");
        return fileNamed ("Padded.velkpreset").getSize();
    };

    // The size on disk is asserted before loading, so the test cannot pass on a file that misses
    // the limit by a few bytes.
    ASSERT_EQ (writePadded (PresetStore::byteLimit), PresetStore::byteLimit);
    EXPECT_TRUE (store.loadPreset ("Padded").wasOk());

    ASSERT_EQ (writePadded (PresetStore::byteLimit + 1), PresetStore::byteLimit + 1);
    EXPECT_EQ (store.loadPreset ("Padded").getErrorMessage(), "That preset file is too large.");
}

TEST_F (PresetStoreTest, MissingPresetsNoLongerExist)
{
    const juce::String missing ("That preset no longer exists.");
    EXPECT_EQ (store.loadPreset ("Gone").getErrorMessage(), missing);
    EXPECT_EQ (store.deletePreset ("Gone").getErrorMessage(), missing);
    EXPECT_EQ (store.renamePreset ("Gone", "Back").getErrorMessage(), missing);
    EXPECT_FALSE (store.presetExists ("Gone"));
    // A name that sanitises to nothing does not exist, even though the preset folder itself might.
    EXPECT_FALSE (store.presetExists ("..."));
}

TEST_F (PresetStoreTest, RenameMovesTheFileAndRewritesItsName)
{
    ASSERT_TRUE (store.savePreset ("warm", false).wasOk());

    ASSERT_TRUE (store.renamePreset ("warm", "  Warm  hall").wasOk());

    EXPECT_FALSE (store.presetExists ("warm"));
    EXPECT_EQ (store.getPresetNames(), juce::StringArray ("Warm hall"));
    const auto xml = juce::parseXML (fileNamed ("Warm hall.velkpreset"));
    ASSERT_NE (xml, nullptr);
    // Renaming does more than move the file: the name stored inside must follow, in its sanitised
    // form.
    EXPECT_EQ (xml->getStringAttribute ("name"), "Warm hall");
    EXPECT_TRUE (store.loadPreset ("Warm hall").wasOk());

    // The trailing space is sanitised away, so the target is the source itself and must not be
    // refused as an existing preset.
    ASSERT_TRUE (store.renamePreset ("Warm hall", "Warm hall ").wasOk()) << "onto its own file";
    EXPECT_TRUE (store.presetExists ("Warm hall"));
}

TEST_F (PresetStoreTest, RenameRefusesAnUnusableNameAndAnExistingPreset)
{
    save ("One", 12.0f);
    save ("Two", 20.0f);

    // The new name is sanitised before it is looked up, and the message quotes the sanitised form.
    EXPECT_EQ (store.renamePreset ("One", " Two ").getErrorMessage(), "A preset named \"Two\" already exists.");
    EXPECT_EQ (store.renamePreset ("One", "~").getErrorMessage(), "Please enter a valid preset name.");

    EXPECT_EQ (store.getPresetNames(), juce::StringArray ({ "One", "Two" }));
    ASSERT_TRUE (store.loadPreset ("One").wasOk());
    EXPECT_FLOAT_EQ (length(), 12.0f);
}

TEST_F (PresetStoreTest, RenameAndDeleteReportAFolderThatRefusesChanges)
{
    save ("Warm", 12.0f);
    // Locked only after the save, which needs to create its file in the folder.
    const ScopedImmutableFolder lock (presetFolder());
    if (! lock.isLocked())
        GTEST_SKIP() << "the folder cannot be made immutable here";

    EXPECT_EQ (store.renamePreset ("Warm", "Hot").getErrorMessage(), "Could not rename the preset.");
    EXPECT_EQ (store.deletePreset ("Warm").getErrorMessage(), "Could not delete the preset.");
    // The failed rename must not leave a "Hot" file behind either.
    EXPECT_EQ (store.getPresetNames(), juce::StringArray ("Warm"));
}

TEST_F (PresetStoreTest, DeleteRemovesOnlyThatPreset)
{
    ASSERT_TRUE (store.savePreset ("One", false).wasOk());
    ASSERT_TRUE (store.savePreset ("Two", false).wasOk());

    EXPECT_TRUE (store.deletePreset ("One").wasOk());

    EXPECT_EQ (store.getPresetNames(), juce::StringArray ("Two"));
}

// "Lead #1" cannot come from sanitising, but can be put there by hand; it sanitises to "Lead 1".
class ListedNamesTest : public PresetStoreTest
{
protected:
    void SetUp() override
    {
        saveAsFileName ("Lead #1.velkpreset", 11.0f);
        save ("Lead 1", 21.0f);
        // Neither file holds 16, so a later save of the current state can be told from both.
        setLength (16.0f);
        ASSERT_EQ (store.getPresetNames(), juce::StringArray ({ "Lead #1", "Lead 1" }));
    }

    // Reads the length a preset holds and puts the processor's state back, so that calls can
    // follow one another without changing what a later save would write.
    float lengthIn (const juce::String& name)
    {
        const auto keep = state();
        EXPECT_TRUE (store.loadPreset (name).wasOk());
        const auto loaded = length();
        processor.setStateInformation (keep.getData(), static_cast<int> (keep.getSize()));
        return loaded;
    }
};

TEST_F (ListedNamesTest, LoadActsOnTheListedFile)
{
    // An exact match on disk wins over the sanitised name; otherwise both calls would load "Lead
    // 1" and give 21.
    EXPECT_FLOAT_EQ (lengthIn ("Lead #1"), 11.0f);
    EXPECT_FLOAT_EQ (lengthIn ("Lead 1"), 21.0f);
}

TEST_F (ListedNamesTest, DeleteActsOnTheListedFile)
{
    ASSERT_TRUE (store.deletePreset ("Lead #1").wasOk());

    EXPECT_EQ (store.getPresetNames(), juce::StringArray ("Lead 1"));
    EXPECT_FLOAT_EQ (lengthIn ("Lead 1"), 21.0f);
}

TEST_F (ListedNamesTest, RenameActsOnTheListedFile)
{
    ASSERT_TRUE (store.renamePreset ("Lead #1", "Lead 2").wasOk());

    EXPECT_EQ (store.getPresetNames(), juce::StringArray ({ "Lead 1", "Lead 2" }));
    EXPECT_FLOAT_EQ (lengthIn ("Lead 2"), 11.0f);
}

TEST_F (ListedNamesTest, SaveActsOnTheListedFile)
{
    // Must write the current 16 into the listed file, not into the file that its sanitised name
    // points to.
    ASSERT_TRUE (store.savePreset ("Lead #1", true).wasOk());

    EXPECT_EQ (store.getPresetNames(), juce::StringArray ({ "Lead #1", "Lead 1" }));
    EXPECT_FLOAT_EQ (lengthIn ("Lead #1"), 16.0f);
    EXPECT_FLOAT_EQ (lengthIn ("Lead 1"), 21.0f);
}

TEST_F (ListedNamesTest, AListedPresetThatVanishedNeverTakesAnotherOneWithIt)
{
    ASSERT_TRUE (fileNamed ("Lead #1.velkpreset").deleteFile());

    EXPECT_EQ (store.loadPreset ("Lead #1").getErrorMessage(), "That preset no longer exists.");
    EXPECT_EQ (store.deletePreset ("Lead #1").getErrorMessage(), "That preset no longer exists.");
    // With its file gone, "Lead #1" is sanitised to "Lead 1", which exists. Permission to
    // overwrite the listed name does not extend to that other preset, so the save is refused
    // despite the flag.
    EXPECT_EQ (store.savePreset ("Lead #1", true).getErrorMessage(), "A preset named \"Lead 1\" already exists.");

    EXPECT_EQ (store.getPresetNames(), juce::StringArray ("Lead 1"));
    EXPECT_FLOAT_EQ (lengthIn ("Lead 1"), 21.0f);
}

TEST_F (ListedNamesTest, NamesThatSanitisingWouldChangeAreUsableFromTheList)
{
    // Sanitising would turn these names into "x" and "home", for which there are no files, so they
    // work only if taken exactly as listed.
    saveAsFileName ("  x.velkpreset", 13.0f);
    saveAsFileName ("~home.velkpreset", 14.0f);

    EXPECT_FLOAT_EQ (lengthIn ("  x"), 13.0f);
    EXPECT_TRUE (store.presetExists ("~home"));
    EXPECT_TRUE (store.deletePreset ("~home").wasOk());
    EXPECT_FALSE (fileNamed ("~home.velkpreset").exists());
}

} // namespace
} // namespace velk_ui
