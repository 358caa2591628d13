/*
 * Fills a bar slider's background, then lets the framework draw over it.
 */
#include "editor/pick_hardness_slider.h"

namespace tidewinder::controls
{

void paintBarSlider (juce::Slider& slider, juce::Graphics& g)
{
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillRect (slider.getLocalBounds());
    // The qualified name bypasses the virtual call, which would lead from
    // PickHardnessSlider::paint back here without end.
    slider.juce::Slider::paint (g);
}

} // namespace tidewinder::controls
