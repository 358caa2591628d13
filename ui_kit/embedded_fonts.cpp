/*
 * Looks up a skin's font name in a fixed table and builds a typeface from the font bytes of that
 * row. The slot number links the two steps: embeddedFontSlot returns it and createEmbeddedTypeface
 * indexes the table with it.
 */
#include "ui_kit/embedded_fonts.h"

#include <tidewinder_font_data.h>

namespace velk_ui
{
namespace
{

struct EmbeddedFontRow
{
    const char* fontName;
    const char* data;
    int size;
};

// Slot order: Hanken Grotesk first, as the fallback.
const EmbeddedFontRow embeddedFonts[numEmbeddedFonts] = {
    { "HankenGrotesk", tidewinder_fonts::HankenGrotesk_400Regular_ttf, tidewinder_fonts::HankenGrotesk_400Regular_ttfSize },
    { "JosefinSans",   tidewinder_fonts::JosefinSans_400Regular_ttf,   tidewinder_fonts::JosefinSans_400Regular_ttfSize },
    { "Orbitron",      tidewinder_fonts::Orbitron_400Regular_ttf,      tidewinder_fonts::Orbitron_400Regular_ttfSize },
    { "Bitter",        tidewinder_fonts::Bitter_400Regular_ttf,        tidewinder_fonts::Bitter_400Regular_ttfSize },
    { "ChakraPetch",   tidewinder_fonts::ChakraPetch_400Regular_ttf,   tidewinder_fonts::ChakraPetch_400Regular_ttfSize },
    { "EBGaramond",    tidewinder_fonts::EBGaramond_400Regular_ttf,    tidewinder_fonts::EBGaramond_400Regular_ttfSize },
};

} // namespace

int embeddedFontSlot (const juce::String& fontName)
{
    // Starts at 1 because slot 0 needs no match: "HankenGrotesk" itself falls through to the final
    // return, like an unknown or empty name.
    for (int slot = 1; slot < numEmbeddedFonts; ++slot)
        if (fontName == embeddedFonts[slot].fontName)
            return slot;

    return 0;
}

juce::Typeface::Ptr createEmbeddedTypeface (int slot)
{
    // The slot must lie between 0 and numEmbeddedFonts - 1, as those from embeddedFontSlot do.
    const auto& font = embeddedFonts[slot];
    return juce::Typeface::createSystemTypefaceFor (font.data, (size_t) font.size);
}

} // namespace velk_ui
