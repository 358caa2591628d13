#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velk_ui
{

// The font calls of JUCE 8 that the framework we build on lacks, in one place. Code asks for fonts
// as FontOptions with a height and a style; the empty typeface name means "the look-and-feel's
// font" (see VelkLookAndFeel::skinFont and velk_ui::skinFont).
class FontOptions
{
public:
    explicit FontOptions (float fontHeight, int fontStyleFlags = juce::Font::plain) noexcept
        : height (fontHeight), styleFlags (fontStyleFlags) {}

    float getHeight() const noexcept { return height; }
    int getStyleFlags() const noexcept { return styleFlags; }

    // Implicit, as JUCE 8's Font constructor taking FontOptions: setFont (FontOptions (12.0f)) reads
    // the same on both versions.
    operator juce::Font() const { return { height, styleFlags }; }

private:
    float height;
    int styleFlags;
};

// juce::GlyphArrangement::getStringWidth of JUCE 8.
inline float stringWidth (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}

} // namespace velk_ui
