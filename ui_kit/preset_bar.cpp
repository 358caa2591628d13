/*
 * Keeps a combo box of factory and saved presets in step with a PresetStore, and offers saving,
 * renaming and deleting from a menu. The current preset is held as a saved name or a factory
 * index, and refresh rebuilds the box and its selection from these. The menu and dialogs are
 * asynchronous: their callbacks continue the work later, and name changes end in finishChange,
 * which updates the current name before it refreshes.
 */
#include "ui_kit/preset_bar.h"

#include "ui_kit/skins.h"
#include "ui_kit/styled_alert.h"

namespace velk_ui
{

PresetBar::MenuButton::MenuButton() : juce::Button ("Presets menu") {}

void PresetBar::MenuButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                         bool shouldDrawButtonAsDown)
{
    const auto& skin = skinOf (*this);
    const auto r = getLocalBounds().toFloat();
    const juce::Rectangle<float> face (r.getX() + 1.0f, r.getY() + 1.0f, juce::jmax (r.getWidth() - 2.0f, 0.0f),
                                       juce::jmax (r.getHeight() - 2.0f, 0.0f));

    g.setColour (skin.panel);
    g.fillRoundedRectangle (face, 4.0f);
    g.setColour (skin.outline);
    g.drawRoundedRectangle (r.getX() + 1.5f, r.getY() + 1.5f, juce::jmax (r.getWidth() - 3.0f, 0.0f),
                            juce::jmax (r.getHeight() - 3.0f, 0.0f), 4.0f, 1.0f);

    if (shouldDrawButtonAsDown || shouldDrawButtonAsHighlighted)
    {
        g.setColour (skin.outline.withAlpha (shouldDrawButtonAsDown ? 0.35f : 0.2f));
        g.fillRoundedRectangle (face, 4.0f);
    }

    g.setColour (skin.text);
    // The dot centres are two diameters apart: a 30 by 30 button gets dots of 3.9, spaced 7.8.
    const auto d = 0.13f * juce::jmin (r.getWidth(), r.getHeight());
    for (int i = -1; i <= 1; ++i)
        g.fillEllipse (r.getX() + r.getWidth() / 2.0f - d / 2.0f,
                       r.getY() + r.getHeight() / 2.0f + 2.0f * static_cast<float> (i) * d - d / 2.0f, d, d);
}

PresetBar::PresetBar (PresetStore& storeToUse, Config configToUse)
    : store (storeToUse), config (std::move (configToUse))
{
    box.setTextWhenNothingSelected ("Presets");
    box.setTooltip ("Load a factory or saved preset");
    box.onChange = [this] { onComboChanged(); };
    addAndMakeVisible (box);

    menuButton = std::make_unique<MenuButton>();
    menuButton->setTooltip ("Save, rename or delete a preset");
    menuButton->onClick = [this] { showMenu(); };
    addAndMakeVisible (*menuButton);

    refresh();
}

PresetBar::~PresetBar()
{
    // A dialog that outlived the bar would answer nobody, drawn by a look-and-feel that may be gone.
    for (auto& dialog : dialogs)
        delete dialog.getComponent();
}

// Each change to the box here is silent; a notification would reach onComboChanged and load a
// preset.
void PresetBar::refresh()
{
    box.clear (juce::dontSendNotification);

    if (! config.factoryNames.isEmpty())
    {
        box.addSectionHeading ("Factory");
        for (int i = 0; i < config.factoryNames.size(); ++i)
            box.addItem (config.factoryNames[i], firstFactoryItemId + i);
    }

    // onComboChanged turns item ids back into indexes of this list, so it must be replaced
    // together with the box's items.
    savedNames = store.getPresetNames();
    if (! savedNames.isEmpty())
    {
        box.addSeparator();
        box.addSectionHeading ("Saved");
        for (int i = 0; i < savedNames.size(); ++i)
            box.addItem (savedNames[i], firstSavedItemId + i);
    }

    // Id 0 means no selection in a juce::ComboBox, which then shows its "Presets" text.
    int selectedId = 0;
    if (currentSavedName.isNotEmpty())
    {
        // A preset that vanished from the folder is no longer current.
        const auto index = savedNames.indexOf (currentSavedName);
        if (index < 0)
            currentSavedName.clear();
        else
            selectedId = firstSavedItemId + index;
    }
    else if (isFactoryIndex (currentFactoryIndex))
    {
        selectedId = firstFactoryItemId + currentFactoryIndex;
    }

    box.setSelectedId (selectedId, juce::dontSendNotification);
}

// For a factory preset chosen elsewhere: it updates the bar without calling onFactorySelected.
void PresetBar::setFactoryIndex (int index)
{
    currentFactoryIndex = index;
    currentSavedName.clear();

    if (isFactoryIndex (index))
        box.setSelectedId (firstFactoryItemId + index, juce::dontSendNotification);
}

void PresetBar::resized()
{
    auto area = getLocalBounds();
    // The button is as wide as the bar is high, within 24 to 40. A bar of 200 by 30 gives it 30,
    // then a gap of 4, and leaves 166 for the box; the jmin calls handle bars too narrow for that.
    const auto side = juce::jlimit (24, 40, area.getHeight());
    menuButton->setBounds (area.removeFromRight (juce::jmin (area.getWidth(), side)));
    area.removeFromRight (juce::jmin (area.getWidth(), 4));
    box.setBounds (area);
}

void PresetBar::onComboChanged()
{
    const auto id = box.getSelectedId();
    if (id == 0)
        return;

    // The id alone tells the two groups apart, so factory ids have to stay below firstSavedItemId.
    if (id < firstSavedItemId)
    {
        currentSavedName.clear();
        currentFactoryIndex = id - firstFactoryItemId;
        if (config.onFactorySelected)
            config.onFactorySelected (currentFactoryIndex);
        return;
    }

    const auto index = id - firstSavedItemId;
    if (index >= savedNames.size())
        return;

    const auto name = savedNames[index];
    const auto result = store.loadPreset (name);
    // The current preset changes only after a successful load.
    if (result.wasOk())
    {
        currentSavedName = name;
        currentFactoryIndex = -1;
        return;
    }

    showError (result.getErrorMessage());
    // The fields still describe the earlier preset, so this moves the box back to it, or to no
    // selection if it has gone from the store.
    refresh();
}

juce::PopupMenu PresetBar::createMenu() const
{
    const auto hasSavedPreset = currentSavedName.isNotEmpty();

    juce::PopupMenu menu;
    menu.addItem (saveItemId, "Save", hasSavedPreset);
    menu.addItem (saveAsItemId, "Save As...");
    menu.addSeparator();
    menu.addItem (renameItemId, "Rename...", hasSavedPreset);
    menu.addItem (deleteItemId, "Delete...", hasSavedPreset);
    return menu;
}

void PresetBar::showMenu()
{
    auto menu = createMenu();
    // A popup menu does not inherit the look-and-feel of its target component, so it is handed
    // over here.
    menu.setLookAndFeel (&getLookAndFeel());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (menuButton.get()),
                        [bar = juce::Component::SafePointer<PresetBar> (this)] (int result) {
                            // The bar may be deleted while the menu is open; the safe pointer is
                            // then null.
                            if (bar != nullptr)
                                bar->handleMenuResult (result);
                        });
}

void PresetBar::handleMenuResult (int result)
{
    switch (result)
    {
        case saveItemId:
            // Overwrites without asking, as the item is enabled just for a current saved preset.
            // The name stays the same, so the list needs no rebuild.
            if (const auto saved = store.savePreset (currentSavedName, true); saved.failed())
                showError (saved.getErrorMessage());
            break;
        case saveAsItemId: doSaveAs ({}); break;
        case renameItemId: doRename(); break;
        case deleteItemId: doDelete(); break;
        default: break;
    }
}

// A null initialName makes a plain confirmation, whose callback receives an empty string. The
// pointer may refer to a caller's local variable, so the callback below captures a flag instead.
void PresetBar::askUser (const juce::String& title, const juce::String& message, const juce::String& okText,
                         const juce::String* initialName, std::function<void (const juce::String&)> onConfirmed)
{
    auto* alert = createStyledAlert (*this, title, message, okText, "Cancel", initialName);
    const auto hasNameEditor = initialName != nullptr;

    // The framework runs this before it deletes the dialog, so the name editor can still be read.
    show (alert, juce::ModalCallbackFunction::create (
                     [bar = juce::Component::SafePointer<PresetBar> (this),
                      dialog = juce::Component::SafePointer<juce::AlertWindow> (alert), hasNameEditor,
                      onConfirmed = std::move (onConfirmed)] (int result) {
                         // A result other than 1 counts as cancelling. The check on bar also
                         // guards the `this` held inside onConfirmed.
                         if (bar == nullptr || dialog == nullptr || result != 1)
                             return;
                         onConfirmed (hasNameEditor ? dialog->getTextEditorContents ("name") : juce::String());
                     }));
}

void PresetBar::show (juce::AlertWindow* dialog, juce::ModalComponentManager::Callback* onDismissed)
{
    // Drops entries for dialogs already closed, so the list does not grow with each one shown.
    dialogs.removeIf ([] (const auto& shown) { return shown == nullptr; });
    dialogs.add (dialog);
    // The last argument has the dialog deleted once it is dismissed; the list tracks it without
    // owning it.
    dialog->enterModalState (true, onDismissed, true);
}

void PresetBar::doSaveAs (const juce::String& initialName)
{
    askUser ("Save preset", "Name this preset:", "Save", &initialName,
             [this] (const juce::String& entered) { saveAsNameEntered (entered); });
}

void PresetBar::saveAsNameEntered (const juce::String& enteredName)
{
    // Cleaned before the lookup, so the existence check, the question and the save all use the
    // same name.
    const auto clean = PresetStore::sanitiseName (enteredName);
    if (clean.isEmpty())
    {
        showError (PresetStore::invalidNameMessage);
        return;
    }

    if (! store.presetExists (clean))
    {
        saveAsConfirmed (clean);
        return;
    }

    askUser ("Overwrite preset", "A preset named \"" + clean + "\" already exists. Overwrite it?", "Overwrite",
             nullptr, [this, clean] (const juce::String&) { saveAsConfirmed (clean); });
}

void PresetBar::saveAsConfirmed (const juce::String& name)
{
    // Overwriting is allowed here because the name was free or the user has just agreed.
    finishChange (store.savePreset (name, true), name);
}

void PresetBar::doRename()
{
    if (currentSavedName.isEmpty())
        return;

    // A copy, because the current name can change before the dialog is answered.
    const auto oldName = currentSavedName;
    askUser ("Rename preset", "New name for \"" + oldName + "\":", "Rename", &oldName,
             [this, oldName] (const juce::String& entered) {
                 // The cleaned form becomes current, since refresh looks for an exact match among
                 // the stored names.
                 finishChange (store.renamePreset (oldName, entered), PresetStore::sanitiseName (entered));
             });
}

void PresetBar::doDelete()
{
    if (currentSavedName.isEmpty())
        return;

    const auto name = currentSavedName;
    // The empty name passed on leaves no saved preset current after the deletion.
    askUser ("Delete preset", "Delete the preset \"" + name + "\"? This cannot be undone.", "Delete", nullptr,
             [this, name] (const juce::String&) { finishChange (store.deletePreset (name), {}); });
}

void PresetBar::finishChange (const juce::Result& result, const juce::String& nowCurrent)
{
    // A failure leaves the current preset and the list as they were.
    if (result.failed())
    {
        showError (result.getErrorMessage());
        return;
    }

    // Must precede refresh, which selects by this name: after renaming A to B, the rebuilt list is
    // searched for B.
    currentSavedName = nowCurrent;
    if (nowCurrent.isNotEmpty())
        currentFactoryIndex = -1;
    refresh();
}

void PresetBar::showError (const juce::String& text)
{
    // A handler replaces the dialog entirely, so the owner can report errors its own way.
    if (config.onError)
    {
        config.onError (text);
        return;
    }

    show (createStyledAlert (*this, "Presets", text, "OK", {}, nullptr), nullptr);
}

} // namespace velk_ui
