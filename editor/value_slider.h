#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tidewinder::controls
{

// Whether a typed entry begins with a number once leading spaces are skipped: a digit, or a sign or a
// point followed by one ("-9 dB", ".5", "+3"). Empty text, spaces alone, a lone sign or point and
// words do not.
bool beginsWithNumber (const juce::String& text);

// The editor's sliders with a value field: a knob's value below it, a bar's over the bar. The field
// takes an entry only when it begins with a number, so a stray key or an emptied field leaves the value
// as it was and the field shows it again. A field that closes because its slider was hidden or
// disabled (the host or another parameter turned its row off) discards its entry: the musician never
// confirmed it.
class ValueSlider : public juce::Slider
{
public:
    double getValueFromText (const juce::String& text) override;
};

} // namespace tidewinder::controls
