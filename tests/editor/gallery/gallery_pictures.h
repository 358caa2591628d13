#pragma once

#include "processor/tidewinder_processor.h"
#include "ui_kit/skins.h"

#include <vector>

namespace tidewinder::gallery
{

// One picture of the gallery: a view in one skin, painted without a window.
struct GalleryPicture
{
    const char* name; // file name stem; the skin's key is appended
    juce::Image (*paint) (TidewinderProcessor& processor, const velk_ui::Skin& skin);
};

// Every picture the gallery writes, in each of the ten skins.
const std::vector<GalleryPicture>& galleryPictures();

} // namespace tidewinder::gallery
