#pragma once

#include "ui_kit/skins.h"

#include <vector>

namespace velk_ui
{

// Contrast as the Web Content Accessibility Guidelines 2.0 measure it. Colours that must be read
// on a surface they were not chosen for are nudged darker or brighter in small fixed steps.

double relativeLuminance (juce::Colour colour);  // alpha ignored

// 1 to 21; the foreground is composited over the background by its alpha first.
double contrastRatio (juce::Colour foreground, juce::Colour background);

// preferred if it reaches minRatio, else the first candidate that does, else black or white,
// whichever contrasts more (black on a tie).
juce::Colour pickReadableColour (juce::Colour background, double minRatio, juce::Colour preferred,
                                 const std::vector<juce::Colour>& candidates);

// colour stepped darker (light background) or brighter (dark background) until it reaches minRatio;
// black or white when 24 steps do not suffice.
juce::Colour adjustForContrast (juce::Colour background, double minRatio, juce::Colour colour);

// The accent darkened until white text on it reaches 5:1.
juce::Colour accentForWhiteText (const Skin& skin);

// The on-state fill of toggle-like text buttons (white text); stays readable when the framework
// desaturates the fill.
juce::Colour buttonOnColour (const Skin& skin);

// Colours of dialogs and overlay panels; each text colour reaches 4.5:1 on the background.
struct PanelPalette
{
    juce::Colour background;
    juce::Colour outline;
    juce::Colour strongText;
    juce::Colour text;
    juce::Colour mutedText;
    juce::Colour accentText;
};

PanelPalette panelPalette (const Skin& skin);

} // namespace velk_ui
