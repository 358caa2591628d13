/*
 * Paints a button in three layers: paintButton lays the background, the child label adds the text,
 * and paintOverChildren puts the hover underline on top.
 */
#include "editor/version_button.h"

#include "ui_kit/velk_look_and_feel.h"

namespace tidewinder::controls
{

namespace
{
    const velk_ui::FontOptions labelFont { 12.0f };
}

VersionButton::VersionButton()
    : juce::TextButton (juce::String())
{
    label.setComponentID ("versionLabel");
    label.setFont (labelFont);
    // Every click and hover belongs to the button.
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
}

void VersionButton::resized()
{
    label.setBounds (getLocalBounds());
}

void VersionButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto colour = findColour (getToggleState() ? buttonOnColourId : buttonColourId);
    getLookAndFeel().drawButtonBackground (g, *this, colour, highlighted, down);
}

void VersionButton::paintOverChildren (juce::Graphics& g)
{
    if (! isMouseOver (false))
        return;

    // Measured from the label's current text at each paint, so the underline follows a changed
    // text; an empty one draws no line.
    const auto textWidth = velk_ui::stringWidth (velk_ui::skinFont (label, labelFont), label.getText());
    if (textWidth <= 0.0f)
        return;

    // Under the left-aligned text, which starts after the label's standard border of 5 pixels.
    g.setColour (label.findColour (juce::Label::textColourId, false));
    // The integer division keeps the line on a whole pixel: a height of 25 gives 12 + 6 = 18.
    g.fillRect (juce::Rectangle<float> (5.0f, (float) (getHeight() / 2 + 6), textWidth, 1.0f));
}

} // namespace tidewinder::controls
