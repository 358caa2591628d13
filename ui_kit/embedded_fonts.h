#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velk_ui
{

// The typefaces compiled into the program, one per family a skin can name.
constexpr int numEmbeddedFonts = 6;

// The slot of the font a skin's fontName selects: Hanken Grotesk (slot 0) for any name that is not
// "JosefinSans", "Orbitron", "Bitter", "ChakraPetch" or "EBGaramond" (compared case-sensitively).
int embeddedFontSlot (const juce::String& fontName);

// A new typeface made from the embedded file of a slot; null when the file does not load.
juce::Typeface::Ptr createEmbeddedTypeface (int slot);

} // namespace velk_ui
