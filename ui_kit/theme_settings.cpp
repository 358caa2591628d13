/*
 * Resolves which skin an editor shows by trying the state tree, the settings file and the default
 * key in turn, and writes a new choice to the state tree alone.
 */
#include "ui_kit/theme_settings.h"

namespace velk_ui
{

ThemeSettings::ThemeSettings (juce::AudioProcessorValueTreeState& stateToUse, juce::String product,
                              juce::String defaultThemeKey)
    : state (stateToUse), productName (std::move (product)), defaultKey (std::move (defaultThemeKey))
{
}

juce::PropertiesFile::Options ThemeSettings::settingsOptions() const
{
    return makeSettingsOptions (productName);
}

juce::String ThemeSettings::getThemeKey() const
{
    const auto stateKey = state.state.getProperty ("theme").toString();

    if (stateKey.isNotEmpty())
        return stateKey;

    const juce::PropertiesFile settings (settingsOptions());
    const auto settingsKey = settings.getValue ("theme");

    if (settingsKey.isNotEmpty())
        return settingsKey;

    // findSkin answers an unknown key with the default skin, so comparing keys shows whether the
    // skin exists: "Nightwire" would bring back velkModern and be passed over.
    if (defaultKey.isNotEmpty() && findSkin (defaultKey).key == defaultKey)
        return defaultKey;

    return defaultSkin().key;
}

const Skin& ThemeSettings::getSkin() const
{
    return findSkin (getThemeKey());
}

void ThemeSettings::setThemeKey (const juce::String& key)
{
    if (state.state.getProperty ("theme").toString() != key)
        state.state.setProperty ("theme", key, nullptr);
}

} // namespace velk_ui
