#pragma once

#include "ui_kit/skins.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace tidewinder
{

// The ground a view of the editor stands on: its bounds filled in the skin's panel colour with
// corners of 6, and outlined in the outline colour along a line half a pixel inside them.
inline void paintViewPanel (juce::Graphics& g, const velk_ui::Skin& skin, juce::Rectangle<float> bounds)
{
    g.setColour (skin.panel);
    g.fillRoundedRectangle (bounds, 6.0f);
    g.setColour (skin.outline);
    g.drawRoundedRectangle (bounds.getX() + 0.5f, bounds.getY() + 0.5f, std::max (bounds.getWidth() - 1.0f, 0.0f),
                            std::max (bounds.getHeight() - 1.0f, 0.0f), 6.0f, 1.0f);
}

} // namespace tidewinder
