#pragma once

#include "tests/ui_kit/temporary_home.h"
#include "ui_kit/user_settings.h"

namespace tidewinder::testing
{

// A home folder of its own (velk_ui::test::ScopedTemporaryHome), with the product's user settings as
// the editor reads and writes them.
class ScopedTemporaryHome : public velk_ui::test::ScopedTemporaryHome
{
public:
    juce::PropertiesFile settings() const { return juce::PropertiesFile (velk_ui::makeSettingsOptions ("Tidewinder")); }
};

} // namespace tidewinder::testing
