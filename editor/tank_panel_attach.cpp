/*
 * Connects the tank panel's controls to the plug-in's parameters, in one pass when the parameter
 * state is handed over. The mode pair and the spring count use plain parameter attachments that
 * click handlers write as complete gestures; the bars, toggles and material boxes get attachments
 * of their own kind through small helpers, which skip a control whose parameter has no table row.
 * A mode change comes back through its attachment to set the button pair. The remove handler
 * counts springs from the panel's snapshot and not from the parameter.
 */
#include "editor/parameter_control.h"
#include "editor/parameter_rows.h"
#include "editor/tank_panel.h"

namespace tidewinder
{

namespace
{
    // Radio groups work among children of one parent. Both mode buttons sit in modeArea, so the
    // number only has to be unique there.
    constexpr int modeRadioGroup = 731;
}

void TankPanel::attach (juce::AudioProcessorValueTreeState& state)
{
    const auto* modeRow = findParameterRow ("mode");
    const juce::String modeTooltip = modeRow != nullptr ? modeRow->tooltip : "";

    modeArea.setComponentID (controlId ("mode"));
    modeArea.setTooltip (modeTooltip);
    addAndMakeVisible (modeArea);

    for (auto* button : { &tankButton, &bandsButton })
    {
        button->setTooltip (modeTooltip);
        button->setClickingTogglesState (true);
        button->setRadioGroupId (modeRadioGroup);
        modeArea.addAndMakeVisible (button);
    }
    tankButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    bandsButton.setConnectedEdges (juce::Button::ConnectedOnLeft);

    if (auto* mode = state.getParameter ("mode"))
    {
        // The callback runs for changes from the host as well as from these buttons, so the pair
        // follows the parameter whoever moved it.
        modeAttachment = std::make_unique<juce::ParameterAttachment> (*mode, [this] (float value) { onModeChanged (value); });
        // The click handlers use modeAttachment without a null check, so they are installed only
        // where it exists.
        tankButton.onClick = [this] { onTankClicked(); };
        bandsButton.onClick = [this] { onBandsClicked(); };
        modeAttachment->sendInitialUpdate();
    }

    // The rows follow the spring count of the snapshots; the panel only writes "springs".
    if (auto* springs = state.getParameter ("springs"))
        springsAttachment = std::make_unique<juce::ParameterAttachment> (*springs, [] (float) {});

    removeButton.setComponentID ("removeSpring");
    removeButton.onClick = [this] { onRemoveSpring(); };
    addChildComponent (removeButton); // resized shows it

    for (int i = 0; i < 4; ++i)
    {
        const juce::String n (i + 1);
        auto& button = addButtons[(size_t) i];
        button.setButtonText ("+ Add spring " + n);
        button.setComponentID ("addSpring" + n);
        button.setTooltip ("Add spring " + n + " to the tank: Springs goes up to " + n
                           + ". In Bands mode that is one more band. Its tail starts from silence.");
        // i is captured by value; a reference would dangle once the loop ends.
        button.onClick = [this, i] { onAddSpring (i); };
        addChildComponent (button); // update shows the buttons of the springs not in use
    }

    for (int j = 1; j <= 4; ++j)
    {
        // Parameter ids count from 1 and the arrays from 0: j = 3 joins "level3" to slot 2.
        const auto e = (size_t) (j - 1);
        const juce::String n (j);
        configureBarSlider (state, levelSliders[e], "level" + n, levelAttachments[e]);
        configureBarSlider (state, decaySliders[e], "decayMul" + n, decayAttachments[e]);
        configureToggle (state, muteButtons[e], "M", "mute" + n, muteAttachments[e]);
        configureToggle (state, soloButtons[e], "S", "solo" + n, soloAttachments[e]);
        configureMaterialBox (state, j - 1);
    }

    for (int k = 1; k <= 3; ++k)
        configureBarSlider (state, crossoverSliders[(size_t) (k - 1)], "xover" + juce::String (k),
                            crossoverAttachments[(size_t) (k - 1)]);

    // These run last so that colours and layout reach the controls set up above.
    refreshSkin();
    resized();
}

void TankPanel::configureBarSlider (juce::AudioProcessorValueTreeState& state, BarSlider& slider,
                                    const juce::String& parameterId, std::unique_ptr<SliderAttachment>& slot)
{
    const auto* row = findParameterRow (parameterId);
    if (row == nullptr)
        return;

    slider.setSliderStyle (juce::Slider::LinearBar);
    slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 72, 18);
    addAndMakeVisible (slider);
    // Gives the bar the parameter's range and value text ("0.0 dB", "600 Hz").
    slot = controls::attachSlider (state, slider, *row);
}

void TankPanel::configureToggle (juce::AudioProcessorValueTreeState& state, juce::TextButton& button,
                                 const juce::String& text, const juce::String& parameterId,
                                 std::unique_ptr<ButtonAttachment>& slot)
{
    const auto* row = findParameterRow (parameterId);
    if (row == nullptr)
        return;

    button.setButtonText (text);
    // The face shows a single letter, so the title carries the full name for accessibility
    // clients.
    button.setTitle (row->name);
    button.setTooltip (row->tooltip);
    button.setComponentID (controlId (parameterId));
    // The attachment writes the toggle state after a click; without this a click would write the
    // old state again.
    button.setClickingTogglesState (true);
    addAndMakeVisible (button);
    slot = std::make_unique<ButtonAttachment> (state, parameterId, button);
}

void TankPanel::configureMaterialBox (juce::AudioProcessorValueTreeState& state, int spring)
{
    const auto parameterId = "material" + juce::String (spring + 1);
    const auto* row = findParameterRow (parameterId);
    if (row == nullptr)
        return;

    auto& box = materialBoxes[(size_t) spring];
    materialAttachments[(size_t) spring] = controls::attachChoiceBox (state, box, *row);
    addAndMakeVisible (box);
}

void TankPanel::onModeChanged (float value)
{
    // The value arrives unnormalised, 0 for Tank and 1 for Bands, so 0.5 parts the two.
    const bool bands = value >= 0.5f;
    // Without a notification no click handler runs, so showing a value does not write it back as a
    // new gesture.
    tankButton.setToggleState (! bands, juce::dontSendNotification);
    bandsButton.setToggleState (bands, juce::dontSendNotification);
    modeLabel.setText (bands ? "BANDS" : "TANK", juce::dontSendNotification);
}

// The radio group turns the other button off with a click of its own: only the button that turned on
// sets the mode.
void TankPanel::onTankClicked()
{
    if (tankButton.getToggleState())
        modeAttachment->setValueAsCompleteGesture (0.0f);
}

void TankPanel::onBandsClicked()
{
    if (bandsButton.getToggleState())
        modeAttachment->setValueAsCompleteGesture (1.0f);
}

void TankPanel::onRemoveSpring()
{
    // "springs" holds a choice index: n - 2 is the index of n - 1 springs.
    const int count = snapshot.springCount;
    // The last spring stays: with a count of 1 the index would be -1.
    if (springsAttachment != nullptr && count > 1)
        springsAttachment->setValueAsCompleteGesture ((float) (count - 2));
}

void TankPanel::onAddSpring (int spring)
{
    // The zero-based spring is also the choice index wanted: "+ Add spring 3" passes 2, the index
    // of three springs.
    if (springsAttachment != nullptr)
        springsAttachment->setValueAsCompleteGesture ((float) spring);
}

} // namespace tidewinder
