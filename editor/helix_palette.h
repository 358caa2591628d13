#pragma once

#include "ui_kit/skins.h"

#include <array>

namespace tidewinder
{

// The colours the helix view paints with, made readable on the skin's panel.
struct HelixPalette
{
    juce::Colour labelInk;  // screws, leads, outlines, the resting gauge and pick
    juce::Colour accentInk; // glow, needle, kick flash, active pick
    std::array<juce::Colour, 4> materialInk; // by material index: the wire
    std::array<float, 4> shadeFloor;         // by material index: the darkest shade that stays readable
    std::array<juce::Colour, 4> springInk;   // by spring: the All-mode labels
    juce::Colour waterInk;  // the surface line, readable on the panel and on the water's tint
};

// The wire colours of steel, stainless, bronze and titanium, before contrast.
inline constexpr juce::uint32 materialColours[4] = { 0xff4f86c6, 0xffbfc3c7, 0xffc8742a, 0xff9a6fc4 };
inline constexpr juce::uint32 waterBaseColour = 0xff3d9be9;
inline constexpr float waterTintAlpha = 0.16f;

HelixPalette helixPalette (const velk_ui::Skin& skin);

// The colour with its red, green and blue channels multiplied by k, opaque.
juce::Colour shaded (juce::Colour colour, float k);

} // namespace tidewinder
