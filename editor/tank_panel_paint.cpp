/*
 * Paints the tank panel's meters, marks and dB scale and gives its child controls their skin
 * colours. Painting works in fixed panel coordinates and only reads the panel's state: the
 * snapshot's spring count, the meter values, the selected spring and the clip hold. It looks the
 * skin up each time, whereas the children keep the colours they were given, so a skin change needs
 * refreshSkin(), which ends in a repaint.
 */
#include "editor/bar_slider.h"
#include "editor/spring_colour.h"
#include "editor/tank_panel.h"
#include "editor/view_panel.h"
#include "ui_kit/colour_contrast.h"
#include "ui_kit/velk_look_and_feel.h"

namespace tidewinder
{

namespace
{
    // A level bar: filled up to the value, in the alert colour at full scale, as the clip light is.
    void paintMeter (juce::Graphics& g, const velk_ui::Skin& skin, juce::Rectangle<float> bounds, float value,
                     juce::Colour fill)
    {
        g.setColour (skin.background.interpolatedWith (skin.panel, 0.4f));
        g.fillRoundedRectangle (bounds, 2.0f);
        g.setColour (skin.outline);
        g.drawRoundedRectangle (bounds, 2.0f, 1.0f);

        // The meters share the 60 dB span of the scale below them, so 0.995 is 0.3 dB under the
        // top.
        g.setColour (value >= 0.995f ? skin.alert : fill);
        g.fillRoundedRectangle (bounds.withWidth (std::max (value * bounds.getWidth(), 0.0f)), 2.0f);
    }
}

void TankPanel::paint (juce::Graphics& g)
{
    const auto& skin = velk_ui::skinOf (*this);
    const auto w = (float) getWidth();
    const auto width = meterWidth();

    paintViewPanel (g, skin, getLocalBounds().toFloat());

    for (int n = 0; n < 4; ++n)
    {
        // Rows follow the display position and not the spring index. At position 2 the meter lies
        // at y = 155 and the selection mark runs from 120 to 160.
        const auto p = (float) displayPositionOf (n);
        const auto y = 75.0f + 40.0f * p;
        const bool inUse = n < snapshot.springCount;

        if (n == selectedSpring && inUse)
        {
            g.setColour (springColourOnPanel (skin, n));
            g.fillRect (2.0f, 40.0f + 40.0f * p, 3.0f, 40.0f);
        }

        // The empty track is drawn for all four rows; the coloured fill needs a spring in use.
        g.setColour (skin.outline.withAlpha ((juce::uint8) 178));
        g.fillRoundedRectangle (12.0f, y, w - 24.0f, 4.0f, 2.0f);

        if (inUse)
        {
            g.setColour (springColourOnPanel (skin, n));
            g.fillRoundedRectangle (12.0f, y, std::max ((w - 24.0f) * meters[(size_t) n], 0.0f), 4.0f, 2.0f);
        }
    }

    const auto meterFill = velk_ui::adjustForContrast (skin.panel, 3.0, skin.accent2);
    // Entries 0 to 3 of meters belong to the springs; 4 is this taller bar, 5 and 6 the thin ones
    // below.
    paintMeter (g, skin, { meterLeft, 212.0f, width, 8.0f }, meters[4], meterFill);
    paintMeter (g, skin, { meterLeft, 230.0f, width, 4.0f }, meters[5], meterFill);
    paintMeter (g, skin, { meterLeft, 235.0f, width, 4.0f }, meters[6], meterFill);

    g.setColour (clipHold > 0 ? skin.alert : skin.outline);
    // The clipLight component only supplies the place; the panel paints the light itself.
    g.fillEllipse (clipLight.getBounds().toFloat());

    paintScale (g);
}

// The scale lines up with the bars above it, so both take meterLeft and meterWidth(). The numbers
// fill y = 242 to 253 and reach 9 units past the bar's end, hence the height and crossover limits.
// At a width of 90, the 12 dB between the last two ticks is 18 units, just one number's box.
void TankPanel::paintScale (juce::Graphics& g)
{
    const auto& skin = velk_ui::skinOf (*this);
    const auto width = meterWidth();
    // Numbers only where they fit beside the crossover bars.
    const bool numbered = width >= 90.0f && getHeight() > 253
                          && (float) crossoverSliders[0].getX() > meterLeft + width + 9.0f;

    g.setColour (skin.text);
    g.setFont (velk_ui::skinFont (*this, velk_ui::FontOptions (8.5f)));

    for (const int level : { -48, -24, -12, 0 })
    {
        // The left end is -60 dB: with a width of 120, -48 lands 24 units in and 0 at the full
        // 120.
        const auto x = ((float) level + 60.0f) * width / 60.0f + meterLeft;
        g.drawLine (x, 240.0f, x, 242.0f, 1.0f);

        if (numbered)
            g.drawText (juce::String (level), juce::Rectangle<float> (x - 9.0f, 242.0f, 18.0f, 11.0f),
                        juce::Justification::centred, true);
    }
}

void TankPanel::refreshSkin()
{
    const auto& skin = velk_ui::skinOf (*this);

    auto styleToggle = [&] (juce::TextButton& button)
    {
        button.setColour (juce::TextButton::buttonColourId, skin.panel);
        button.setColour (juce::TextButton::textColourOffId, skin.text);
        button.setColour (juce::TextButton::buttonOnColourId, velk_ui::buttonOnColour (skin));
        button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    };
    styleToggle (tankButton);
    styleToggle (bandsButton);
    for (size_t i = 0; i < 4; ++i)
    {
        styleToggle (muteButtons[i]);
        styleToggle (soloButtons[i]);
    }

    const auto addText = velk_ui::pickReadableColour (skin.panel, 4.5, skin.text, { skin.textStrong });
    // These buttons do not latch, so they get no colours for an on state.
    auto styleSpringButton = [&] (juce::TextButton& button)
    {
        button.setColour (juce::TextButton::buttonColourId, skin.panel);
        button.setColour (juce::TextButton::textColourOffId, addText);
        // The look-and-feel outlines buttons in this colour.
        button.setColour (juce::ComboBox::outlineColourId, skin.outline);
    };
    for (auto& button : addButtons)
        styleSpringButton (button);
    styleSpringButton (removeButton);

    for (auto* label : { &modeLabel, &levelCaption, &decayCaption, &crossoverCaption, &inLabel, &outLabel })
        label->setColour (juce::Label::textColourId, skin.text);
    for (int i = 0; i < 4; ++i)
    {
        infoLabels[(size_t) i].setColour (juce::Label::textColourId, skin.text);
        numberLabels[(size_t) i].setColour (juce::Label::textColourId,
                                            velk_ui::adjustForContrast (skin.panel, 4.5, springColourOnPanel (skin, i)));
    }

    for (auto* bar : bars())
        controls::styleBarSlider (*bar, skin);

    // The marks, meters and scale belong to no child, so setting child colours would leave them in
    // the old skin.
    repaint();
}

} // namespace tidewinder
