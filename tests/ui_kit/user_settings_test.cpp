/*
 * Checks where the user's choices are read from and written to. Zoom and theme come from a
 * property of the plug-in's state tree, then from the product's settings file, then from a
 * default, while the update check is read from the file. Writing goes different ways: setZoom
 * saves to the file and leaves the state alone, and setThemeKey changes the state and leaves the
 * file alone. The fixture gives each test its own product name and processor, so a test first
 * fills the two sources and then builds the settings object that reads them.
 */
#include "ui_kit/theme_settings.h"
#include "ui_kit/zoom_settings.h"
#include "ui_kit_test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace velk_ui
{
namespace
{

constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
constexpr auto inf = std::numeric_limits<double>::infinity();

class UserSettings : public ::testing::Test
{
protected:
    // Returns the processor's live tree by reference, so a property set here is seen by settings
    // objects built on the same parameters.
    juce::ValueTree& state() { return holder.parameters.state; }

    void writeSetting (const juce::String& key, const juce::var& value)
    {
        // The PropertiesFile saves pending changes in its destructor, so the value is on disk once
        // this helper returns and a settings object made afterwards can read it.
        juce::PropertiesFile settings (makeSettingsOptions (product.name));
        settings.setValue (key, value);
    }

    void clearSettings()
    {
        // Clearing marks the set as changed if it held anything, and the temporary's destructor
        // then writes the empty set out.
        juce::PropertiesFile (makeSettingsOptions (product.name)).clear();
    }

    test::ScopedTestProduct product;
    test::StatefulProcessor holder;
};

// An empty optional means the value is not stored at all, which differs from a stored 0.0.
struct ZoomCase
{
    const char* what;
    std::optional<double> editorZoom;
    std::optional<double> settingsZoom;
    double expected;
};

TEST_F (UserSettings, ZoomPrefersTheStateThenTheSettingsFileThenOneAndClampsToTheSteps)
{
    // A positive, finite value is clamped to the first or last step: 3.0 gives 2.0 and 0.5 gives
    // 0.7. Zero, negative and non-finite values in the state are passed over instead, so infinity
    // with 0.85 in the file gives 0.85, not the top step 2.0.
    const ZoomCase cases[] = {
        { "nothing stored",                      {},   {},   1.0 },
        { "state above the last step",           3.0,  {},   2.0 },
        { "state below the first step",          0.5,  {},   0.7 },
        { "state wins over the settings file",   1.25, 1.5,  1.25 },
        { "state zero falls back",               0.0,  1.5,  1.5 },
        { "negative state falls back",           -1.0, 1.5,  1.5 },
        { "settings file below the first step",  {},   0.1,  0.7 },
        { "state NaN counts as absent",          nan,  1.5,  1.5 },
        { "state infinity counts as absent",     inf,  0.85, 0.85 },
        { "state NaN and nothing else",          nan,  {},   1.0 },
        { "settings NaN counts as absent",       {},   nan,  1.0 },
        { "settings infinity counts as absent",  {},   inf,  1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // All cases share one fixture, so both sources are emptied first; otherwise a value from
        // an earlier row would decide a later one.
        state().removeProperty ("editorZoom", nullptr);
        clearSettings();

        if (c.editorZoom)
            state().setProperty ("editorZoom", *c.editorZoom, nullptr);
        if (c.settingsZoom)
            writeSetting ("zoom", *c.settingsZoom);

        EXPECT_DOUBLE_EQ (ZoomSettings (holder.parameters, product.name).getZoom(), c.expected);
    }
}

TEST_F (UserSettings, ZoomClampsToTheStepsItWasGivenAndEmptyStepsMeanTheDefaultSix)
{
    state().setProperty ("editorZoom", 3.0, nullptr);
    // With steps 0.5 and 1.0 the upper bound is 1.0, so the stored 3.0 comes out as 1.0 rather
    // than the usual 2.0.
    EXPECT_DOUBLE_EQ (ZoomSettings (holder.parameters, product.name, { 0.5, 1.0 }).getZoom(), 1.0);

    const ZoomSettings defaults (holder.parameters, product.name, {});
    EXPECT_EQ (defaults.steps, (std::vector<double> { 0.7, 0.85, 1.0, 1.25, 1.5, 2.0 }));
}

TEST_F (UserSettings, SetZoomIsOnDiskWhenItReturnsAndLeavesTheStateAlone)
{
    ZoomSettings (holder.parameters, product.name).setZoom (1.25);

    const auto file = product.settingsFile();
    ASSERT_TRUE (file.existsAsFile());
    // Parses the file directly instead of asking a settings object, which could answer from memory
    // without anything having been saved.
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);

    // PropertiesFile stores each entry as an element with the key in "name" and the value in
    // "val".
    const auto* value = xml->getChildByAttribute ("name", "zoom");
    ASSERT_NE (value, nullptr);
    EXPECT_DOUBLE_EQ (value->getDoubleAttribute ("val"), 1.25);
    EXPECT_FALSE (state().hasProperty ("editorZoom"));
}

TEST_F (UserSettings, ZoomItemsAreNumberedFromTheFirstIdAndTickTheStepWithinOneHundredth)
{
    struct TickCase { double current; int tickedIndex; };

    // An index of -1 means that no item is ticked. 1.004 lies 0.004 from the step 1.0 and ticks
    // index 2, while 1.01 is already too far away.
    for (const auto c : { TickCase { 1.004, 2 }, TickCase { 1.01, -1 }, TickCase { 0.7, 0 }, TickCase { 2.0, 5 } })
    {
        SCOPED_TRACE (c.current);
        juce::PopupMenu menu;
        ZoomSettings (holder.parameters, product.name).addZoomItems (menu, c.current);

        juce::StringArray texts;
        int index = 0;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++index)
        {
            const auto& item = it.getItem();
            texts.add (item.text);
            // Ids run without gaps, so an item's id minus firstMenuItemId is the index of its
            // step.
            EXPECT_EQ (item.itemID, ZoomSettings::firstMenuItemId + index);
            EXPECT_TRUE (item.isEnabled);
            EXPECT_EQ (item.isTicked, index == c.tickedIndex);
        }

        EXPECT_EQ (texts, juce::StringArray ({ "70%", "85%", "100%", "125%", "150%", "200%" }));
    }
}

// Key and skin are expected separately, because a stored key that names no skin is kept while the
// skin itself falls back.
struct ThemeCase
{
    const char* what;
    const char* stateTheme;     // nullptr: not stored
    const char* settingsTheme;  // nullptr: not stored
    const char* defaultKey;
    const char* expectedKey;
    const char* expectedSkin;
};

TEST_F (UserSettings, ThemePrefersTheStateThenTheSettingsFileThenAKnownDefault)
{
    // Stored keys and the default are treated differently when unknown. "retired" in the file
    // stays the key and only the skin becomes velkModern, whereas "chrome" as the default is
    // replaced by velkModern in both. An empty key in the state counts as not stored.
    const ThemeCase cases[] = {
        { "nothing stored",                 nullptr,       nullptr,     "nightwire", "nightwire",    "nightwire" },
        { "empty default",                  nullptr,       nullptr,     "",          "velkModern",   "velkModern" },
        { "unknown default",                nullptr,       nullptr,     "chrome",    "velkModern",   "velkModern" },
        { "default in the wrong case",      nullptr,       nullptr,     "Nightwire", "velkModern",   "velkModern" },
        { "settings file over the default", nullptr,       "brasswork", "nightwire", "brasswork",    "brasswork" },
        { "state over the settings file",   "spaceAge66",  "brasswork", "nightwire", "spaceAge66",   "spaceAge66" },
        { "unknown state key kept as is",   "noSuchSkin",  "brasswork", "nightwire", "noSuchSkin",   "velkModern" },
        { "unknown settings key kept",      nullptr,       "retired",   "nightwire", "retired",      "velkModern" },
        { "empty state key falls through",  "",            "brasswork", "nightwire", "brasswork",    "brasswork" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        state().removeProperty ("theme", nullptr);
        clearSettings();

        if (c.stateTheme != nullptr)
            state().setProperty ("theme", c.stateTheme, nullptr);
        if (c.settingsTheme != nullptr)
            writeSetting ("theme", c.settingsTheme);

        const ThemeSettings theme (holder.parameters, product.name, c.defaultKey);
        EXPECT_EQ (theme.getThemeKey(), c.expectedKey);
        EXPECT_EQ (theme.getSkin().key, c.expectedSkin);
    }
}

TEST_F (UserSettings, SetThemeKeyNotifiesOnlyWhenTheKeyChangesAndLeavesTheSettingsFileAlone)
{
    struct Counter : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
        {
            changes += property == juce::Identifier ("theme") ? 1 : 0;
        }
        int changes = 0;
    } counter;

    state().addListener (&counter);
    ThemeSettings theme (holder.parameters, product.name, "nightwire");

    theme.setThemeKey ("brasswork");
    // Setting the same key again must not notify, so the count stays at 1.
    theme.setThemeKey ("brasswork");
    EXPECT_EQ (counter.changes, 1);
    EXPECT_EQ (state().getProperty ("theme").toString(), "brasswork");

    theme.setThemeKey ("velkSteel");
    EXPECT_EQ (counter.changes, 2);
    // The counter is a local that dies before the fixture's tree, so it has to be unregistered
    // here.
    state().removeListener (&counter);

    EXPECT_FALSE (juce::PropertiesFile (theme.settingsOptions()).containsKey ("theme"));
}

TEST_F (UserSettings, AutomaticUpdateCheckIsOffUntilTheSettingsFileSwitchesItOn)
{
    EXPECT_FALSE (isAutoUpdateCheckEnabled (product.name));
    writeSetting ("autoUpdateCheck", true);
    EXPECT_TRUE (isAutoUpdateCheckEnabled (product.name));
    // The switch belongs to one product: a fresh product name still reads as off after the other
    // was turned on.
    EXPECT_FALSE (isAutoUpdateCheckEnabled (test::ScopedTestProduct().name));
}

// Works out a path without opening the file, so a fixed product name will do. The suite has its
// own name because GoogleTest does not let TEST and TEST_F share one.
TEST (UserSettingsFile, IsTheProductsUiSettingsFileInAFolderNamedAfterTheProduct)
{
    const auto file = makeSettingsOptions ("Tidewinder").getDefaultFile();
    EXPECT_EQ (file.getFileName(), "Tidewinder UI.settings");
    EXPECT_EQ (file.getParentDirectory().getFileName(), "Tidewinder");
}

TEST_F (UserSettings, SettingsKeysAreCaseSensitive)
{
    writeSetting ("Zoom", 1.5);
    writeSetting ("Theme", "brasswork");

    // "Zoom" and "Theme" are in the file but are not the keys looked up, so both readers return
    // their defaults.
    EXPECT_DOUBLE_EQ (ZoomSettings (holder.parameters, product.name).getZoom(), 1.0);
    EXPECT_EQ (ThemeSettings (holder.parameters, product.name, "nightwire").getThemeKey(), "nightwire");
}

} // namespace
} // namespace velk_ui
