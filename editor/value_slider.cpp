/*
 * Screens typed entries ahead of JUCE's own parsing; a refused entry yields the value the slider
 * already holds.
 */
#include "editor/value_slider.h"

namespace tidewinder::controls
{

bool beginsWithNumber (const juce::String& text)
{
    auto t = text.trimStart();
    if (t.startsWithChar ('-') || t.startsWithChar ('+'))
        t = t.substring (1);
    if (t.startsWithChar ('.'))
        t = t.substring (1);
    // Past the end t[0] is the null terminator, so "-" fails while "-.5" passes.
    return juce::CharacterFunctions::isDigit (t[0]);
}

double ValueSlider::getValueFromText (const juce::String& text)
{
    if (! beginsWithNumber (text) || ! isShowing() || ! isEnabled())
        return getValue();

    return juce::Slider::getValueFromText (text);
}

} // namespace tidewinder::controls
