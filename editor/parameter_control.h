#pragma once

#include "editor/value_slider.h"
#include "processor/parameter_table.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tidewinder::controls
{

// A slider for a float row: the row's title and tooltip, the control's component id, an attachment to
// the row's parameter (its range, value texts and current value), and a double-click or an Alt-click
// that returns it to the row's default.
std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
    attachSlider (juce::AudioProcessorValueTreeState& state, juce::Slider& slider, const params::ParameterSpec& row);

// Ends a drag of the slider still in progress as releasing the mouse would, so that its attachment
// ends the host gesture the drag began. The framework ends a drag only on the release, which never
// comes when the editor closes in the middle of it: call this before releasing the attachment.
void endDrag (juce::Slider& slider);

// A combo box for a choice row: the row's title and tooltip, its choices as items (choice index k is
// item id k + 1), the control's component id, and an attachment to the row's parameter, made once
// the items exist.
std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>
    attachChoiceBox (juce::AudioProcessorValueTreeState& state, juce::ComboBox& box, const params::ParameterSpec& row);

// One labelled control of the editor's knob grid, built from one row of the parameter table and
// attached to that row's parameter: a rotary knob with a text box for a float row, a combo box for
// a choice row. The caption is the row's name in capitals.
class Control : public juce::Component
{
public:
    // The rotary slider of a float row. An inset knob is drawn 10 pixels in from the sides and 6
    // from the top and bottom of its slider area; the output-stage knobs fill the whole area.
    class Knob : public ValueSlider
    {
    public:
        void paint (juce::Graphics& g) override;

        // The framework builds the text box with the look-and-feel in reach when the style is set, and
        // placing the knob in the editor does not tell it of the editor's: it builds it again then.
        void parentHierarchyChanged() override { lookAndFeelChanged(); }

        bool paintsInset = false;
    };

    // The row must come from params::parameterTable (static, so the control may keep a pointer).
    Control (juce::AudioProcessorValueTreeState& state, const params::ParameterSpec& row);
    ~Control() override;

    // "decay", "tone", "mix" and "output": drawn larger, captions in the skin's strong text colour.
    bool isOutputStage() const;

    void resized() override;

    const params::ParameterSpec* spec;
    juce::Label label;
    Knob knob;
    juce::ComboBox choiceBox;

private:
    void buildChoiceBox (juce::AudioProcessorValueTreeState& state);
    void buildKnob (juce::AudioProcessorValueTreeState& state);

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> comboAttachment;
};

} // namespace tidewinder::controls
