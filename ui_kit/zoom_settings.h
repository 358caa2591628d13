#pragma once

#include "ui_kit/user_settings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace velk_ui
{

// The editor's zoom step: the state tree's "editorZoom" (per instance) wins over the settings
// file's "zoom" (per user), which wins over 1.0. Nothing is cached; the caller holds the state
// lock around getZoom.
class ZoomSettings
{
public:
    // Zoom menu items are numbered from here, one per step in step order.
    static constexpr int firstMenuItemId = 23040;

    // Empty steps fall back to the six default steps.
    ZoomSettings (juce::AudioProcessorValueTreeState& state, juce::String productName, std::vector<double> steps);
    ZoomSettings (juce::AudioProcessorValueTreeState& state, juce::String productName);

    juce::PropertiesFile::Options settingsOptions() const;

    // The stored zoom clamped to the first and last step; values that are not finite count as absent.
    double getZoom() const;

    // Writes the settings file's "zoom" and saves it before returning; the state tree is not touched.
    void setZoom (double zoom) const;

    // One item per step ("70%" ... "200%"), ticked when within 0.01 of currentZoom.
    void addZoomItems (juce::PopupMenu& menu, double currentZoom) const;

private:
    juce::AudioProcessorValueTreeState& state;
    juce::String productName;

public:
    const std::vector<double> steps;  // ascending
};

} // namespace velk_ui
