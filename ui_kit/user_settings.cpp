/*
 * Locates a product's per-user settings file and reads the update-check switch from it, building
 * the file options anew for each read.
 */
#include "ui_kit/user_settings.h"

namespace velk_ui
{

juce::PropertiesFile::Options makeSettingsOptions (const juce::String& productName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = productName + " UI";
    options.filenameSuffix = "settings";
    options.folderName = productName;
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // A changed value is written about three seconds later, or when the PropertiesFile is
    // destroyed if that comes first.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

bool isAutoUpdateCheckEnabled (const juce::String& productName)
{
    const juce::PropertiesFile settings (makeSettingsOptions (productName));
    return settings.getBoolValue ("autoUpdateCheck", false);
}

} // namespace velk_ui
