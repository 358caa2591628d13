#include "editor/tidewinder_editor.h"

#include "editor/product_links.h"
#include "processor/tidewinder_processor.h"

namespace tidewinder
{

juce::PopupMenu TidewinderEditor::createContextMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&lookAndFeel);
    menu.addSectionHeader ("Zoom");
    zoomSettings.addZoomItems (menu, canvasScale());

    juce::String current;
    {
        const juce::ScopedLock lock (processor.stateLock);
        current = themeSettings.getThemeKey();
    }

    juce::PopupMenu skins;
    const auto& all = velk_ui::allSkins();
    for (size_t i = 0; i < all.size(); ++i)
        skins.addItem (firstSkinItemId + (int) i, all[i].displayName, true, all[i].key == current);

    menu.addSubMenu ("Skin", skins, true);
    return menu;
}

void TidewinderEditor::showZoomMenu (juce::Point<int> screenPosition)
{
    // The menu may answer after the editor has been closed.
    createContextMenu().showMenuAsync (
        juce::PopupMenu::Options().withTargetScreenArea ({ screenPosition.x, screenPosition.y, 1, 1 }),
        [safe = SafePointer<TidewinderEditor> (this)] (int result)
        {
            if (auto* editor = safe.getComponent())
                editor->handleZoomMenuResult (result);
        });
}

double TidewinderEditor::zoomOfMenuItem (int result) const
{
    const auto step = (unsigned) (result - velk_ui::ZoomSettings::firstMenuItemId);
    return step < zoomSettings.steps.size() ? zoomSettings.steps[step] : 0.0;
}

void TidewinderEditor::handleZoomMenuResult (int result)
{
    if (const auto zoom = zoomOfMenuItem (result); zoom > 0.0)
    {
        applyZoom (zoom);
        return;
    }

    const auto skin = (unsigned) (result - firstSkinItemId);
    if (skin < velk_ui::allSkins().size() && velk_ui::allSkins()[skin].key.isNotEmpty())
        applySkin (velk_ui::allSkins()[skin].key);
}

// Resizing writes the state's zoom (see resized); the user setting is written here.
void TidewinderEditor::applyZoom (double zoom)
{
    setSize (juce::roundToInt (designWidth * zoom), juce::roundToInt (designHeight * zoom));
    zoomSettings.setZoom (zoom);
}

void TidewinderEditor::applySkin (const juce::String& key)
{
    {
        // A state save in the host never sees a half-written theme.
        const juce::ScopedLock lock (processor.stateLock);
        themeSettings.setThemeKey (key);

        juce::PropertiesFile settings (themeSettings.settingsOptions());
        settings.setValue ("theme", key);
        settings.saveIfNeeded();

        lookAndFeel.applySkin (themeSettings.getSkin());
    }

    applySkinColours();
    sendLookAndFeelChange();
    repaint();
}

void TidewinderEditor::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        showZoomMenu (event.getScreenPosition());
}

void TidewinderEditor::onContextMenu (juce::Point<int> screenPosition)
{
    showZoomMenu (screenPosition);
}

// The host hears of the choice, which it did not make: its own program value would otherwise stay
// behind, and a host that sets that value again (on reopening a project, say) would load the stale
// program over the restored state.
void TidewinderEditor::onFactoryProgramChosen (int index)
{
    processor.setCurrentProgram (index);
    processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withProgramChanged (true));
}

// The coil view's selection reaches the other two views.
void TidewinderEditor::onHelixSpringSelected (int spring)
{
    tankPanel.selectedSpring = std::clamp (spring, -1, 3);
    tankPanel.repaint();
    dispersionView.setSelectedSpring (spring);
}

// Through the coil view, which reports the selection to all three.
void TidewinderEditor::onTankRowClicked (int spring)
{
    helixView->selectSpring (spring);
}

juce::RangedAudioParameter* TidewinderEditor::crossoverParameter (int line) const
{
    return processor.parameters.getParameter ("xover" + juce::String (line + 1));
}

void TidewinderEditor::onCrossoverDragStarted (int line)
{
    if (auto* parameter = crossoverParameter (line))
        parameter->beginChangeGesture();
}

void TidewinderEditor::onCrossoverDragged (int line, float hz)
{
    if (auto* parameter = crossoverParameter (line))
    {
        const auto& range = parameter->getNormalisableRange();
        parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (hz)));
    }
}

void TidewinderEditor::onCrossoverDragEnded (int line)
{
    if (auto* parameter = crossoverParameter (line))
        parameter->endChangeGesture();
}

void TidewinderEditor::onPluckClicked()
{
    processor.pulseParameter ("pluck");
}

void TidewinderEditor::onKickClicked()
{
    processor.pulseParameter ("kick");
}

void TidewinderEditor::onVersionClicked()
{
    showUpdateMenu();
}

void TidewinderEditor::onUpdateClicked()
{
    if (updateShown)
        links::productPage().launchInDefaultBrowser();
    else
        showUpdateMenu();
}

void TidewinderEditor::onHelpClicked()
{
    showAboutPanel();
}

} // namespace tidewinder
