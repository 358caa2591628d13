#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tidewinder::controls
{

// How the editor's bar sliders paint: the whole bounds in the slider's background colour, then the
// framework's own drawing, so the unfilled part of a bar shows the background its owner chose.
void paintBarSlider (juce::Slider& slider, juce::Graphics& g);

// The bar slider of "pickHard" in the trigger row; the editor configures and attaches it.
class PickHardnessSlider : public juce::Slider
{
public:
    void paint (juce::Graphics& g) override { paintBarSlider (*this, g); }
};

} // namespace tidewinder::controls
