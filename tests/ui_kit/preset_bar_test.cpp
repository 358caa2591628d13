/*
 * Drives a preset bar the way a user does and checks the store, the loaded length value and what
 * the bar shows. Plain tests pick combo box items with a synchronous notification and read the
 * result at once, with errors collected in a list. Dialog tests leave out that list, open the real
 * menu, end its modal state with an item id and answer each dialog, running the message queue
 * after each step because the callbacks arrive as messages. Factory ids start at 1 and saved ids
 * at 1000 in sorted order, so saving or deleting a preset can shift the ids of others.
 */
#include "ui_kit/preset_bar.h"

#include "desktop_test_support.h"
#include "preset_test_support.h"

#include <gtest/gtest.h>

namespace velk_ui
{
namespace
{

// Each entry of a menu as one line: "[heading]", "-" for a separator, "id text" for an item, with
// " (disabled)" after an item that cannot be chosen.
juce::StringArray describe (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    // The iterator starts before the first entry, so next() has to run before getItem. It does not
    // enter sub-menus.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            lines.add ("[" + item.text + "]");
        else if (item.isSeparator)
            lines.add ("-");
        else
            lines.add (juce::String (item.itemID) + " " + item.text + (item.isEnabled ? "" : " (disabled)"));
    }
    return lines;
}

// A bar's surroundings: the preset store and the picks and errors that the bar reports.
class BarHarness : protected test::PresetHarness
{
protected:
    // Errors go to `errors`; without an error sink the bar shows its own dialog.
    PresetBar::Config config (juce::StringArray factoryNames, bool withErrorSink = true)
    {
        // The callbacks hold this, so a bar must not outlive the harness. The tests keep their
        // bars as locals, which end before the fixture does.
        PresetBar::Config c { std::move (factoryNames), [this] (int index) { factoryPicks.add (index); }, {} };
        if (withErrorSink)
            c.onError = [this] (const juce::String& text) { errors.add (text); };
        return c;
    }

    // Reaches a part of the bar through its type among the child components, so the tests need no
    // access to the bar's own members. With several children of one type the last would be
    // returned.
    template <typename Child>
    static Child& childOf (PresetBar& bar)
    {
        Child* found = nullptr;
        for (auto* child : bar.getChildren())
            if (auto* typed = dynamic_cast<Child*> (child))
                found = typed;
        EXPECT_NE (found, nullptr);
        return *found;
    }

    static juce::ComboBox& boxOf (PresetBar& bar) { return childOf<juce::ComboBox> (bar); }
    static PresetBar::MenuButton& menuButtonOf (PresetBar& bar) { return childOf<PresetBar::MenuButton> (bar); }

    // The synchronous notification runs the bar's handler before this returns, so the checks can
    // follow without running messages.
    static void pick (PresetBar& bar, int itemId) { boxOf (bar).setSelectedId (itemId, juce::sendNotificationSync); }

    juce::Array<int> factoryPicks;
    juce::StringArray errors;
};

class PresetBarTest : public ::testing::Test, protected BarHarness
{
};

TEST_F (PresetBarTest, MenuButtonIsSquareWithinLimitsAndTheBoxTakesTheRest)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> button, box;
    };

    // The button is as wide as the bar is high, held between 24 and 40 and never wider than the
    // bar; the box gets the rest less a gap of 4. For 398 x 60 that is 40 for the button and 398 -
    // 40 - 4 = 354 for the box. At a width of 32 only 2 pixels remain, less than the gap, so the
    // box gets 0 and not a negative width.
    const Case cases[] = {
        { 398, 30, { 368, 0, 30, 30 }, { 0, 0, 364, 30 } },
        { 398, 60, { 358, 0, 40, 60 }, { 0, 0, 354, 60 } },
        { 398, 10, { 374, 0, 24, 10 }, { 0, 0, 370, 10 } },
        { 20, 30, { 0, 0, 20, 30 }, { 0, 0, 0, 30 } },
        { 32, 30, { 2, 0, 30, 30 }, { 0, 0, 0, 30 } },
    };

    PresetBar bar (store, config ({}));
    // One bar goes through all the sizes, so a layout must not depend on the one before it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        bar.setSize (c.width, c.height);
        EXPECT_EQ (menuButtonOf (bar).getBounds(), c.button);
        EXPECT_EQ (boxOf (bar).getBounds(), c.box);
    }
}

TEST_F (PresetBarTest, ListsFactoryProgramsFromOneAndSavedPresetsFromAThousand)
{
    save ("warm", 12.0f);
    save ("Bright", 20.0f);

    PresetBar bar (store, config ({ "Classic", "Drip" }));

    // Bright comes first although it was saved last: the list is sorted by name, and the ids
    // follow the sorted order.
    EXPECT_EQ (describe (*boxOf (bar).getRootMenu()),
               juce::StringArray ({ "[Factory]", "1 Classic", "2 Drip", "-", "[Saved]", "1000 Bright", "1001 warm" }));
    // 0 is the combo box's id for no selection, so a new bar shows its placeholder text.
    EXPECT_EQ (boxOf (bar).getSelectedId(), 0);
    EXPECT_EQ (boxOf (bar).getTextWhenNothingSelected(), "Presets");
    EXPECT_EQ (boxOf (bar).getTooltip(), "Load a factory or saved preset");
    EXPECT_EQ (menuButtonOf (bar).getName(), "Presets menu");
    EXPECT_EQ (menuButtonOf (bar).getTooltip(), "Save, rename or delete a preset");
}

TEST_F (PresetBarTest, WithNothingToListTheBoxIsEmptyAndOnlySaveAsCanBeChosen)
{
    PresetBar bar (store, config ({}));

    EXPECT_EQ (boxOf (bar).getNumItems(), 0);
    // Save, Rename and Delete act on the current saved preset, and there is none yet. Save As
    // needs none.
    EXPECT_EQ (describe (bar.createMenu()),
               juce::StringArray ({ "1 Save (disabled)", "2 Save As...", "-", "3 Rename... (disabled)",
                                    "4 Delete... (disabled)" }));
}

TEST_F (PresetBarTest, PickingAFactoryProgramReportsItsIndex)
{
    PresetBar bar (store, config ({ "Classic", "Drip", "Surf" }));

    // Item ids start at 1 because 0 means no selection, so item 3 is reported as index 2.
    pick (bar, 3);

    EXPECT_EQ (factoryPicks, juce::Array<int> (2));
    EXPECT_TRUE (bar.getCurrentSavedName().isEmpty());
}

TEST_F (PresetBarTest, PickingASavedPresetLoadsItAndEnablesTheWholeMenu)
{
    save ("Short", 12.0f);
    save ("Long", 22.0f);
    PresetBar bar (store, config ({ "Classic" }));

    // Long sorts before Short, so Short has id 1001. Saving Long left the length at 22, and the 12
    // below can only come from the load.
    pick (bar, 1001);

    EXPECT_FLOAT_EQ (length(), 12.0f);
    EXPECT_EQ (bar.getCurrentSavedName(), "Short");
    EXPECT_EQ (boxOf (bar).getSelectedId(), 1001);
    EXPECT_EQ (describe (bar.createMenu()),
               juce::StringArray ({ "1 Save", "2 Save As...", "-", "3 Rename...", "4 Delete..." }));
    EXPECT_TRUE (errors.isEmpty());
}

TEST_F (PresetBarTest, APresetDeletedBehindTheBarsBackIsReportedAndDropped)
{
    save ("Gone", 12.0f);
    save ("Kept", 22.0f);
    PresetBar bar (store, config ({ "Classic" }));
    bar.setFactoryIndex (0);
    // Deleted through the store without telling the bar, so its list still offers Gone as 1000.
    ASSERT_TRUE (store.deletePreset ("Gone").wasOk());

    pick (bar, 1000);

    EXPECT_EQ (errors, juce::StringArray ("That preset no longer exists."));
    // The failed pick also rebuilds the list, and Kept moves down to id 1000. A caller must not
    // hold on to a saved id across a refresh.
    EXPECT_EQ (describe (*boxOf (bar).getRootMenu()), juce::StringArray ({ "[Factory]", "1 Classic", "-", "[Saved]", "1000 Kept" }));
    EXPECT_EQ (boxOf (bar).getSelectedId(), 1) << "the previous selection comes back";
    // 22 is the length left by saving Kept, so the failed load changed nothing.
    EXPECT_FLOAT_EQ (length(), 22.0f);
}

TEST_F (PresetBarTest, PickingAListedNameLoadsThatFileEvenWhenItSanitisesToAnother)
{
    // Sanitising drops the #, which turns this name into that of the other preset. Loading by the
    // sanitised name would give 21 instead of 11.
    saveAsFileName ("Lead #1.velkpreset", 11.0f);
    save ("Lead 1", 21.0f);
    PresetBar bar (store, config ({}));
    ASSERT_EQ (describe (*boxOf (bar).getRootMenu()), juce::StringArray ({ "[Saved]", "1000 Lead #1", "1001 Lead 1" }));

    pick (bar, 1000);

    EXPECT_FLOAT_EQ (length(), 11.0f);
    EXPECT_EQ (bar.getCurrentSavedName(), "Lead #1");
}

TEST_F (PresetBarTest, SetFactoryIndexSelectsInRangeAndForgetsTheSavedPreset)
{
    save ("Short", 12.0f);
    PresetBar bar (store, config ({ "Classic", "Drip" }));
    pick (bar, 1000);

    bar.setFactoryIndex (1);
    EXPECT_EQ (boxOf (bar).getSelectedId(), 2);
    EXPECT_TRUE (bar.getCurrentSavedName().isEmpty());

    // The bar remembers 7 although no item matches it. The box keeps showing id 2 until the
    // refresh selects by the remembered index and finds nothing.
    bar.setFactoryIndex (7);
    EXPECT_EQ (boxOf (bar).getSelectedId(), 2) << "out of range keeps the selection";

    bar.refresh();
    EXPECT_EQ (boxOf (bar).getSelectedId(), 0) << "a refresh shows no program out of range";
    EXPECT_TRUE (factoryPicks.isEmpty()) << "selecting without notification reports nothing";
}

TEST_F (PresetBarTest, RefreshKeepsTheLoadedPresetSelectedWhereverItMoves)
{
    save ("m", 12.0f);
    PresetBar bar (store, config ({}));
    pick (bar, 1000);
    // Sorts ahead of m and takes over id 1000. The refresh therefore has to find its selection by
    // name; going by the old id would select the wrong preset.
    save ("a", 14.0f);

    bar.refresh();

    EXPECT_EQ (boxOf (bar).getSelectedId(), 1001);
    EXPECT_EQ (bar.getCurrentSavedName(), "m");
}

// The menu and the dialogs, driven as the user drives them: the menu button opens the menu, an item
// is chosen, each dialog is answered.
class PresetBarDialogTest : public test::DesktopTest, protected BarHarness
{
protected:
    // Opens the menu as a click on the menu button does and chooses an item at once: an open menu
    // closes itself as soon as it finds no focused window, which no test has.
    static void chooseMenuItem (PresetBar& bar, int itemId)
    {
        menuButtonOf (bar).onClick();
        auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent (0);
        ASSERT_NE (menu, nullptr);
        // A dialog left open by an earlier step would be on top instead of the menu, and the item
        // id would then be taken as its answer.
        ASSERT_EQ (dynamic_cast<juce::AlertWindow*> (menu), nullptr);
        // The result reaches the menu's callback as a message, so the chosen action only runs with
        // the pending messages below.
        menu->exitModalState (itemId);
        test::runPendingMessages();
    }

    // Answers the dialog on top with its first button (1) or its second (0), after typing a name.
    static void answer (int button, const juce::String& typedName = {})
    {
        auto* alert = topAlert();
        ASSERT_NE (alert, nullptr);
        // Only the dialogs that ask for a name have this editor. For questions and error messages
        // the typed name is not used.
        if (auto* nameEditor = alert->getTextEditor ("name"))
            nameEditor->setText (typedName);
        alert->exitModalState (button);
        // Runs the dialog's callback, so a follow-up dialog is already open when this returns and
        // the next answer goes to that one.
        test::runPendingMessages();
    }

    // "Title. Message", as the dialog's label for screen readers holds it.
    static juce::String dialogText()
    {
        if (auto* alert = topAlert())
            for (auto* child : alert->getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return label->getText();
        // A text instead of a null pointer, so a comparison with the expected wording fails
        // readably.
        return "no dialog";
    }
};

TEST_F (PresetBarDialogTest, SaveAsSavesUnderTheSanitisedNameAndSelectsIt)
{
    PresetBar bar (store, config ({ "Classic" }, false));
    // Gives the box a factory selection that the newly saved preset has to replace.
    bar.setFactoryIndex (0);
    setLength (12.0f);

    chooseMenuItem (bar, PresetBar::saveAsItemId);
    EXPECT_EQ (dialogText(), "Save preset. Name this preset:");
    // The outer spaces go and the inner run shrinks to one, which leaves "Warm room" as both the
    // stored and the current name.
    answer (1, "  Warm   room ");

    EXPECT_EQ (topAlert(), nullptr);
    EXPECT_EQ (store.getPresetNames(), juce::StringArray ("Warm room"));
    EXPECT_EQ (bar.getCurrentSavedName(), "Warm room");
    EXPECT_EQ (boxOf (bar).getSelectedId(), PresetBar::firstSavedItemId);
}

TEST_F (PresetBarDialogTest, SaveAsOntoAnExistingPresetAsksFirst)
{
    save ("Warm", 12.0f);
    PresetBar bar (store, config ({}, false));
    setLength (20.0f);

    chooseMenuItem (bar, PresetBar::saveAsItemId);
    // The trailing spaces are removed before the name is compared with existing ones; otherwise
    // the clash would go unnoticed.
    answer (1, "Warm  ");
    EXPECT_EQ (dialogText(), "Overwrite preset. A preset named \"Warm\" already exists. Overwrite it?");
    answer (0);

    EXPECT_TRUE (bar.getCurrentSavedName().isEmpty()) << "cancel leaves everything as it was";
    // Loading brings back what the file holds: 12 shows that the cancelled overwrite did not write
    // the 20 set above.
    ASSERT_TRUE (store.loadPreset ("Warm").wasOk());
    EXPECT_FLOAT_EQ (length(), 12.0f);

    // The load above put the length back to 12, so the value to save has to be set again.
    setLength (20.0f);
    chooseMenuItem (bar, PresetBar::saveAsItemId);
    answer (1, "Warm");
    answer (1);

    EXPECT_EQ (bar.getCurrentSavedName(), "Warm");
    // 16 is neither the old nor the new saved value, so the 20 read afterwards must come from the
    // file.
    setLength (16.0f);
    ASSERT_TRUE (store.loadPreset ("Warm").wasOk());
    EXPECT_FLOAT_EQ (length(), 20.0f);
}

TEST_F (PresetBarDialogTest, SaveAsWithoutAUsableNameSaysSoInsteadOfAskingToOverwrite)
{
    PresetBar bar (store, config ({}, false));

    chooseMenuItem (bar, PresetBar::saveAsItemId);
    // Nothing usable is left of this name. The check for that has to come before the overwrite
    // question, which would otherwise ask about an empty name.
    answer (1, " . . ");

    EXPECT_EQ (dialogText(), "Presets. Please enter a valid preset name.");
    answer (1);
    EXPECT_TRUE (store.getPresetNames().isEmpty());
}

TEST_F (PresetBarDialogTest, PickingAPresetThatVanishedShowsWhyInAPresetsDialog)
{
    save ("Gone", 12.0f);
    PresetBar bar (store, config ({}, false));
    ASSERT_TRUE (store.deletePreset ("Gone").wasOk());

    // No messages need to run here: the pick is synchronous, so the error dialog is already open
    // when it returns.
    pick (bar, PresetBar::firstSavedItemId);

    EXPECT_EQ (dialogText(), "Presets. That preset no longer exists.");
    EXPECT_EQ (boxOf (bar).getNumItems(), 0);
}

TEST_F (PresetBarDialogTest, RenameOntoAnotherPresetIsRefusedAndKeepsTheName)
{
    save ("One", 12.0f);
    save ("Two", 20.0f);
    PresetBar bar (store, config ({}, false));
    pick (bar, PresetBar::firstSavedItemId);

    chooseMenuItem (bar, PresetBar::renameItemId);
    EXPECT_EQ (dialogText(), "Rename preset. New name for \"One\":");
    ASSERT_NE (topAlert(), nullptr);
    // The field starts with the current name, which answer() then replaces as a whole.
    EXPECT_EQ (topAlert()->getTextEditorContents ("name"), "One");
    answer (1, "Two");

    EXPECT_EQ (dialogText(), "Presets. A preset named \"Two\" already exists.");
    // Closes the error dialog. While it is open it stays on top of the modal stack, and the next
    // menu choice would not find its menu.
    answer (1);
    EXPECT_EQ (bar.getCurrentSavedName(), "One");

    chooseMenuItem (bar, PresetBar::renameItemId);
    answer (1, "Three ");
    EXPECT_EQ (store.getPresetNames(), juce::StringArray ({ "Three", "Two" }));
    EXPECT_EQ (bar.getCurrentSavedName(), "Three");
    // Three sorts before Two just as One did, so the id stays 1000 after the rename.
    EXPECT_EQ (boxOf (bar).getSelectedId(), PresetBar::firstSavedItemId);
}

TEST_F (PresetBarDialogTest, SaveAndDeleteActOnThePresetChosenFromTheList)
{
    saveAsFileName ("Lead #1.velkpreset", 11.0f);
    save ("Lead 1", 21.0f);
    PresetBar bar (store, config ({}, false));
    pick (bar, PresetBar::firstSavedItemId);
    ASSERT_EQ (bar.getCurrentSavedName(), "Lead #1");

    setLength (13.0f);
    // Save writes the 13 to Lead #1 without asking. Going by the sanitised name would put it into
    // Lead 1, and the delete that follows would then remove the wrong preset; the 21 read at the
    // end rules out both.
    chooseMenuItem (bar, PresetBar::saveItemId);
    chooseMenuItem (bar, PresetBar::deleteItemId);
    EXPECT_EQ (dialogText(), "Delete preset. Delete the preset \"Lead #1\"? This cannot be undone.");
    answer (1);

    EXPECT_EQ (store.getPresetNames(), juce::StringArray ("Lead 1"));
    EXPECT_TRUE (bar.getCurrentSavedName().isEmpty());
    ASSERT_TRUE (store.loadPreset ("Lead 1").wasOk());
    EXPECT_FLOAT_EQ (length(), 21.0f);
}

// A dialog that outlived its bar would answer nobody: it goes with the bar, as if cancelled.
TEST_F (PresetBarDialogTest, ADialogStillOpenGoesWithTheBarAndDoesNothing)
{
    save ("Kept", 12.0f);
    // Held by pointer so that it can be destroyed in the middle of the test, with its dialog open.
    auto bar = std::make_unique<PresetBar> (store, config ({}, false));
    pick (*bar, PresetBar::firstSavedItemId);
    chooseMenuItem (*bar, PresetBar::deleteItemId);
    ASSERT_NE (topAlert(), nullptr);

    bar.reset();
    EXPECT_EQ (topAlert(), nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // Callbacks of the closed dialog may still be queued when the bar is gone. They must neither
    // touch the bar nor delete the preset.
    test::runPendingMessages();
    EXPECT_EQ (store.getPresetNames(), juce::StringArray ("Kept"));
}

} // namespace
} // namespace velk_ui
