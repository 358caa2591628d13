#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace velk_ui
{

// The per-user settings file shared by every instance of the product ("<product> UI.settings" in a
// folder named after the product). Keys are case-sensitive: "autoUpdateCheck", "lastUpdateCheck",
// "zoom" and "theme". Every access opens the file for that one call and closes it again, which
// saves any pending change.
juce::PropertiesFile::Options makeSettingsOptions (const juce::String& productName);

// The "autoUpdateCheck" switch; off when absent.
bool isAutoUpdateCheckEnabled (const juce::String& productName);

} // namespace velk_ui
