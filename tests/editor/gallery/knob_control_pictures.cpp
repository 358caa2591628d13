// The knob controls in a strip of knob cells as the editor lays them out (91 x 85), with the
// pick-hardness bar and the version button below.
#include "editor/bar_slider.h"
#include "editor/parameter_control.h"
#include "editor/parameter_rows.h"
#include "editor/version_button.h"
#include "tests/editor/gallery/picture_support.h"
#include "tests/editor/gallery/view_pictures.h"
#include "tests/editor/view_test_support.h"

namespace tidewinder::gallery
{

namespace
{
    // A knob panel of the editor: the panel colour behind the controls.
    struct ControlStrip : juce::Component
    {
        // Takes the skin from the component itself, so the strip has to sit in the skinned frame
        // before it is painted. The bottom 36 px become a header-coloured footer.
        void paint (juce::Graphics& g) override
        {
            const auto& skin = velk_ui::skinOf (*this);
            g.fillAll (skin.background);
            g.setColour (skin.panel);
            g.fillRoundedRectangle (getLocalBounds().toFloat().withTrimmedBottom (36.0f), 6.0f);
            g.setColour (skin.header);
            g.fillRect (getLocalBounds().removeFromBottom (36));
        }
    };
}

juce::Image paintKnobControls (TidewinderProcessor& processor, const velk_ui::Skin& skin)
{
    useProgram (processor, { { "wireGauge", 0.55f }, { "twist", -6.0f } });
    testing::SkinnedFrame frame (skin);
    ControlStrip strip;
    // Five cells of 91 px with 8 px at either side make 471 px; a row of 85 px with 6 px above and
    // below, plus the footer, makes 133 px.
    frame.hold (strip, 16 + 91 * 5, 85 + 12 + 36);

    // Held by pointer so that each control keeps its address, which the strip refers to as a
    // child, when the vector grows.
    std::vector<std::unique_ptr<controls::Control>> knobs;
    for (const auto* id : { "decay", "output", "wireGauge", "twist", "springs" })
    {
        auto& control = *knobs.emplace_back (std::make_unique<controls::Control> (processor.parameters, *findParameterRow (id)));
        strip.addAndMakeVisible (control);
        // The new control is already counted, hence the minus 1: the fifth starts at 8 + 91 * 4 =
        // 372 and ends at 463.
        control.setBounds (8 + 91 * ((int) knobs.size() - 1), 6, 91, 85);
    }

    // Shaped and coloured as the editor does it.
    controls::PickHardnessSlider pickHardness;
    pickHardness.setSliderStyle (juce::Slider::LinearBar);
    pickHardness.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 52, 22);
    controls::styleBarSlider (pickHardness, skin);
    // Declared after the slider so that it is destroyed first, while the slider it listens to
    // still exists.
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.parameters, "pickHard", pickHardness);
    strip.addAndMakeVisible (pickHardness);
    // At a height of 133 this spans y 104 to 126, 7 px clear of both footer edges.
    pickHardness.setBounds (8, strip.getHeight() - 29, 96, 22);

    controls::VersionButton version;
    version.setButtonText ("v1.0.0");
    version.label.setText ("v1.0.0", juce::dontSendNotification);
    version.label.setJustificationType (juce::Justification::centredLeft);
    version.setColour (juce::TextButton::buttonColourId, skin.header);
    version.label.setColour (juce::Label::textColourId, skin.headerTextDim);
    strip.addAndMakeVisible (version);
    version.setBounds (120, strip.getHeight() - 28, 60, 20);

    for (auto& control : knobs)
        control->label.setColour (juce::Label::textColourId, control->isOutputStage() ? skin.textStrong : skin.text);

    return testing::paintToImage (strip);
}

} // namespace tidewinder::gallery
