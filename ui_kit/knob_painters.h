#pragma once

#include "ui_kit/skins.h"

namespace velk_ui
{

// The four rotary-knob styles a skin can choose (Skin::style). Angles are radians, 0 pointing
// straight up, growing clockwise, as for juce::Slider and juce::Path::addCentredArc. Pure drawing:
// no state, nothing cached.

// Arc knob: track and value arcs around a shaded body with a pointer.
void drawKnobStyle0 (juce::Graphics& g, juce::Point<float> centre, float radius, float angle,
                     float startAngle, float endAngle, const Skin& skin);

// Cream knob: fixed cream body with grooves, a value arc and no track.
void drawKnobStyle1 (juce::Graphics& g, juce::Point<float> centre, float radius, float angle,
                     float startAngle, const Skin& skin);

// Segment ring: 22 segments lit up to the value around a dark body.
void drawKnobStyle2 (juce::Graphics& g, juce::Point<float> centre, float radius, float angle,
                     float startAngle, float endAngle, const Skin& skin);

// Brass knob with a nine-tick scale; only the value arc takes the skin's colour.
void drawKnobStyle3 (juce::Graphics& g, juce::Point<float> centre, float radius, float angle,
                     float startAngle, float endAngle, const Skin& skin);

} // namespace velk_ui
