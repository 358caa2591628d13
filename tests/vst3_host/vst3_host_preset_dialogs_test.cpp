// The preset bar's name dialogs under the real pointer and keyboard: a name typed as soon as the
// dialog opens goes into its name field, Return saves or renames under it, and Escape cancels; once a
// dialog or its prompt has closed, the host's window holds the keys again.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/vst3_host/host_message_loop.h"

 #include <algorithm>
 #include <iterator>
 #include <ostream>
 #include <string>

namespace tidewinder::host
{
namespace
{

// The preset bar lies at (550, 8, 398, 28); its menu button takes the right-most 28 pixels.
const juce::Point<int> presetMenuButton { 934, 22 };
// The menu opens inside the editor, below the button and to its left: its items Save, Save As...,
// Rename... and Delete... (the separator between the second and the third).
const juce::Rectangle<int> presetMenuArea { 860, 40, 60, 20 };
const juce::Point<int> saveAsItem { 932, 71 };
const juce::Point<int> renameItem { 932, 103 };

class PresetDialogs : public EditorInAHost
{
protected:
    void SetUp() override
    {
        presets().deleteRecursively();
        EditorInAHost::SetUp();
    }

    void TearDown() override
    {
        EditorInAHost::TearDown();
        presets().deleteRecursively();
    }

    // The plug-in's preset folder under the tests' home folder.
    static juce::File presets()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
            .getChildFile ("VelkAudio/Tidewinder/Presets");
    }

    static juce::StringArray presetFiles()
    {
        juce::StringArray names;
        for (const auto& file : presets().findChildFiles (juce::File::findFiles, false))
            names.add (file.getFileName());
        names.sort (false);
        return names;
    }

    // Chooses the item of the preset menu `downs` places down from the top. Returns the window of the
    // dialog that opens, once it holds the keyboard; 0 when none does.
    XDisplay::Window openDialog (int downs)
    {
        const auto shownBefore = x.shownTopLevels();
        if (! chooseFromPopup (presetMenuButton, presetMenuArea, downs))
            return 0;
        return newWindow (shownBefore, true);
    }

    // A window shown since, once it holds the keyboard when `withTheKeys`; 0 when none comes.
    XDisplay::Window newWindow (const std::vector<XDisplay::Window>& shownBefore, bool withTheKeys)
    {
        XDisplay::Window shown = 0;
        runMessagesUntil ([&]
                          {
                              for (auto window : x.shownTopLevels())
                                  if (std::find (shownBefore.begin(), shownBefore.end(), window) == shownBefore.end()
                                      && (! withTheKeys || x.isInside (x.inputFocus(), window)))
                                      shown = window;
                              return shown != 0;
                          },
                          patience);
        return shown;
    }

    // Saves a new preset through "Save As...", the first item that can be chosen without one loaded.
    void saveAs (const std::vector<const char*>& typedName)
    {
        const auto dialog = openDialog (1);
        ASSERT_NE (dialog, 0u) << "the Save As dialog opened with the keyboard";
        auto keys = typedName;
        keys.push_back ("Return");
        typeInto (dialog, keys);
    }

    bool presetsAre (const juce::StringArray& expected)
    {
        return runMessagesUntil ([&] { return presetFiles() == expected; }, patience);
    }
};

TEST_F (PresetDialogs, SaveAsTakesTheNameTypedAtOnce)
{
    saveAs ({ "d", "u", "s", "k" });
    EXPECT_TRUE (presetsAre ({ "dusk.velkpreset" })) << "the preset folder holds " << presetFiles().joinIntoString (", ");
}

// A dialog gives the keys back to the host's window before its own window goes: with the focus dropped
// along with the window, a window manager would choose where it goes (openbox: the host's main window).
TEST_F (PresetDialogs, GiveTheKeysBackBeforeTheirWindowGoes)
{
    const auto dialog = openDialog (1);
    ASSERT_NE (dialog, 0u) << "the Save As dialog opened with the keyboard";
    for (auto window : { dialog, host, plugin })
        x.watch (window);
    typeInto (dialog, { "d", "u", "s", "k", "Return" });

    std::vector<XDisplay::Event> seen;
    const auto isTheDialogGoing = [dialog] (const XDisplay::Event& event)
    { return event.what == XDisplay::Happening::unmapped && event.window == dialog; };
    ASSERT_TRUE (runMessagesUntil ([&]
                                   {
                                       for (const auto& event : x.events())
                                           seen.push_back (event);
                                       return std::any_of (seen.begin(), seen.end(), isTheDialogGoing);
                                   },
                                   patience))
        << "the dialog closed";

    // The focus coming into the plug-in's window comes into the host's around it first.
    const auto going = std::find_if (seen.begin(), seen.end(), isTheDialogGoing);
    const auto lastFocusIn = std::find_if (std::make_reverse_iterator (going), seen.rend(),
                                           [] (const auto& event) { return event.what == XDisplay::Happening::focusIn; });
    EXPECT_TRUE (lastFocusIn != seen.rend() && lastFocusIn->window == host)
        << "the host's window took the keys before the dialog's window went";
}

// Once a preset is current, the menu's items are Save, Save As..., Rename... and Delete....
TEST_F (PresetDialogs, RenameTakesTheNameTypedAtOnce)
{
    saveAs ({ "d", "u", "s", "k" });
    ASSERT_TRUE (presetsAre ({ "dusk.velkpreset" })) << "the preset folder holds " << presetFiles().joinIntoString (", ");

    const auto dialog = openDialog (3);
    ASSERT_NE (dialog, 0u) << "the Rename dialog opened with the keyboard";
    // The old name is selected, so the typed name replaces it.
    typeInto (dialog, { "n", "i", "g", "h", "t", "Return" });
    EXPECT_TRUE (presetsAre ({ "night.velkpreset" })) << "the preset folder holds " << presetFiles().joinIntoString (", ");
}

TEST_F (PresetDialogs, EscapeCancelsSaveAsAndWritesNothing)
{
    const auto shownBefore = x.shownTopLevels();
    const auto dialog = openDialog (1);
    ASSERT_NE (dialog, 0u) << "the Save As dialog opened with the keyboard";
    typeInto (dialog, { "n", "o", "Escape" });

    EXPECT_TRUE (runMessagesUntil ([&] { return x.shownTopLevels() == shownBefore; }, patience)) << "the dialog closed";
    runMessagesFor (500);
    EXPECT_TRUE (presetFiles().isEmpty()) << "the preset folder holds " << presetFiles().joinIntoString (", ");
}

// Save As... asks before it overwrites a preset of the same name.
TEST_F (PresetDialogs, GiveTheKeysBackToTheHostOnceTheyClose)
{
    saveAs ({ "d", "u", "s", "k" });
    ASSERT_TRUE (presetsAre ({ "dusk.velkpreset" })) << "the preset folder holds " << presetFiles().joinIntoString (", ");
    expectTheKeysToReachTheHost();

    const auto dialog = openDialog (2);
    ASSERT_NE (dialog, 0u) << "the Save As dialog opened with the keyboard";
    const auto shownWithTheDialog = x.shownTopLevels();
    typeInto (dialog, { "d", "u", "s", "k", "Return" });
    const auto prompt = newWindow (shownWithTheDialog, true);
    ASSERT_NE (prompt, 0u) << "the prompt to overwrite opened with the keyboard";
    typeInto (prompt, { "Escape" });
    expectTheKeysToReachTheHost();
}

struct RepeatCase
{
    const char* description;
    bool rename;
    bool byKeys;

    friend void PrintTo (const RepeatCase& repeat, std::ostream* out) { *out << repeat.description; }
};

const RepeatCase repeats[] = {
    { "save as by the pointer", false, false },
    { "save as by the keys", false, true },
    { "rename by the pointer", true, false },
    { "rename by the keys", true, true },
};

class ADialogOpenedAgain : public PresetDialogs,
                           public ::testing::WithParamInterface<RepeatCase>
{
};

// Opened again and again, the dialog holds the keys every time as it shows: the name typed at once,
// without waiting, names the preset.
TEST_P (ADialogOpenedAgain, TakesTheNameTypedAtOnceEveryTime)
{
    const auto& how = GetParam();
    juce::StringArray expected;
    if (how.rename)
    {
        saveAs ({ "d", "u", "s", "k" });
        expected.add ("dusk.velkpreset");
        ASSERT_TRUE (presetsAre (expected)) << "the preset folder holds " << presetFiles().joinIntoString (", ");
    }

    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round + 1));
        const std::string letter (1, (char) ('a' + round));
        const auto shownBefore = x.shownTopLevels();
        if (how.byKeys)
        {
            // Save comes first once a preset is current.
            const auto downs = how.rename ? 3 : (expected.isEmpty() ? 1 : 2);
            ASSERT_TRUE (chooseFromPopup (presetMenuButton, presetMenuArea, downs)) << "the preset menu opened";
        }
        else
        {
            ASSERT_TRUE (openPopup (presetMenuButton, presetMenuArea)) << "the preset menu opened";
            // A person takes a moment to reach the item; a menu takes no release in its first 250 ms
            // for a choice (the release of the click that opened it).
            runMessagesFor (300);
            click (how.rename ? renameItem : saveAsItem);
        }
        ASSERT_NE (newWindow (shownBefore, false), 0u) << "the dialog opened";
        tapKeys ({ "n", letter.c_str(), "Return" });

        if (how.rename)
            expected.clear();
        expected.addIfNotAlreadyThere ("n" + juce::String (letter) + ".velkpreset");
        expected.sort (false);
        ASSERT_TRUE (presetsAre (expected)) << "the preset folder holds " << presetFiles().joinIntoString (", ");
    }
    expectTheKeysToReachTheHost();
}

INSTANTIATE_TEST_SUITE_P (Repeats, ADialogOpenedAgain, ::testing::ValuesIn (repeats), testing::CaseName());

} // namespace
} // namespace tidewinder::host

#endif
