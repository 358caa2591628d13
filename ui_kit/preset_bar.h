#pragma once

#include "ui_kit/preset_store.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velk_ui
{

// The header strip through which the user picks a factory program or a saved preset, and saves,
// renames or deletes saved presets: a combo box listing both kinds and a menu button beside it. It
// works on a PresetStore and shows the store's messages in styled dialogs. Message thread only; its
// open dialogs close with it, as if cancelled, and a menu that outlives it leaves it alone.
class PresetBar : public juce::Component
{
public:
    struct Config
    {
        juce::StringArray factoryNames;                        // in program order
        std::function<void (int index)> onFactorySelected;     // may be empty
        std::function<void (const juce::String&)> onError;     // when set, replaces the error dialog
    };

    // Combo box item ids: factory program i has firstFactoryItemId + i, saved preset i (in the order
    // of the store's list) firstSavedItemId + i; 0 is nothing selected.
    static constexpr int firstFactoryItemId = 1;
    static constexpr int firstSavedItemId = 1000;

    // Items of the preset menu.
    enum MenuItemId
    {
        saveItemId = 1,
        saveAsItemId = 2,
        renameItemId = 3,
        deleteItemId = 4,
    };

    // The store must outlive the bar.
    PresetBar (PresetStore& store, Config config);
    // Closes the dialogs still open: nothing is saved, renamed or deleted.
    ~PresetBar() override;

    // Rebuilds the list from the factory names and the store and selects the current item again.
    void refresh();

    // Shows factory program index as current (a program chosen by the host, for instance).
    void setFactoryIndex (int index);

    // The saved preset last loaded or saved; empty when none is current.
    const juce::String& getCurrentSavedName() const noexcept { return currentSavedName; }

    // The preset menu as the menu button opens it.
    juce::PopupMenu createMenu() const;

    void resized() override;

    // Three dots on a small panel.
    class MenuButton : public juce::Button
    {
    public:
        MenuButton();
        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    };

private:
    bool isFactoryIndex (int index) const noexcept { return index >= 0 && index < config.factoryNames.size(); }

    void onComboChanged();
    void showMenu();
    void handleMenuResult (int result);
    void doSaveAs (const juce::String& initialName);
    void saveAsNameEntered (const juce::String& enteredName);
    void saveAsConfirmed (const juce::String& name);
    void doRename();
    void doDelete();
    void showError (const juce::String& text);

    // Ends a save, rename or delete: shows its failure, or makes nowCurrent the current preset (none
    // after a delete) and lists the presets again.
    void finishChange (const juce::Result& result, const juce::String& nowCurrent);

    // Shows a styled dialog; onConfirmed runs with the text of its "name" editor (empty without one)
    // when the first button is chosen while the bar still exists.
    void askUser (const juce::String& title, const juce::String& message, const juce::String& okText,
                  const juce::String* initialName, std::function<void (const juce::String&)> onConfirmed);
    // Shows a dialog of the bar's, which deletes itself when dismissed or goes with the bar.
    void show (juce::AlertWindow* dialog, juce::ModalComponentManager::Callback* onDismissed);

    PresetStore& store;
    Config config;
    juce::ComboBox box;
    std::unique_ptr<MenuButton> menuButton;
    juce::StringArray savedNames;    // the store's list at the last refresh
    juce::Array<juce::Component::SafePointer<juce::AlertWindow>> dialogs; // shown, maybe closed since
    juce::String currentSavedName;
    int currentFactoryIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};

} // namespace velk_ui
