#pragma once

#include "stateful_processor.h"
#include "ui_kit/user_settings.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace velk_ui::test
{

// A product name of its own for one test, so the tests' settings files never meet, even when
// they run at the same time in several processes. Removes its settings folder at the end.
class ScopedTestProduct
{
public:
    ScopedTestProduct() = default;
    ~ScopedTestProduct() { settingsFile().getParentDirectory().deleteRecursively(); }

    juce::File settingsFile() const
    {
        return juce::PropertiesFile::Options (makeSettingsOptions (name)).getDefaultFile();
    }

    const juce::String name { "Tidewinder Test " + juce::Uuid().toString() };
};

// Largest difference of one colour channel (alpha included) between two colours.
inline int channelDistance (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
                       std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()) });
}

} // namespace velk_ui::test
