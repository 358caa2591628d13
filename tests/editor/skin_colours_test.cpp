#include "tests/editor/editor_fixture.h"
#include "ui_kit/colour_contrast.h"

#include <algorithm>

namespace tidewinder
{
namespace
{

using velk_ui::adjustForContrast;
using velk_ui::contrastRatio;
using velk_ui::pickReadableColour;

// The editor opened in a dark skin and in a light one. On brasswork's light panels most preferred
// text colours fail their ratio, and the rules fall back to another colour of the skin or, where
// none reaches it either, to black or white.
struct SkinColoursTest : testing::EditorTest, ::testing::WithParamInterface<const char*>
{
    void SetUp() override
    {
        processor.parameters.state.setProperty ("theme", GetParam(), nullptr);
        open();
    }

    const velk_ui::Skin& skin() const { return velk_ui::findSkin (GetParam()); }

    juce::Colour springColour (int i) const { return i == 0 ? skin().accent : skin().springColours[(size_t) i]; }

    // Where the editor's trigger buttons and the coil view's tabs stand.
    juce::Colour buttonGround() const { return skin().background.interpolatedWith (skin().panel, 0.55f); }
};

// Text in the colour its rule gives, and readable on its ground.
void expectText (juce::Colour shown, juce::Colour rule, juce::Colour ground, double ratio)
{
    EXPECT_EQ (shown, rule) << shown.toDisplayString (true) << " instead of " << rule.toDisplayString (true);
    EXPECT_GE (contrastRatio (shown, ground), ratio);
}

TEST_P (SkinColoursTest, EditorButtonsTakeReadableTextAndTheBarItsDarkerAccent)
{
    const auto& s = skin();
    auto in = inspect();

    // The help button prefers the accent brought 20/27 of the way from white.
    const auto lighten = [] (juce::uint8 c) { return (juce::uint8) (255.0f - (float) (255 - c) * 0.7407407f); };
    const juce::Colour lightAccent (lighten (s.accent.getRed()), lighten (s.accent.getGreen()), lighten (s.accent.getBlue()));
    expectText (in.helpButton().findColour (juce::TextButton::textColourOffId),
                pickReadableColour (s.panel, 4.5, lightAccent, { s.textStrong }), s.panel, 4.5);

    for (const char* id : { "control.pluck", "control.kick", "control.scrape" })
    {
        SCOPED_TRACE (id);
        auto* button = in.content().findChildWithID (id);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), buttonGround());
        expectText (button->findColour (juce::TextButton::textColourOffId),
                    pickReadableColour (buttonGround(), 4.5, s.textStrong, { s.text }), buttonGround(), 4.5);
    }

    // The bar's ground: the accent that carries white text, each channel x 0.625, truncated.
    const auto a = velk_ui::accentForWhiteText (s);
    const auto scale = [] (juce::uint8 c) { return (juce::uint8) (c * 5 / 8); };
    auto* bar = in.content().findChildWithID ("control.pickHard");
    ASSERT_NE (bar, nullptr);
    EXPECT_EQ (bar->findColour (juce::Slider::backgroundColourId),
               juce::Colour (scale (a.getRed()), scale (a.getGreen()), scale (a.getBlue()), a.getAlpha()));
}

// A spring's number in the tank is its colour made fit for a line on the panel (3 : 1), then for
// text (4.5 : 1).
TEST_P (SkinColoursTest, TankNumbersTakeTheirSpringsColourMadeReadable)
{
    const auto& panel = inspect().tankPanel();
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        expectText (panel.numberLabels[(size_t) i].findColour (juce::Label::textColourId),
                    adjustForContrast (skin().panel, 4.5, adjustForContrast (skin().panel, 3.0, springColour (i))),
                    skin().panel, 4.5);
    }
}

// Each tab of the coil view reads in its spring's colour where that is readable on the tab; the
// transducer and gauge labels stand on the outline-coloured blocks.
TEST_P (SkinColoursTest, HelixTabsAndLabelsTakeReadableColours)
{
    const auto& s = skin();
    auto& helix = inspect().helixView();

    for (int i = 0; i < 5; ++i)
    {
        const auto id = i < 4 ? "springTab" + juce::String (i + 1) : juce::String ("springTabAll");
        SCOPED_TRACE (id);
        auto* tab = helix.findChildWithID (id);
        ASSERT_NE (tab, nullptr);
        EXPECT_EQ (tab->findColour (juce::TextButton::buttonColourId), buttonGround());
        const auto preferred = i < 4 ? adjustForContrast (s.panel, 3.0, springColour (i)) : s.textStrong;
        expectText (tab->findColour (juce::TextButton::textColourOffId),
                    pickReadableColour (buttonGround(), 4.5, preferred, { s.textStrong, s.text }), buttonGround(), 4.5);
    }

    for (const juce::String text : { "TWIST", "DRIVE", "PICKUP" })
    {
        SCOPED_TRACE (text);
        const auto children = helix.getChildren();
        const auto found = std::find_if (children.begin(), children.end(), [&] (juce::Component* child) {
            auto* label = dynamic_cast<juce::Label*> (child);
            return label != nullptr && label->getText() == text;
        });
        ASSERT_NE (found, children.end());
        expectText ((*found)->findColour (juce::Label::textColourId),
                    pickReadableColour (s.outline, 4.5, s.text, { s.textStrong }), s.outline, 4.5);
    }
}

INSTANTIATE_TEST_SUITE_P (DarkAndLight, SkinColoursTest, ::testing::Values ("nightwire", "brasswork"));

} // namespace
} // namespace tidewinder
