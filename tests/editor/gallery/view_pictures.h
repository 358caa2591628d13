#pragma once

#include "processor/tidewinder_processor.h"
#include "ui_kit/skins.h"

namespace tidewinder::gallery
{

// The knob controls, the tank panel, the dispersion view and the whole editor, each in one skin.
juce::Image paintKnobControls (TidewinderProcessor& processor, const velk_ui::Skin& skin);
juce::Image paintTankPanel (TidewinderProcessor& processor, const velk_ui::Skin& skin);
juce::Image paintTankPanelBands (TidewinderProcessor& processor, const velk_ui::Skin& skin);
juce::Image paintDispersionTank (TidewinderProcessor& processor, const velk_ui::Skin& skin);
juce::Image paintDispersionBands (TidewinderProcessor& processor, const velk_ui::Skin& skin);
juce::Image paintEditor (TidewinderProcessor& processor, const velk_ui::Skin& skin);

} // namespace tidewinder::gallery
