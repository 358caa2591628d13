#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace velk_ui::test
{

// A home folder of its own for as long as it lives, so that the files kept under HOME (the user
// settings, the preset folder) are never the user's, nor another test's, even when tests run at once
// in several processes.
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome()
        : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
          folder (juce::File::createTempFile ("tidewinder-home"))
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTemporaryHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }

    JUCE_DECLARE_NON_COPYABLE (ScopedTemporaryHome)

private:
    juce::String previous;
    juce::File folder;
};

} // namespace velk_ui::test
