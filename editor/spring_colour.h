#pragma once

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

} // namespace tidewinder
