/*
 * Runs the editor's update controls: the version button and its menu, the status text and the
 * button that offers a newer version. Checks start from the menu, from switching automatic checks
 * on, or on opening, and all of them pass through startUpdateCheck, which records the time in the
 * user settings and starts the processor's checker. No result is delivered back to the caller; the
 * editor's timer calls showUpdateStatus regularly, and that reads the checker's state and brings
 * the controls into line with it.
 */
#include "editor/tidewinder_editor.h"

#include "editor/text_label.h"
#include "processor/tidewinder_processor.h"
#include "ui_kit/user_settings.h"

#include <cmath>

namespace tidewinder
{
namespace
{

enum UpdateMenuItem
{
    // Item ids start at 1 because a popup menu answers 0 when it is dismissed.
    checkNowItem = 1,
    checkAutomaticallyItem = 2,
};

const char* const checkForUpdatesText = "Check for Updates";
const char* const updateButtonTooltip = "Open the Tidewinder page to download the newer version.";

// An automatic check runs when the last check of any kind is at least a day old.
constexpr double secondsBeforeNextCheck = 86399.0;

double secondsSinceEpoch()
{
    // The integer division drops the milliseconds, so the times stored and compared are whole
    // seconds.
    return (double) (juce::Time::currentTimeMillis() / 1000);
}

} // namespace

void TidewinderEditor::setUpUpdateControls()
{
    const auto version = juce::String ("v") + JucePlugin_VersionString;
    const juce::String versionTooltip ("The version of Tidewinder you are running. Click to check for updates now "
                                       "or automatically about once a day.");
    versionButton.setButtonText (version);
    versionButton.label.setText (version, juce::dontSendNotification);
    versionButton.label.setJustificationType (juce::Justification::centredLeft);
    versionButton.setTooltip (versionTooltip);
    versionButton.label.setTooltip (versionTooltip);
    versionButton.onClick = [this] { onVersionClicked(); };

    updateButton.setButtonText (checkForUpdatesText);
    updateButton.setTooltip (updateButtonTooltip);
    updateButton.setComponentID ("updateButton");
    updateButton.onClick = [this] { onUpdateClicked(); };

    styleTextLabel (statusLabel, 10.5f);
    statusLabel.setJustificationType (juce::Justification::centredLeft);
}

void TidewinderEditor::startUpdateCheck (bool silent)
{
    // The time is kept even when no check can start, so a failing start is not retried on every opening.
    {
        juce::PropertiesFile settings (velk_ui::makeSettingsOptions (productName));
        settings.setValue ("lastUpdateCheck", (juce::int64) secondsSinceEpoch());
        settings.saveIfNeeded();
    }

    // A check already running goes on as it was started.
    processor.updateChecker.start ({}, silent);

    // Gives a manual check an answer at once, without waiting for the next showUpdateStatus.
    if (! silent)
        statusLabel.setText ("Checking...", juce::dontSendNotification);
}

juce::PopupMenu TidewinderEditor::createUpdateMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&lookAndFeel);
    menu.addItem (checkNowItem, "Check now");
    menu.addItem (checkAutomaticallyItem, "Check automatically (about once a day)", true,
                  velk_ui::isAutoUpdateCheckEnabled (productName));
    menu.addSeparator();

    juce::PopupMenu zoomMenu;
    // The zoom items carry ids of their own, which handleUpdateMenuResult hands to zoomOfMenuItem
    // to turn back into a zoom.
    zoomSettings.addZoomItems (zoomMenu, canvasScale());
    menu.addSubMenu ("Zoom", zoomMenu);
    return menu;
}

void TidewinderEditor::showUpdateMenu()
{
    // The menu answers later, when the editor may already be gone; the safe pointer is then null
    // and the answer is dropped.
    createUpdateMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&versionButton),
                                      [safe = SafePointer<TidewinderEditor> (this)] (int result)
                                      {
                                          if (auto* editor = safe.getComponent())
                                              editor->handleUpdateMenuResult (result);
                                      });
}

// The two fixed items are tested first, and whatever is left is tried as a zoom. An id outside the
// zoom steps, below them or above, gives 0.0 and changes nothing.
void TidewinderEditor::handleUpdateMenuResult (int result)
{
    if (result == checkNowItem)
        startUpdateCheck (false);
    else if (result == checkAutomaticallyItem)
        setAutoUpdateCheck (! velk_ui::isAutoUpdateCheckEnabled (productName));
    else if (const auto zoom = zoomOfMenuItem (result); zoom > 0.0)
        applyZoom (zoom);
}

void TidewinderEditor::setAutoUpdateCheck (bool enabled)
{
    {
        // The block closes this settings object before startUpdateCheck opens another on the same
        // settings to store its time.
        juce::PropertiesFile settings (velk_ui::makeSettingsOptions (productName));
        settings.setValue ("autoUpdateCheck", enabled);
        settings.saveIfNeeded();
    }

    if (enabled)
        startUpdateCheck (false);
}

// Silent: it shows nothing unless it finds a newer version. A clock that went back also checks.
void TidewinderEditor::checkAutomaticallyOnOpening()
{
    double last = 0.0;
    {
        const juce::PropertiesFile settings (velk_ui::makeSettingsOptions (productName));
        // Without a stored choice the default is false, so no check runs until the user has
        // switched it on.
        if (! settings.getBoolValue ("autoUpdateCheck", false))
            return;

        // A value that is no number counts as no check.
        const auto stored = settings.getDoubleValue ("lastUpdateCheck", 0.0);
        last = std::isfinite (stored) ? std::trunc (stored) : 0.0;
    }

    const auto now = secondsSinceEpoch();
    // A last time below 1 means no check is on record. Both times are whole seconds, so a
    // difference of 86399 still waits and 86400 starts a check.
    if (last < 1.0 || last > now || now - last > secondsBeforeNextCheck)
        startUpdateCheck (true);
}

void TidewinderEditor::showUpdateStatus()
{
    // Held in a local value, so every decision below rests on the same result even if the checker
    // moves on meanwhile.
    const auto result = processor.updateChecker.getResult();
    const auto available = result.status == UpdateChecker::updateAvailable;

    // Plain texts, so that a tick that changes nothing builds no string.
    const char* text = "";
    if (result.status == UpdateChecker::checking)
        text = "Checking...";
    else if (result.status == UpdateChecker::upToDate)
        text = "Up to date";
    else if (result.status == UpdateChecker::failed)
        text = "Update check failed";

    // A silent check speaks only when it finds a newer version.
    if (result.silent && ! available)
        text = "";

    if (statusLabel.getText() != text)
        statusLabel.setText (text, juce::dontSendNotification);

    // The version button is locked only during a check the user asked for; a silent one leaves it
    // usable.
    versionButton.setEnabled (result.status != UpdateChecker::checking || result.silent);
    updateButton.setVisible (available);

    // The text is compared as well, so a different version found while the button already shows
    // still replaces the old one. updateShown must agree with the button, because onUpdateClicked
    // uses it to choose between the product page and the menu.
    if (available != updateShown || (available && updateButton.getButtonText() != "Get " + result.latestVersion))
    {
        updateShown = available;
        updateButton.setButtonText (available ? "Get " + result.latestVersion : juce::String (checkForUpdatesText));
        updateButton.setTooltip (available ? "Open the Tidewinder page in your browser to download version "
                                                 + result.latestVersion + "."
                                           : juce::String (updateButtonTooltip));
    }
}

} // namespace tidewinder
