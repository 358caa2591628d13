#pragma once

#include "ui_kit/skins.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tidewinder::controls
{

// What the editor's bar sliders share (the pick-hardness bar and the tank panel's level, decay and
// crossover bars): the whole bounds painted in the slider's background colour before the framework's
// own drawing, so the unfilled part of a bar shows the background its owner chose, and the value in
// the plain font of height 10.5.
//
// The value text covers the whole bar. The bar itself takes the clicks on it, so that a double-click
// and an Alt-click return it to its default. A plain click (no modifier at the press) opens the value
// for typing at its release, as the framework's own text fields do, so keys typed at once go into it;
// a second press in the field just opened completes a double-click, which closes the field without
// taking its text and returns the bar to its default. Once open, the field takes its own clicks, and
// closes as the framework's fields do: on Return, on Escape, on a press elsewhere or when the keyboard
// goes to another window.
class BarSliderBase : public juce::Slider
{
public:
    void paint (juce::Graphics& g) override;

    // The framework builds the text box anew, in its own font and taking clicks, on every
    // look-and-feel, colour or style change: the bar's settings go on each new one.
    void lookAndFeelChanged() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    // Hears the first press in a text field that a click has just opened.
    struct SecondPress final : juce::MouseListener
    {
        explicit SecondPress (BarSliderBase& owner) : bar (owner) {}
        void mouseDown (const juce::MouseEvent& event) override;
        BarSliderBase& bar;
    };

    juce::Label* textBox() const;

    SecondPress secondPress { *this };
    bool pressWasPlain = false;
};

// The colours of a bar slider: white text on the skin's accent, its unfilled part darker.
void styleBarSlider (juce::Slider& slider, const velk_ui::Skin& skin);

// The bar slider of "pickHard" in the trigger row; the editor configures and attaches it.
class PickHardnessSlider : public BarSliderBase
{
};

} // namespace tidewinder::controls
