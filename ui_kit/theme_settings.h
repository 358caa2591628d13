#pragma once

#include "ui_kit/skins.h"
#include "ui_kit/user_settings.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace velk_ui
{

// The chosen skin: the state tree's "theme" (per instance) wins over the settings file's "theme"
// (per user), which wins over the default key. Nothing is cached; the caller holds the state lock
// around getSkin and setThemeKey.
class ThemeSettings
{
public:
    ThemeSettings (juce::AudioProcessorValueTreeState& state, juce::String productName, juce::String defaultKey);

    juce::PropertiesFile::Options settingsOptions() const;

    // A stored key is returned as stored, even when no skin has it; then the default key when a
    // skin has exactly that key, else the key of defaultSkin().
    juce::String getThemeKey() const;

    // findSkin of getThemeKey: unknown keys give defaultSkin().
    const Skin& getSkin() const;

    // Sets the state tree's "theme" when it differs (listeners notified, no undo). The settings
    // file is the caller's to write.
    void setThemeKey (const juce::String& key);

private:
    juce::AudioProcessorValueTreeState& state;
    juce::String productName;
    juce::String defaultKey;
};

} // namespace velk_ui
