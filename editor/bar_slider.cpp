#include "editor/bar_slider.h"

#include "ui_kit/colour_contrast.h"
#include "ui_kit/font_options.h"

namespace tidewinder::controls
{

void BarSliderBase::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::Slider::backgroundColourId));
    g.fillRect (getLocalBounds());
    juce::Slider::paint (g);
}

void BarSliderBase::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged();

    for (auto* child : getChildren())
    {
        if (auto* textBox = dynamic_cast<juce::Label*> (child))
        {
            textBox->setFont (velk_ui::FontOptions (10.5f));
            textBox->setInterceptsMouseClicks (false, true);
        }
    }
}

void BarSliderBase::mouseDown (const juce::MouseEvent& event)
{
    // A second press within the double-click time makes a double-click, not a click to type after.
    stopTimer();
    juce::Slider::mouseDown (event);
}

void BarSliderBase::mouseUp (const juce::MouseEvent& event)
{
    juce::Slider::mouseUp (event);

    const auto plainClick = event.getNumberOfClicks() == 1 && ! event.mouseWasDraggedSinceMouseDown()
                            && ! event.mods.isAnyModifierKeyDown() && ! event.mods.isPopupMenu();
    if (plainClick && isTextBoxEditable() && isEnabled())
        startTimer (juce::MouseEvent::getDoubleClickTimeout());
}

void BarSliderBase::timerCallback()
{
    stopTimer();
    showTextBox();
}

void styleBarSlider (juce::Slider& slider, const velk_ui::Skin& skin)
{
    const auto a = velk_ui::accentForWhiteText (skin);
    const auto darker = juce::Colour ((juce::uint8) (a.getRed() * 0.625f), (juce::uint8) (a.getGreen() * 0.625f),
                                      (juce::uint8) (a.getBlue() * 0.625f), a.getAlpha());

    slider.setColour (juce::Slider::trackColourId, a);
    slider.setColour (juce::Slider::backgroundColourId, darker);
    slider.setColour (juce::Slider::thumbColourId, a);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, a);
    slider.setColour (juce::Slider::textBoxOutlineColourId, skin.outline);
    slider.setColour (juce::Slider::textBoxHighlightColourId, skin.accent);
}

} // namespace tidewinder::controls
