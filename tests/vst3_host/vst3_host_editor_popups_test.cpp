// The editor's popups under the real pointer and keyboard: while a menu, a list or the about panel is
// open it takes the arrows, Return and Escape through the plug-in's window, and a choice made with the
// keys lands, as does one made with the pointer while a window manager focuses the host's window for
// the press; once it has closed, by a choice, by Escape or by a click elsewhere, the keyboard is the
// host's again and the keys typed next (the pointer left over the editor) reach the host and change
// nothing in the plug-in.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/ui_kit/temporary_home.h"
 #include "tests/vst3_host/host_message_loop.h"

 #include <algorithm>
 #include <cmath>

namespace tidewinder::host
{
namespace
{

// What a choice made with the keys changes.
enum class Outcome
{
    none,        // the popup offers nothing to choose with the keys here
    zoomTo125,   // the editor's zoom
    otherSkin,   // the state's skin
    parameter,   // the case's parameter
};

struct PopupCase
{
    const char* description;
    juce::Point<int> opener; // in the editor at zoom 1
    bool rightClick;
    // Where the popup shows in the editor; empty for a menu in a window of its own.
    juce::Rectangle<int> shows;
    std::vector<const char*> choice = {};
    Outcome outcome = Outcome::none;
    const char* parameter = nullptr;
    // An item whose choice with the pointer has the outcome; none at (0, 0).
    juce::Point<int> item = {};

    friend void PrintTo (const PopupCase& popup, std::ostream* out) { *out << popup.description; }
};

// The header: the version button at (203, 12, 58, 20), the preset bar at (550, 8, 398, 28) with its
// list and its menu button at the right end, the help button at (960, 12, 24, 20). The tank panel at
// (662, 54): spring 1's material box at (690, 94, 80, 18). The knob grid: the "decay" knob's cell at
// (430, 355, 91, 85) and the spring count's box at (708, 496, 80, 25). Lists and menus open below what
// opened them; the context menu opens at the pointer, in a window of its own. Spring 1's materials list
// Steel, Stainless, Bronze and Titanium 16 pixels apart from y 122; the counts 1, 2, 3 and 4 from y 535.
const PopupCase popups[] = {
    { "context menu on the header", { 320, 40 }, true, {}, { "Down", "Down", "Down", "Down", "Return" }, Outcome::zoomTo125 },
    { "context menu on a knob", { 475, 396 }, true, {}, { "Down", "Down", "Down", "Down", "Return" }, Outcome::zoomTo125 },
    { "context menu skin submenu", { 320, 40 }, true, {},
      { "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Right", "Down", "Return" }, Outcome::otherSkin },
    { "preset list", { 700, 22 }, false, { 560, 44, 120, 40 }, { "Down", "Down", "Return" }, Outcome::parameter, "wireGauge" },
    { "preset menu", { 934, 22 }, false, { 860, 40, 60, 20 } },
    { "version menu", { 230, 22 }, false, { 210, 40, 80, 30 } },
    { "material box", { 730, 103 }, false, { 694, 116, 60, 30 }, { "Down", "Down", "Return" }, Outcome::parameter, "material1", { 730, 154 } },
    { "springs box", { 748, 509 }, false, { 712, 525, 60, 30 }, { "Down", "Return" }, Outcome::parameter, "springs", { 740, 559 } },
    { "about panel", { 972, 22 }, false, { 760, 60, 180, 60 } },
};

// A place in the editor where a click does nothing: the knob panel's background right of the grid.
const juce::Point<int> elsewhere { 982, 500 };

class APopup : public EditorInAHost,
               public ::testing::WithParamInterface<PopupCase>
{
protected:
    // Opens the popup and waits until it shows.
    void open()
    {
        const auto& popup = GetParam();
        ASSERT_TRUE (runMessagesUntil ([this] { return hostHoldsTheKeyboard(); }, patience))
            << "the host's window took the keyboard; it is " << whereTheKeyboardIs();
        const auto topLevelsBefore = x.shownTopLevels();
        const auto closed = popup.shows.isEmpty() ? std::vector<std::uint32_t> {} : settledPixels (popup.shows);
        pointAt (popup.opener);
        const auto button = popup.rightClick ? XDisplay::rightButton : XDisplay::leftButton;
        x.pressButton (button);
        x.releaseButton (button);
        ASSERT_TRUE (runMessagesUntil ([&] { return popup.shows.isEmpty() ? x.shownTopLevels().size() > topLevelsBefore.size()
                                                                          : screenPixels (popup.shows) != closed; },
                                       patience))
            << "the " << popup.description << " opened";
        topLevelsWhileOpen = x.shownTopLevels();
        if (! popup.shows.isEmpty())
            screenPixelsWhileOpen = settledPixels (popup.shows);
        // What the opening click itself sends (none of the popups changes a parameter as it opens).
        heard.forget();

        // It reads its keys through the plug-in's window. A window of its own holding them would leave
        // a window manager to choose where they go once it closes.
        EXPECT_TRUE (runMessagesUntil ([this] { return x.isInside (x.inputFocus(), plugin); }, patience))
            << "the plug-in's window took the keys; they are in " << whereTheKeyboardIs();
        runMessagesFor (200);
        EXPECT_TRUE (x.isInside (x.inputFocus(), plugin)) << "the keys stayed in the plug-in's window; they are in " << whereTheKeyboardIs();
    }

    bool closed()
    {
        const auto& popup = GetParam();
        return popup.shows.isEmpty() ? x.shownTopLevels().size() < topLevelsWhileOpen.size()
                                     : settledPixels (popup.shows) != screenPixelsWhileOpen;
    }

    std::vector<XDisplay::Window> topLevelsWhileOpen;
    std::vector<std::uint32_t> screenPixelsWhileOpen;
};

TEST_P (APopup, ClosesOnEscapeAndGivesTheKeysBack)
{
    open();
    tapKeys ({ "Escape" });
    ASSERT_TRUE (runMessagesUntil ([this] { return closed(); }, patience)) << "Escape closed the " << GetParam().description;
    expectTheKeysToReachTheHost();
}

TEST_P (APopup, ClosesOnAClickElsewhereAndGivesTheKeysBack)
{
    open();
    click (elsewhere);
    ASSERT_TRUE (runMessagesUntil ([this] { return closed(); }, patience)) << "a click elsewhere closed the " << GetParam().description;
    expectTheKeysToReachTheHost();
}

INSTANTIATE_TEST_SUITE_P (Popups, APopup, ::testing::ValuesIn (popups), testing::CaseName());

class AChoice : public APopup
{
protected:
    // The editor keeps a zoom or a skin chosen in the user's settings; the other tests open theirs at
    // 100% in the first skin.
    const velk_ui::test::ScopedTemporaryHome home;

    bool landed()
    {
        const auto& popup = GetParam();
        switch (popup.outcome)
        {
            case Outcome::zoomTo125:
            {
                const auto state = pluginState (hosted->plugin());
                return state != nullptr && std::abs (state->getDoubleAttribute ("editorZoom") - 1.25) < 1.0e-6;
            }
            case Outcome::otherSkin:
            {
                const auto state = pluginState (hosted->plugin());
                return state != nullptr && state->getStringAttribute ("theme") != skinAtOpening;
            }
            case Outcome::parameter: return heard.of (popup.parameter).changes > 0;
            case Outcome::none: break;
        }
        return false;
    }

    juce::String skinAtOpening;
};

class AChoiceByKeys : public AChoice
{
};

TEST_P (AChoiceByKeys, LandsAndGivesTheKeysBack)
{
    skinAtOpening = pluginState (hosted->plugin())->getStringAttribute ("theme");
    open();
    tapKeys (GetParam().choice);
    EXPECT_TRUE (runMessagesUntil ([this] { return landed(); }, patience)) << "the keys chose in the " << GetParam().description;
    expectTheKeysToReachTheHost();
}

template <typename Keep>
std::vector<PopupCase> popupsWhere (Keep keep)
{
    std::vector<PopupCase> kept;
    std::copy_if (std::begin (popups), std::end (popups), std::back_inserter (kept), keep);
    return kept;
}

INSTANTIATE_TEST_SUITE_P (Choices, AChoiceByKeys,
                          ::testing::ValuesIn (popupsWhere ([] (const auto& popup) { return popup.outcome != Outcome::none; })),
                          testing::CaseName());

class AChoiceByThePointer : public AChoice
{
};

// A window manager focuses the top-level window a press lands in, here the host's around the plug-in's
// (openbox does for every press, and the host's toolkit moves the focus again as it hears of it). The
// popup under the press stays open for the release, which chooses: the framework looks at the focus 20
// times a second and closes its menus when its application seems to have gone to the background.
TEST_P (AChoiceByThePointer, LandsThoughAWindowManagerFocusesTheHostsWindow)
{
    open();
    // A menu takes no release in its first 250 ms for a choice (the release of the click that opened it).
    runMessagesFor (300);
    press (GetParam().item);
    runMessagesFor (50);
    x.focus (host);
    // A person's click.
    runMessagesFor (150);
    release();
    EXPECT_TRUE (runMessagesUntil ([this] { return landed(); }, patience)) << "the pointer chose in the " << GetParam().description;
    expectTheKeysToReachTheHost();
}

INSTANTIATE_TEST_SUITE_P (Choices, AChoiceByThePointer,
                          ::testing::ValuesIn (popupsWhere ([] (const auto& popup) { return popup.item != juce::Point<int>(); })),
                          testing::CaseName());

} // namespace
} // namespace tidewinder::host

#endif
