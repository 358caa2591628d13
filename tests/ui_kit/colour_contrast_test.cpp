/*
 * Pins down the contrast helpers with computed values: the ratio itself, the searches that pick or
 * step a colour until it reaches a minimum ratio, and the accent, button and panel colours derived
 * from the skins. Tests that loop over allSkins() check minimum ratios and so cover an added skin
 * unchanged. Those that name a skin expect exact colours, which must be worked out again when that
 * skin's colours change.
 */
#include "ui_kit/colour_contrast.h"

#include <gtest/gtest.h>

namespace velk_ui
{
namespace
{

const juce::Colour white = juce::Colours::white, black = juce::Colours::black;

juce::Colour grey (juce::uint8 level)
{
    return { level, level, level };
}

TEST (ColourContrast, RatiosSpanOneToTwentyOne)
{
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white and black
    // give 1.05 / 0.05 = 21 in either order.
    EXPECT_DOUBLE_EQ (contrastRatio (white, black), 21.0);
    EXPECT_DOUBLE_EQ (contrastRatio (black, white), 21.0);
    EXPECT_DOUBLE_EQ (relativeLuminance (white), 1.0);
    EXPECT_DOUBLE_EQ (relativeLuminance (black), 0.0);

    for (auto colour : { juce::Colour (0xff7c6cff), juce::Colour (0xff202a2b), juce::Colour (0xffc9a24b), white, black })
        EXPECT_DOUBLE_EQ (contrastRatio (colour, colour), 1.0) << colour.toString();
}

TEST (ColourContrast, ATransparentForegroundCompositesToTheBackground)
{
    // The framework's integer compositing may leave a transparent colour one step off the background.
    for (auto background : { white, juce::Colour (0xff7c6cff), black })
    {
        // Both transparent colours are tried because their hidden black or white must not
        // influence the result.
        EXPECT_NEAR (contrastRatio (juce::Colours::transparentBlack, background), 1.0, 0.02);
        EXPECT_NEAR (contrastRatio (juce::Colours::transparentWhite, background), 1.0, 0.02);
    }

    // Half-transparent black on white lies between the two.
    const auto half = contrastRatio (black.withAlpha (0.5f), white);
    // The blend is a grey near 127 with a luminance of about 0.21, so the ratio is about 1.05 /
    // 0.26 = 4.0; the bounds leave room for rounding.
    EXPECT_GT (half, 3.0);
    EXPECT_LT (half, 6.0);
}

TEST (ColourContrast, PickReadableColourTriesPreferredThenCandidatesThenTheBetterOfBlackAndWhite)
{
    const juce::Colour panel (0xff201f28);
    const juce::Colour dim (0xff5a5760), light (0xffcbc8d4), lighter (0xffe8e6ef);

    EXPECT_EQ (pickReadableColour (panel, 4.5, light, { dim }), light);
    // The order of the candidates decides: light would also reach 4.5, as the line above shows,
    // but lighter is listed first.
    EXPECT_EQ (pickReadableColour (panel, 4.5, dim, { dim, lighter, light }), lighter);
    EXPECT_EQ (pickReadableColour (panel, 4.5, dim, {}), white);

    // Mid grey: black reaches about 4.69, white about 4.48, so black wins; a tie would too.
    const auto mid = grey (0x77);
    EXPECT_EQ (pickReadableColour (mid, 7.0, mid, { mid, mid }), black);
    // Neither extreme reaches 7 here: white gives about 6.3 and black about 3.3, so the better one
    // is returned although it misses the minimum.
    EXPECT_EQ (pickReadableColour (grey (0x60), 7.0, grey (0x60), {}), white);
}

TEST (ColourContrast, AccentForWhiteTextDarkensInEightPercentStepsUntilFiveToOne)
{
    EXPECT_NEAR (contrastRatio (white, juce::Colour (0xff7c6cff)), 3.856, 0.001);
    EXPECT_NEAR (contrastRatio (white, juce::Colour (0xff7264ec)), 4.42, 0.005);
    EXPECT_NEAR (contrastRatio (white, juce::Colour (0xff695cda)), 5.07, 0.005);
    // Darkening by 0.08 divides each channel by 1.08 and drops the fraction: 124 becomes 114, 108
    // becomes 100 and 255 becomes 236. This first step reaches only 4.42, so a second one is
    // taken, to 0xff695cda with 5.07.
    EXPECT_EQ (juce::Colour (0xff7c6cff).darker (0.08f), juce::Colour (0xff7264ec));

    EXPECT_EQ (accentForWhiteText (findSkin ("velkModern")), juce::Colour (0xff695cda));
    EXPECT_EQ (accentForWhiteText (findSkin ("brasswork")), juce::Colour (0xff7a3f1a));
}

TEST (ColourContrast, ButtonOnColourKeepsWhiteTextReadableWhenDesaturated)
{
    for (const auto& skin : allSkins())
    {
        SCOPED_TRACE (skin.key);
        const auto on = buttonOnColour (skin);
        // JUCE's V4 look-and-feel multiplies a button's saturation by 0.9 when the button lacks
        // keyboard focus. That shifts the luminance, so the drawn colour is checked as well as the
        // plain one.
        EXPECT_GE (contrastRatio (white, on.withMultipliedSaturation (0.9f)), 5.0);
        EXPECT_GE (contrastRatio (white, on), 5.0);
    }
}

// The surface serves as both background and starting colour, so each case begins at a ratio of 1
// and has to step.
struct StepCase
{
    juce::Colour surface;
    double minRatio;
    juce::uint8 expectedGrey;
};

TEST (ColourContrast, AdjustForContrastStepsWhiteDarkerAndBlackBrighterByTwelvePercent)
{
    // White darkens 255, 227, 202, 180, 160, 142, 126, 112; black brightens 0, 27, 51, 72, 91, 108, 123.
    const StepCase cases[] = {
        { white, 1.2, 227 }, { white, 1.5, 202 }, { white, 4.5, 112 },
        { black, 1.2, 27 },  { black, 1.5, 51 },  { black, 4.5, 123 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.surface.toString() + " " + juce::String (c.minRatio));
        // For white at 1.5, grey 227 reaches about 1.28 and 202 about 1.64, so the search stops at
        // 202.
        EXPECT_EQ (adjustForContrast (c.surface, c.minRatio, c.surface), grey (c.expectedGrey));
    }
}

TEST (ColourContrast, AdjustForContrastKeepsAReadableColourAndEndsInBlackOrWhite)
{
    const juce::Colour accent (0xff00f0ff);
    EXPECT_EQ (adjustForContrast (black, 4.5, accent), accent);

    // No pair of colours exceeds 21, so a minimum of 22 forces the search to its end: black on
    // white, white on black.
    EXPECT_EQ (adjustForContrast (white, 22.0, white), black);
    EXPECT_EQ (adjustForContrast (black, 22.0, black), white);
}

TEST (ColourContrast, PanelPaletteTextReachesFourAndAHalfOrIsBlackOrWhite)
{
    for (const auto& skin : allSkins())
    {
        SCOPED_TRACE (skin.key);
        const auto palette = panelPalette (skin);
        EXPECT_EQ (palette.background, skin.panel);
        EXPECT_EQ (palette.outline, skin.outline);

        // Black and white pass whatever their ratio, because the adjustment may end there.
        for (auto text : { palette.strongText, palette.text, palette.mutedText, palette.accentText })
            EXPECT_TRUE (contrastRatio (text, skin.panel) >= 4.5 || text == black || text == white)
                << text.toString();
    }
}

TEST (ColourContrast, PanelPaletteKeepsReadableSkinColoursAndStepsTheOthersAwayFromThePanel)
{
    // velkModern (dark panel): textDim reaches about 4.66 and stays; the accent (about 4.23) takes
    // one brighter step. spaceAge66 (light panel): textDim (about 4.22) takes one darker step.
    const auto& modern = findSkin ("velkModern");
    EXPECT_EQ (panelPalette (modern).mutedText, modern.textDim);
    // Brightening 0xff7c6cff by 0.08 gives this colour; in red, 255 - (255 - 124) / 1.08 is about
    // 133, or 0x85.
    EXPECT_EQ (panelPalette (modern).accentText, juce::Colour (0xff8576ff));

    const auto& spaceAge = findSkin ("spaceAge66");
    EXPECT_EQ (panelPalette (spaceAge).mutedText, juce::Colour (0xff5e6765));
    EXPECT_EQ (panelPalette (spaceAge).text, spaceAge.text);
}

} // namespace
} // namespace velk_ui
