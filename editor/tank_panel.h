#pragma once

#include "editor/bar_slider.h"
#include "engine/display_snapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

namespace tidewinder
{

// The editor's panel of the reverb tank: the Tank / Bands switch, one row per spring (number,
// material, level and decay bars, mute and solo, add and remove buttons, a description and the
// spring's pickup level), the crossover bars of Bands mode, the input and output meters and the
// clip light. Which rows are in use, their order and the meters come from the display snapshots
// given to update; the controls follow their parameters once attached. Message thread only.
class TankPanel : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    // A bar slider of the editor's kind (controls::BarSliderBase), coloured by controls::styleBarSlider.
    class BarSlider : public controls::BarSliderBase
    {
    };

    // Draws nothing: it only carries a tooltip, and, as the mode area, the two mode buttons.
    class TooltipComponent : public juce::Component,
                             public juce::SettableTooltipClient
    {
    };

    TankPanel();
    ~TankPanel() override;

    // Binds the controls to the plug-in's parameters and adds them to the panel; call once.
    void attach (juce::AudioProcessorValueTreeState& state);

    // Takes the newest snapshot: rows, descriptions, meters and the clip light follow it.
    void update (const DisplaySnapshot& snapshot);

    // Applies the current skin's colours to every child and repaints.
    void refreshSkin();

    // The spring whose row lies at panel height y; -1 for none or a spring not in use.
    int rowAt (int y) const;

    // The row (0 at the top) of a spring: in Bands mode the rows are ordered by band.
    int displayPositionOf (int spring) const;

    // A linear amplitude on the meters' scale: -60 dBFS and below is 0, 0 dBFS and above is 1.
    static float meterLevel (float amplitude);

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Called with the index of a clicked spring's row.
    std::function<void (int spring)> onSpringClicked;

    // The spring whose row carries the selection bar (-1 for none); the editor repaints after
    // writing it.
    int selectedSpring = 0;

    TooltipComponent modeArea, clipLight;
    juce::TextButton tankButton { "Tank" }, bandsButton { "Bands" };
    juce::Label modeLabel;
    std::array<juce::Label, 4> numberLabels, infoLabels;
    juce::Label inLabel, outLabel;
    std::array<juce::ComboBox, 4> materialBoxes;
    std::array<BarSlider, 4> levelSliders, decaySliders;
    std::array<BarSlider, 3> crossoverSliders;
    std::array<juce::TextButton, 4> muteButtons, soloButtons, addButtons;
    juce::TextButton removeButton { "x" };
    juce::Label levelCaption, decayCaption, crossoverCaption;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    // The level and decay bars of the four rows and the three crossover bars.
    std::array<BarSlider*, 11> bars();

    // The description line of spring e (count and Bands state of the stored snapshot).
    juce::String infoText (int spring, bool bandsActive) const;
    void paintScale (juce::Graphics& g);

    // The meters start at x 44 and are half the panel's width less 66 pixels wide.
    static constexpr float meterLeft = 44.0f;
    float meterWidth() const { return (float) getWidth() * 0.5f - 66.0f; }

    void configureBarSlider (juce::AudioProcessorValueTreeState& state, BarSlider& slider,
                             const juce::String& parameterId, std::unique_ptr<SliderAttachment>& slot);
    void configureToggle (juce::AudioProcessorValueTreeState& state, juce::TextButton& button,
                          const juce::String& text, const juce::String& parameterId,
                          std::unique_ptr<ButtonAttachment>& slot);
    void configureMaterialBox (juce::AudioProcessorValueTreeState& state, int spring);

    void onModeChanged (float value);
    void onTankClicked();
    void onBandsClicked();
    void onRemoveSpring();
    void onAddSpring (int spring);

    int clipHold = 0; // updates left during which the clip light stays lit
    DisplaySnapshot snapshot;
    // On the meter scale: [0..3] the springs' pickup levels, [4] input, [5] and [6] output L and R.
    std::array<float, 7> meters {};

    // Declared last, so they go before the widgets they observe.
    std::unique_ptr<juce::ParameterAttachment> modeAttachment, springsAttachment;
    std::array<std::unique_ptr<SliderAttachment>, 4> levelAttachments, decayAttachments;
    std::array<std::unique_ptr<SliderAttachment>, 3> crossoverAttachments;
    std::array<std::unique_ptr<ButtonAttachment>, 4> muteAttachments, soloAttachments;
    std::array<std::unique_ptr<ComboBoxAttachment>, 4> materialAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TankPanel)
};

} // namespace tidewinder
