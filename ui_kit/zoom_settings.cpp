/*
 * Reads the editor's zoom from two stores, saves it to one, and offers the steps as menu items.
 * Reading and saving each open the settings file afresh, so a saved value reaches the next read
 * that falls back to it. The constructor ensures at least one step, which the clamp relies on.
 */
#include "ui_kit/zoom_settings.h"

#include <cmath>

namespace velk_ui
{
namespace
{

const std::vector<double> defaultSteps { 0.7, 0.85, 1.0, 1.25, 1.5, 2.0 };

} // namespace

ZoomSettings::ZoomSettings (juce::AudioProcessorValueTreeState& stateToUse, juce::String product,
                            std::vector<double> zoomSteps)
    : state (stateToUse),
      productName (std::move (product)),
      steps (zoomSteps.empty() ? defaultSteps : std::move (zoomSteps))
{
}

ZoomSettings::ZoomSettings (juce::AudioProcessorValueTreeState& stateToUse, juce::String product)
    : ZoomSettings (stateToUse, std::move (product), defaultSteps)
{
}

juce::PropertiesFile::Options ZoomSettings::settingsOptions() const
{
    return makeSettingsOptions (productName);
}

double ZoomSettings::getZoom() const
{
    // A NaN would pass every comparison below and reach the editor's size, so it reads as absent.
    double zoom = state.state.getProperty ("editorZoom");

    // A missing property converts to 0.0, so this test also catches absence.
    if (! std::isfinite (zoom) || zoom <= 0.0)
    {
        const juce::PropertiesFile settings (settingsOptions());
        zoom = settings.getDoubleValue ("zoom", 1.0);

        if (! std::isfinite (zoom))
            zoom = 1.0;
    }

    // Clamps without snapping: with the default steps, 3.0 gives 2.0 but 1.1 stays 1.1. A zero or
    // negative file value becomes the first step.
    return zoom < steps.front() ? steps.front() : std::min (zoom, steps.back());
}

void ZoomSettings::setZoom (double zoom) const
{
    juce::PropertiesFile settings (settingsOptions());
    settings.setValue ("zoom", zoom);
    settings.saveIfNeeded();
}

void ZoomSettings::addZoomItems (juce::PopupMenu& menu, double currentZoom) const
{
    // With the default steps, 1.25 gets id 23043; a zoom between steps, such as 1.1, ticks
    // nothing.
    for (size_t i = 0; i < steps.size(); ++i)
        menu.addItem (firstMenuItemId + (int) i, juce::String (juce::roundToInt (steps[i] * 100.0)) + "%",
                      true, std::abs (steps[i] - currentZoom) < 0.01);
}

} // namespace velk_ui
