#pragma once

#include "ui_kit/user_settings.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace tidewinder::testing
{

// A home folder of its own for as long as it lives, so that the user settings file that editors read
// and write is never the user's, nor another test's, even when tests run at once in several processes.
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome()
        : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
          home (juce::File::createTempFile ("tidewinder-home"))
    {
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTemporaryHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    // The product's user settings, as the editor reads and writes them.
    juce::PropertiesFile settings() const { return juce::PropertiesFile (velk_ui::makeSettingsOptions ("Tidewinder")); }

    JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryHome)

private:
    juce::String previous;
    juce::File home;
};

} // namespace tidewinder::testing
