/*
 * Measures how strongly two colours contrast through their luminance, then uses that number to
 * pick or make readable colours. One path chooses among given colours and ends at black or white;
 * the other steps a colour darker or brighter, testing before each step. The functions taking a
 * Skin combine the two for accents, button fills and panel text.
 */
#include "ui_kit/colour_contrast.h"

#include <cmath>

namespace velk_ui
{
namespace
{

// Bounds each stepping loop, so a ratio that stepping cannot reach still ends it. The two step
// helpers below then return the last colour tried, short of the ratio.
constexpr int maxSteps = 24;
constexpr double whiteOnAccentRatio = 5.0;
constexpr double panelTextRatio = 4.5;

double linearChannel (juce::uint8 channel)
{
    // Undoes the sRGB curve. Channels 0 to 10 take the linear branch (10 / 255 = 0.0392), 11 and
    // up the power branch.
    const auto v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4);
}

bool isLightSurface (juce::Colour surface)
{
    return surface.getPerceivedBrightness() > 0.5f;
}

// Darkens the colour in steps of `amount` while white text on it stays below 5:1.
juce::Colour darkenUnderWhiteText (juce::Colour colour, float amount)
{
    for (int step = 0; step < maxSteps && contrastRatio (juce::Colours::white, colour) < whiteOnAccentRatio; ++step)
        colour = colour.darker (amount);

    return colour;
}

// Steps the colour away from the panel's lightness in 0.08 steps until it reaches 4.5:1.
juce::Colour stepTowardsPanelText (juce::Colour colour, juce::Colour panel)
{
    const bool light = isLightSurface (panel);

    for (int step = 0; step < maxSteps && contrastRatio (colour, panel) < panelTextRatio; ++step)
        colour = light ? colour.darker (0.08f) : colour.brighter (0.08f);

    return colour;
}

} // namespace

double relativeLuminance (juce::Colour colour)
{
    // The weights add up to 1, so black gives 0 and white 1.
    return 0.2126 * linearChannel (colour.getRed())
         + 0.7152 * linearChannel (colour.getGreen())
         + 0.0722 * linearChannel (colour.getBlue());
}

double contrastRatio (juce::Colour foreground, juce::Colour background)
{
    // Ordering by luminance keeps the ratio at 1 or more: white on black is 1.05 / 0.05 = 21,
    // equal colours give 1.
    const auto l1 = relativeLuminance (background.overlaidWith (foreground));
    const auto l2 = relativeLuminance (background);
    return (std::max (l1, l2) + 0.05) / (std::min (l1, l2) + 0.05);
}

juce::Colour pickReadableColour (juce::Colour background, double minRatio, juce::Colour preferred,
                                 const std::vector<juce::Colour>& candidates)
{
    if (contrastRatio (preferred, background) >= minRatio)
        return preferred;

    for (auto candidate : candidates)
        if (contrastRatio (candidate, background) >= minRatio)
            return candidate;

    // On an opaque background the better of the two reaches at least about 4.58:1, so a minRatio
    // of 4.5 is met even here.
    const juce::Colour black = juce::Colours::black, white = juce::Colours::white;
    return contrastRatio (black, background) >= contrastRatio (white, background) ? black : white;
}

juce::Colour adjustForContrast (juce::Colour background, double minRatio, juce::Colour colour)
{
    if (contrastRatio (colour, background) >= minRatio)
        return colour;

    const bool light = isLightSurface (background);

    for (int step = 0; step < maxSteps; ++step)
    {
        colour = light ? colour.darker (0.12f) : colour.brighter (0.12f);

        if (contrastRatio (colour, background) >= minRatio)
            return colour;
    }

    return pickReadableColour (background, minRatio, colour, {});
}

juce::Colour accentForWhiteText (const Skin& skin)
{
    return darkenUnderWhiteText (skin.accent, 0.08f);
}

juce::Colour buttonOnColour (const Skin& skin)
{
    auto colour = accentForWhiteText (skin);

    // Tests the fill at 90% saturation but darkens the full one, as the desaturated version is
    // what has to carry the white text.
    for (int step = 0; step < maxSteps
                       && contrastRatio (juce::Colours::white, colour.withMultipliedSaturation (0.9f)) < whiteOnAccentRatio;
         ++step)
        colour = colour.darker (0.08f);

    return colour;
}

PanelPalette panelPalette (const Skin& skin)
{
    PanelPalette palette;
    palette.background = skin.panel;
    palette.outline = skin.outline;
    palette.strongText = pickReadableColour (skin.panel, panelTextRatio, skin.textStrong, { skin.text });
    palette.text = pickReadableColour (skin.panel, panelTextRatio, skin.text, { skin.textStrong });
    // Reads palette.text, as accentText below reads palette.strongText, so both must be set first.
    palette.mutedText = pickReadableColour (skin.panel, panelTextRatio, skin.textDim,
                                            { stepTowardsPanelText (skin.textDim, skin.panel), palette.text });
    palette.accentText = pickReadableColour (skin.panel, panelTextRatio, skin.accent,
                                             { stepTowardsPanelText (skin.accent, skin.panel), palette.strongText });
    return palette;
}

} // namespace velk_ui
