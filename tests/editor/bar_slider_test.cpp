/*
 * Paints bar sliders off screen and compares pixels. One helper gives any slider type the same
 * range, value and colours, so differences between two images come from the slider class or the
 * background passed in.
 */
#include "editor/bar_slider.h"
#include "tests/editor/view_test_support.h"

#include <gtest/gtest.h>

namespace tidewinder
{
namespace
{

// A bar at a quarter, 96 x 22 as in the trigger row.
template <typename SliderType>
juce::Image paintBar (juce::Colour background)
{
    testing::SkinnedFrame frame (velk_ui::findSkin ("nightwire"));
    SliderType slider;
    slider.setSliderStyle (juce::Slider::LinearBar);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 100.0);
    slider.setValue (25.0);
    slider.setColour (juce::Slider::trackColourId, juce::Colours::orange);
    slider.setColour (juce::Slider::backgroundColourId, background);
    frame.hold (slider, 96, 22);
    return testing::paintToImage (slider);
}

TEST (PickHardnessSlider, TheUnfilledPartOfTheBarShowsTheBackgroundColour)
{
    const auto image = paintBar<controls::PickHardnessSlider> (juce::Colours::darkblue);
    // A value of 25 out of 100 fills about 24 of the 96 pixels, so x 10 lies well inside the
    // filled part and x 70 well outside it.
    EXPECT_EQ (image.getPixelAt (10, 11), juce::Colours::orange);
    EXPECT_EQ (image.getPixelAt (70, 11), juce::Colours::darkblue);
}

TEST (PickHardnessSlider, WithATransparentBackgroundItPaintsLikeAPlainSlider)
{
    const auto bar = paintBar<controls::PickHardnessSlider> (juce::Colours::transparentBlack);
    const auto plain = paintBar<juce::Slider> (juce::Colours::transparentBlack);

    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 96; ++x)
            ASSERT_EQ (bar.getPixelAt (x, y), plain.getPixelAt (x, y)) << "at " << x << ", " << y;
}

} // namespace
} // namespace tidewinder
