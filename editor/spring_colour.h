#pragma once

#include "ui_kit/colour_contrast.h"
#include "ui_kit/skins.h"

#include <algorithm>

namespace tidewinder
{

// The colour a view draws spring i in (clamped to 0..3): the skin's accent for the first spring,
// its own spring colour for the others.
inline juce::Colour springColour (const velk_ui::Skin& skin, int spring)
{
    spring = std::clamp (spring, 0, 3);
    return spring == 0 ? skin.accent : skin.springColours[(size_t) spring];
}

// That colour where it is drawn as a line or bar on the panel: nudged to a contrast of 3 with it.
inline juce::Colour springColourOnPanel (const velk_ui::Skin& skin, int spring)
{
    return velk_ui::adjustForContrast (skin.panel, 3.0, springColour (skin, spring));
}

} // namespace tidewinder
