// The preset bar's name dialogs under the real pointer and keyboard: a name typed as soon as the
// dialog opens goes into its name field, Return saves or renames under it, and Escape cancels.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/vst3_host/host_message_loop.h"

 #include <algorithm>

namespace tidewinder::host
{
namespace
{

// The preset bar lies at (550, 8, 398, 28); its menu button takes the right-most 28 pixels.
const juce::Point<int> presetMenuButton { 934, 22 };
// The menu opens inside the editor, below the button and to its left.
const juce::Rectangle<int> presetMenuArea { 860, 40, 60, 20 };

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

        XDisplay::Window dialog = 0;
        runMessagesUntil ([&]
                          {
                              for (auto window : x.shownTopLevels())
                                  if (std::find (shownBefore.begin(), shownBefore.end(), window) == shownBefore.end()
                                      && x.isInside (x.inputFocus(), window))
                                      dialog = window;
                              return dialog != 0;
                          },
                          patience);
        return dialog;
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

} // namespace
} // namespace tidewinder::host

#endif
