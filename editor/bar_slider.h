#pragma once

#include "editor/value_slider.h"
#include "ui_kit/skins.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tidewinder::controls
{

// What the editor's bar sliders share (the pick-hardness bar and the tank panel's level, decay and
// crossover bars): the whole bounds painted in the slider's background colour before the framework's
// own drawing, so the unfilled part of a bar shows the background its owner chose, and the value in
// the plain font of height 10.5.
//
// The value text covers the whole bar. The bar takes the clicks on it itself, so that a double-click
// and an Alt-click return it to its default. A plain click (no modifier at the press) opens the value
// for typing at its release, as the framework's own text fields do, so keys typed at once go into it.
// Once open, the field takes its own clicks and closes as the framework's fields do: on Return, on
// Escape, on a press elsewhere or when the keyboard goes to another window.
//
// A press is the second of a double-click only when the press before it, anywhere in the plug-in,
// was the click on this bar that opened the field, the field stood open until this press, and the
// framework counts it as a double-click (time and distance, by when the presses happened, however
// late the host's message thread handles them). The bar returns to its default at the release, as the
// framework's own double-click does. The framework's own count, which takes any press before, resets
// nothing.
//
// Which component a press lands on is settled before the framework counts it: a press near the
// opening click that happened within the framework's long-press time of it (300 ms, inside the
// double-click time) lands on the bar, so that if it moves it drags the bar, as a press with no click
// before it would. A later press lands in the field, which takes it as its own, unless it completes
// the double-click: then the field closes and the bar returns to its default all the same.
class BarSliderBase : public ValueSlider
{
public:
    ~BarSliderBase() override;

    void paint (juce::Graphics& g) override;

    // The framework builds the text box anew, in its own font and taking clicks, on every
    // look-and-feel, colour or style change: the bar's settings go on each new one.
    void lookAndFeelChanged() override;

    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}

private:
    // Hears the field that a click opened close, and the presses that land in it.
    struct FieldWatch final : juce::ComponentListener,
                              juce::MouseListener
    {
        explicit FieldWatch (BarSliderBase& owner) : bar (owner) {}
        void componentBeingDeleted (juce::Component& field) override;
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseDrag (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        BarSliderBase& bar;
    };

    juce::Label* textBox() const;
    void openField (const juce::MouseEvent& click);
    // Stops hearing the field that stood open, if one did.
    void unwatchField();
    // Whether the press being dispatched, at this point of the screen, lands on the bar rather than in
    // the open field.
    bool pressLandsOnTheBar (juce::Point<int> screenPosition) const;
    // What a press on the bar or in its field is.
    void notePress (const juce::MouseEvent& event);
    // At the release: a press that completes a double-click returns the bar to its default. Whether it did.
    bool returnToDefaultAtTheRelease (const juce::MouseEvent& event);

    FieldWatch fieldWatch { *this };
    juce::Component::SafePointer<juce::TextEditor> field; // open since the click that opened it
    int fieldClick = -1;       // the framework's count of presses at that click
    int fieldClosedAt = -1;    // and when the field closed
    juce::Point<float> fieldClickPosition; // on the screen

    int press = 0;             // the framework's count of presses at the last press on the bar
    bool pressWasPlain = false;
    bool pressMayBeDoubleClick = false; // until it moves or ends
};

// The colours of a bar slider: white text on the skin's accent, its unfilled part darker.
void styleBarSlider (juce::Slider& slider, const velk_ui::Skin& skin);

// The bar slider of "pickHard" in the trigger row; the editor configures and attaches it.
class PickHardnessSlider : public BarSliderBase
{
};

} // namespace tidewinder::controls
