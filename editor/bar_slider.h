#pragma once

#include "ui_kit/skins.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tidewinder::controls
{

// How the editor's bar sliders paint: the whole bounds in the slider's background colour, then the
// framework's own drawing, so the unfilled part of a bar shows the background its owner chose.
void paintBarSlider (juce::Slider& slider, juce::Graphics& g);

// The colours of a bar slider with white text on the skin's accent, its unfilled part darker, and its
// text box in the plain font of height 10.5.
void styleBarSlider (juce::Slider& slider, const velk_ui::Skin& skin);

// The bar slider of "pickHard" in the trigger row; the editor configures and attaches it.
class PickHardnessSlider : public juce::Slider
{
public:
    void paint (juce::Graphics& g) override { paintBarSlider (*this, g); }
};

} // namespace tidewinder::controls
