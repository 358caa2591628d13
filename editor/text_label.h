#pragma once

#include "ui_kit/font_options.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tidewinder
{

// A label that only shows text: the look-and-feel's font at this height and style, and its clicks
// left to the component beneath it.
inline void styleTextLabel (juce::Label& label, float height, int style = juce::Font::plain)
{
    label.setFont (velk_ui::FontOptions (height, style));
    label.setInterceptsMouseClicks (false, false);
}

} // namespace tidewinder
