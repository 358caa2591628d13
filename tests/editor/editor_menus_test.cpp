/*
 * Opens the editor's context menu, preset menu, update menu and material box, chooses from some of
 * them, and closes the editor while a menu or dialog is still up. The tests on EditorTest feed
 * item ids straight to the inspector, then compare the size, the stored settings and state, and
 * painted images. The desktop tests own their editor as a local pointer, so they can destroy it in
 * the middle of a modal state and look at what remains. They check twice, right after the editor
 * goes and again once pending messages have run, because modal callbacks arrive as messages and
 * could come after the editor's end.
 */
#include "tests/editor/editor_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/pixels.h"
#include "tests/ui_kit/desktop_test_support.h"

#include <functional>

namespace tidewinder
{
namespace
{

using testing::EditorTest;

using testing::differingPixels;

TEST_F (EditorTest, TheContextMenuOffersTheZoomStepsAndTheSkinsTickingTheCurrentOnes)
{
    // Both properties are set before the editor opens, so the ticks show that the menu follows the
    // stored state and not the defaults of 100% and Nightwire.
    processor.parameters.state.setProperty ("editorZoom", 1.25, nullptr);
    processor.parameters.state.setProperty ("theme", "brasswork", nullptr);
    open();

    const auto menu = inspect().contextMenu();
    juce::StringArray items;
    // The true makes the iterator enter submenus, so the skins follow their "Skin menu" entry in
    // one flat list.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        items.add (juce::String (item.itemID) + " " + item.text + (item.isTicked ? " ticked" : "")
                   + (item.isSectionHeader ? " header" : "") + (item.subMenu != nullptr ? " menu" : ""));
    }

    // Ids count up from a first id per group, so an item's offset is its index: 23043 is zoom step
    // 3 (125%), 21509 is skin 5 (Brasswork).
    EXPECT_EQ (items, juce::StringArray ({ "0 Zoom header", "23040 70%", "23041 85%", "23042 100%", "23043 125% ticked",
                                           "23044 150%", "23045 200%", "0 Skin menu", "21504 VelkModern",
                                           "21505 Space Age '66", "21506 Neon Grid '86", "21507 Driftwood '77",
                                           "21508 Nightwire", "21509 Brasswork ticked", "21510 Brushed Steel",
                                           "21511 Aged Bronze", "21512 Mineral", "21513 Rosewood" }));
}

TEST_F (EditorTest, AZoomStepFromTheMenuResizesTheEditorAndIsStoredForTheUserAndTheInstance)
{
    auto& editor = open();
    // Offset 4 is id 23044, the 150% step: 1000 x 1.5 = 1500 wide and 690 x 1.5 = 1035 high.
    inspect().chooseFromContextMenu (velk_ui::ZoomSettings::firstMenuItemId + 4);

    EXPECT_EQ (editor.getWidth(), 1500);
    EXPECT_EQ (editor.getHeight(), 1035);
    EXPECT_DOUBLE_EQ (home.settings().getDoubleValue ("zoom"), 1.5);
    EXPECT_DOUBLE_EQ ((double) stateProperty ("editorZoom"), 1.5);

    // Closing keeps the zoom of the moment for the user.
    editor.setSize (1250, 862);
    // The local reference hides the fixture's pointer of the same name, hence this->. The
    // reference dangles from here on.
    this->editor.reset();
    EXPECT_DOUBLE_EQ (home.settings().getDoubleValue ("zoom"), 1.25);
}

TEST_F (EditorTest, IdsOutsideBothRangesChangeNothing)
{
    auto& editor = open();
    const auto before = testing::paintToImage (editor);

    // The zoom ids run from 23040 to 23045 and the skin ids from 21504 to 21513, so 23046, 21503
    // and 21514 are the nearest ids outside. 0 is what a JUCE menu reports when it is dismissed
    // without a choice.
    for (const int id : { 0, 23046, 21503, 21514, -1 })
        inspect().chooseFromContextMenu (id);

    EXPECT_EQ (editor.getWidth(), 1000);
    EXPECT_EQ (stateProperty ("theme").toString(), "nightwire");
    EXPECT_EQ (differingPixels (before, testing::paintToImage (editor), editor.getLocalBounds()), 0);
}

// The header, the knob panel and every view take the new skin: the editor then looks exactly as
// one opened in that skin.
TEST_F (EditorTest, ASkinChosenFromTheMenuRecoloursEverythingAndIsStored)
{
    auto& editor = open();
    const auto before = testing::paintToImage (editor);

    // The index must name a skin other than the one in use, or the images would not differ. The
    // assertion on the key stops the test if the list of skins is reordered.
    const auto index = 5;
    const auto& skin = velk_ui::allSkins()[(size_t) index];
    ASSERT_EQ (skin.key, "brasswork");
    inspect().chooseFromContextMenu (TidewinderEditor::firstSkinItemId + index);

    EXPECT_EQ (stateProperty ("theme").toString(), skin.key);
    EXPECT_EQ (home.settings().getValue ("theme"), skin.key);

    const auto after = testing::paintToImage (editor);
    // Both probes must hit bare background: the first lies in the header, the second in the bottom
    // right corner of the knob grid.
    EXPECT_EQ (after.getPixelAt (300, 20), skin.header);
    EXPECT_EQ (after.getPixelAt (980, 640), skin.panel);

    const juce::Rectangle<int> regions[] = { { 0, 0, 1000, 44 },      // header
                                             { 12, 54, 640, 270 },    // coil view
                                             { 662, 54, 326, 270 },   // tank panel
                                             { 12, 334, 400, 320 },   // dispersion view
                                             { 422, 334, 566, 320 } }; // knob grid
    // More than half of a region's pixels must change, for the header more than 22000 of 44000. A
    // region that only redrew a few details would fail.
    for (const auto& region : regions)
        EXPECT_GT (differingPixels (before, after, region), region.getWidth() * region.getHeight() / 2) << region.toString();

    // The new editor takes its skin from what was stored. No pixel may differ, so a component that
    // kept a colour of the old skin when the skin changed shows up here.
    this->editor.reset();
    const auto reopened = testing::paintToImage (open());
    EXPECT_EQ (differingPixels (after, reopened, after.getBounds()), 0);
}

TEST_F (EditorTest, ChoosingTheSkinInUseAgainLeavesTheSettingsFileAsItWas)
{
    open();
    // Skin 4 is Nightwire, the one a fresh editor uses. The first choice makes sure that the
    // settings file exists before its time is set back.
    const auto nightwire = TidewinderEditor::firstSkinItemId + 4;
    inspect().chooseFromContextMenu (nightwire);

    const auto file = home.settings().getFile();
    ASSERT_TRUE (file.existsAsFile());
    // JUCE counts months from 0, so this is 1 January 2001. With a time so far back, a rewrite
    // shows even if it falls within the same clock tick as the first write.
    const juce::Time longAgo (2001, 0, 1, 0, 0);
    ASSERT_TRUE (file.setLastModificationTime (longAgo));

    inspect().chooseFromContextMenu (nightwire);
    EXPECT_EQ (file.getLastModificationTime(), longAgo);
    EXPECT_EQ (stateProperty ("theme").toString(), "nightwire");
}

// Holds no editor, as each test creates and destroys its own. The home is declared before the
// processor, so it is built first and outlives it.
struct EditorOnDesktop : velk_ui::test::DesktopTest
{
    testing::ScopedTemporaryHome home;
    TidewinderProcessor processor;
};

struct MenuCase
{
    const char* description;
    // Must leave exactly one modal component open without running messages.
    std::function<void (TidewinderEditor&)> open;
};

struct ClosingWithAMenuOpen : EditorOnDesktop, ::testing::WithParamInterface<MenuCase>
{
};

// The host closes the editor while one of its menus is open: the menu goes with it, before the
// look-and-feel it draws with, and a choice can no longer reach the editor.
TEST_P (ClosingWithAMenuOpen, TheMenuClosesWithTheEditor)
{
    auto editor = std::make_unique<TidewinderEditor> (processor);
    editor->addToDesktop (0);
    editor->setVisible (true);

    // No message runs while the menu is open: another test's window on the same display can take
    // the focus, and an open menu closes itself on its next timer tick when the focus leaves.
    GetParam().open (*editor);
    auto* modal = juce::ModalComponentManager::getInstance();
    ASSERT_EQ (modal->getNumModalComponents(), 1);
    // A SafePointer turns null when its component is deleted, so the menu can still be asked about
    // after the editor has gone.
    juce::Component::SafePointer<juce::Component> menu (modal->getModalComponent (0));

    editor.reset();
    // At this point the menu may still exist, but it must be hidden and no longer modal. Its
    // deletion may wait for the messages run below.
    EXPECT_EQ (modal->getNumModalComponents(), 0);
    EXPECT_TRUE (menu == nullptr || ! menu->isVisible());

    // Also delivers a late menu callback, if one is queued, while the editor no longer exists.
    velk_ui::test::runPendingMessages();
    EXPECT_EQ (menu, nullptr);
    EXPECT_EQ (processor.parameters.state.getProperty ("theme").toString(), "nightwire");
}

INSTANTIATE_TEST_SUITE_P (
    Menus, ClosingWithAMenuOpen,
    ::testing::Values (
        // The catcher lies over the whole canvas.
        MenuCase { "context_menu_of_a_right_click_anywhere", [] (TidewinderEditor& editor)
                   {
                       auto& catcher = TidewinderEditorInspector { editor }.contextMenuCatcher();
                       EXPECT_EQ (catcher.getBounds(), editor.getLocalBounds());
                       const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);
                       catcher.mouseDown (testing::mouseEventAt (catcher, { 500.0f, 300.0f }, rightButton));
                   } },
        MenuCase { "update_menu", [] (TidewinderEditor& editor)
                   { TidewinderEditorInspector { editor }.versionButton().onClick(); } },
        MenuCase { "preset_menu", [] (TidewinderEditor& editor)
                   {
                       // The menu button is found by its type among the bar's children, and its
                       // onClick is called directly, without a mouse event.
                       auto& bar = TidewinderEditorInspector { editor }.presetBar();
                       for (auto* child : bar.getChildren())
                           if (auto* button = dynamic_cast<velk_ui::PresetBar::MenuButton*> (child))
                               button->onClick();
                   } },
        MenuCase { "material_box", [] (TidewinderEditor& editor)
                   { TidewinderEditorInspector { editor }.tankPanel().materialBoxes[0].showPopup(); } }),
    testing::CaseName {});

// Chooses an item of the preset bar's menu as the user does, at once (see above).
void choosePresetMenuItem (velk_ui::PresetBar& bar, int itemId)
{
    for (auto* child : bar.getChildren())
        if (auto* button = dynamic_cast<velk_ui::PresetBar::MenuButton*> (child))
            button->onClick();

    // Index 0 is the topmost modal component, here the menu just opened. A failed assertion leaves
    // only this helper; the calling test goes on and fails at its own check for a dialog.
    auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    ASSERT_NE (menu, nullptr);
    // Ending the modal state only queues the callback with the chosen id. The messages run next
    // deliver it, and with it the dialog opens.
    menu->exitModalState (itemId);
    velk_ui::test::runPendingMessages();
}

// Loads the first saved preset of the bar's list, as picking it does.
void pickFirstSavedPreset (velk_ui::PresetBar& bar)
{
    // The synchronous notification runs the box's change handler before the call returns, so the
    // bar's current name can be checked without running messages.
    for (auto* child : bar.getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*> (child))
            box->setSelectedId (velk_ui::PresetBar::firstSavedItemId, juce::sendNotificationSync);
    ASSERT_EQ (bar.getCurrentSavedName(), "Warm");
}

struct DialogCase
{
    const char* description;
    // Must end with an alert window on top, the one the editor is then closed behind.
    std::function<void (velk_ui::PresetBar&)> open;
};

struct ClosingWithADialogOpen : EditorOnDesktop, ::testing::WithParamInterface<DialogCase>
{
    // Answers the dialog on top with its first button, after typing a name.
    static void confirmDialog (const juce::String& typedName)
    {
        auto* alert = topAlert();
        ASSERT_NE (alert, nullptr);
        // Dialogs without a "name" field are confirmed as they are.
        if (auto* nameEditor = alert->getTextEditor ("name"))
            nameEditor->setText (typedName);
        alert->exitModalState (1);
        velk_ui::test::runPendingMessages();
    }
};

// The host closes the editor while the preset bar asks or tells the user something: the dialog goes
// with the editor, as if cancelled, and a re-opened editor is not blocked behind it.
TEST_P (ClosingWithADialogOpen, TheDialogClosesWithTheEditorAndChangesNothing)
{
    // This store works on the files from outside the editor, so it can still read them once the
    // editor has gone. The saved text is kept to detect an overwrite.
    velk_ui::PresetStore store (processor, "Tidewinder");
    ASSERT_TRUE (store.savePreset ("Warm", false).wasOk());
    const auto saved = store.presetFile ("Warm").loadFileAsString();

    auto editor = std::make_unique<TidewinderEditor> (processor);
    editor->addToDesktop (0);
    editor->setVisible (true);
    GetParam().open (TidewinderEditorInspector { *editor }.presetBar());
    juce::Component::SafePointer<juce::AlertWindow> dialog (topAlert());
    ASSERT_NE (dialog, nullptr);

    editor.reset();
    // Stricter than for the menus: the dialog must be deleted by the time the editor's destructor
    // returns, not just hidden.
    EXPECT_EQ (dialog, nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    velk_ui::test::runPendingMessages();
    // A rename or delete carried out after all would change the list of names, an overwrite the
    // file's text.
    EXPECT_EQ (store.getPresetNames(), juce::StringArray ("Warm"));
    EXPECT_EQ (store.presetFile ("Warm").loadFileAsString(), saved);
}

INSTANTIATE_TEST_SUITE_P (
    PresetBar, ClosingWithADialogOpen,
    ::testing::Values (
        DialogCase { "save_as", [] (velk_ui::PresetBar& bar) { choosePresetMenuItem (bar, velk_ui::PresetBar::saveAsItemId); } },
        DialogCase { "overwrite", [] (velk_ui::PresetBar& bar)
                     {
                         // "Warm" is already saved, so confirming that name brings up a second
                         // dialog, the question whether to overwrite. That one stays open.
                         choosePresetMenuItem (bar, velk_ui::PresetBar::saveAsItemId);
                         ClosingWithADialogOpen::confirmDialog ("Warm");
                     } },
        DialogCase { "rename", [] (velk_ui::PresetBar& bar)
                     {
                         // Makes "Warm" the current preset first, so that the menu item has a
                         // saved preset to act on.
                         pickFirstSavedPreset (bar);
                         choosePresetMenuItem (bar, velk_ui::PresetBar::renameItemId);
                     } },
        DialogCase { "delete", [] (velk_ui::PresetBar& bar)
                     {
                         pickFirstSavedPreset (bar);
                         choosePresetMenuItem (bar, velk_ui::PresetBar::deleteItemId);
                     } },
        DialogCase { "error", [] (velk_ui::PresetBar& bar)
                     {
                         // A name of nothing but dots and spaces is refused, and the message
                         // saying so is the dialog left open.
                         choosePresetMenuItem (bar, velk_ui::PresetBar::saveAsItemId);
                         ClosingWithADialogOpen::confirmDialog (" . . ");
                     } }),
    testing::CaseName {});

} // namespace
} // namespace tidewinder
