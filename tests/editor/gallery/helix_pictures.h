/*
 * Declares the two helix painters, whose signature must match the paint pointer in GalleryPicture.
 */
#pragma once

#include "processor/tidewinder_processor.h"
#include "ui_kit/skins.h"

namespace tidewinder::gallery
{

juce::Image helixOneSpring (TidewinderProcessor& processor, const velk_ui::Skin& skin);
juce::Image helixAllSprings (TidewinderProcessor& processor, const velk_ui::Skin& skin);

} // namespace tidewinder::gallery
