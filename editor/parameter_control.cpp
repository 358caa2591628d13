/*
 * Builds the editor's knobs and choice boxes from rows of the parameter table and ties each to its
 * parameter. The constructor picks one of two builders by the row's kind; the builder sets up its
 * widget and calls the matching attach function. The other widget is never added to the control,
 * and resized branches on the same kind, so it places only the one in use. On destruction a drag
 * in progress ends before the slider's attachment goes.
 */
#include "editor/parameter_control.h"

#include "editor/parameter_rows.h"
#include "processor/parameter_layout.h"
#include "ui_kit/velk_look_and_feel.h"

namespace tidewinder::controls
{

std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
    attachSlider (juce::AudioProcessorValueTreeState& state, juce::Slider& slider, const params::ParameterSpec& row)
{
    slider.setTitle (row.name);
    slider.setTooltip (row.tooltip);
    slider.setComponentID (controlId (row.id));
    auto attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, row.id, slider);
    // Comes after the attachment, which sets a double-click value of its own and would overwrite
    // this one.
    slider.setDoubleClickReturnValue (true, row.defaultValue, juce::ModifierKeys::altModifier);
    return attachment;
}

void endDrag (juce::Slider& slider)
{
    // A negative index means no thumb is held, so an idle slider gets no false release.
    if (slider.getThumbBeingDragged() < 0)
        return;

    const auto position = slider.getMouseXYRelative().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // The pointer's present place and time serve as both press and release, because where the drag
    // began is not known here.
    slider.mouseUp ({ juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(),
                      juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                      juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                      juce::MouseInputSource::defaultTiltY, &slider, &slider, now, position, now, 1, true });
}

std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>
    attachChoiceBox (juce::AudioProcessorValueTreeState& state, juce::ComboBox& box, const params::ParameterSpec& row)
{
    box.setTitle (row.name);
    box.setTooltip (row.tooltip);
    // Ids start at 1 because a combo box uses 0 for "nothing selected". The attachment selects the
    // current choice as it is made, which would find nothing in an empty box.
    box.addItemList (params::choiceTexts (row), 1);
    box.setComponentID (controlId (row.id));
    return std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, row.id, box);
}

void Control::Knob::paint (juce::Graphics& g)
{
    if (! paintsInset)
    {
        juce::Slider::paint (g);
        return;
    }

    // The text box is a child and draws itself.
    auto& knobLook = getLookAndFeel();
    const auto area = knobLook.getSliderLayout (*this).sliderBounds;
    const auto position = (float) juce::jlimit (0.0, 1.0, valueToProportionOfLength (getValue()));
    const auto rotary = getRotaryParameters();
    // An area of 80 by 60 is drawn 60 by 48. One narrower than 20 gives a width of 0 instead of a
    // negative one.
    knobLook.drawRotarySlider (g, area.getX() + 10, area.getY() + 6, std::max (area.getWidth() - 20, 0),
                                  std::max (area.getHeight() - 12, 0), position, rotary.startAngleRadians,
                                  rotary.endAngleRadians, *this);
}

Control::Control (juce::AudioProcessorValueTreeState& state, const params::ParameterSpec& row)
    : spec (&row)
{
    label.setText (juce::String (row.name).toUpperCase(), juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (velk_ui::FontOptions (11.0f, juce::Font::bold));
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);

    if (row.kind == params::ParameterKind::choiceParameter)
        buildChoiceBox (state);
    else
        buildKnob (state);

    // The editor applies the same rule whenever it applies a skin.
    const auto& skin = velk_ui::skinOf (*this);
    label.setColour (juce::Label::textColourId, isOutputStage() ? skin.textStrong : skin.text);
}

Control::~Control()
{
    // The slider's attachment must still be alive when the drag ends, or the host never hears the
    // end of the gesture. For a choice row the knob is idle and endDrag returns at once.
    comboAttachment.reset();
    endDrag (knob);
    sliderAttachment.reset();
}

void Control::buildChoiceBox (juce::AudioProcessorValueTreeState& state)
{
    comboAttachment = attachChoiceBox (state, choiceBox, *spec);
    addAndMakeVisible (choiceBox);
}

void Control::buildKnob (juce::AudioProcessorValueTreeState& state)
{
    knob.paintsInset = ! isOutputStage();
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 74, 18);
    knob.setDescription (spec->tooltip);
    // A drag of 180 pixels covers the whole range.
    knob.setMouseDragSensitivity (180);
    sliderAttachment = attachSlider (state, knob, *spec);
    addAndMakeVisible (knob);
}

bool Control::isOutputStage() const
{
    for (const auto* id : { "decay", "tone", "mix", "output" })
        if (juce::String (spec->id) == id)
            return true;

    return false;
}

void Control::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // In a control only 10 pixels high the caption takes all 10 and the knob gets 0, never less.
    const auto captionHeight = std::min (h, 16);
    label.setBounds (0, 0, w, captionHeight);

    if (spec->kind == params::ParameterKind::choiceParameter)
    {
        const auto boxWidth = std::min (124, w - 8);
        // Centred below the caption: at 100 by 90 the box is 92 wide, at x 4 and y 16 + (90 - 16 -
        // 26) / 2 = 40.
        choiceBox.setBounds ((w - boxWidth) / 2, captionHeight + (h - captionHeight - 26) / 2, boxWidth, 26);
    }
    else
    {
        knob.setBounds (0, captionHeight, w, h - captionHeight);
    }
}

} // namespace tidewinder::controls
