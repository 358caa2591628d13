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

    if (auto* box = textBox())
    {
        box->setFont (velk_ui::FontOptions (10.5f));
        box->setInterceptsMouseClicks (false, true);
    }
}

juce::Label* BarSliderBase::textBox() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

void BarSliderBase::mouseDown (const juce::MouseEvent& event)
{
    // The modifiers at the press make the click: Alt let go before the button is still an Alt-click.
    pressWasPlain = ! event.mods.isAnyModifierKeyDown() && ! event.mods.isPopupMenu();
    juce::Slider::mouseDown (event);
}

void BarSliderBase::mouseUp (const juce::MouseEvent& event)
{
    juce::Slider::mouseUp (event);

    const auto plainClick = pressWasPlain && event.getNumberOfClicks() == 1 && ! event.mouseWasDraggedSinceMouseDown();
    if (! plainClick || ! isTextBoxEditable() || ! isEnabled() || ! isShowing())
        return;

    showTextBox();
    if (auto* box = textBox())
        if (auto* field = box->getCurrentTextEditor())
            field->addMouseListener (&secondPress, true);
}

void BarSliderBase::SecondPress::mouseDown (const juce::MouseEvent& event)
{
    // The framework counts the clicks whatever component each press lands on, so only the field's first
    // press can be the second of the click that opened it.
    if (auto* box = bar.textBox())
        if (auto* field = box->getCurrentTextEditor())
            field->removeMouseListener (this);

    if (event.getNumberOfClicks() < 2)
        return;

    bar.hideTextBox (true);
    bar.mouseDoubleClick (event);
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
