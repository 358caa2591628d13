/*
 * Checks that text drawn through a skin's look-and-feel appears in that skin's typeface, whatever
 * font a component asked for. Some tests take a font from the look-and-feel and compare the name
 * of the typeface it resolves to; others paint the same text in two ways and compare pixels, which
 * also catches drawing code that chooses a font of its own. The rest cover fallbacks, two skins in
 * use at once, and text widths.
 */
#include "tests/support/pixels.h"
#include "ui_kit/velk_look_and_feel.h"

#include <gtest/gtest.h>

namespace velk_ui
{
namespace
{

// Linux names a typeface by its family ("Orbitron"), Windows by its full name ("Orbitron Regular").
::testing::AssertionResult isFamily (const juce::Font& font, const juce::String& family)
{
    // Takes the name from the resolved typeface, not from the font's request, so that a
    // substituted typeface shows up.
    const auto name = font.getTypefacePtr()->getName();

    // The space after the family keeps a longer family name from matching: "Bitter" accepts
    // "Bitter Regular" but not "Bitterish".
    if (name == family || name.startsWith (family + " "))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "typeface " << name << ", expected " << family;
}

juce::Image paintLabel (juce::Label& label)
{
    // Starts out cleared to transparent, so the pixels hold nothing but the label's own drawing.
    // The label needs a size before this is called.
    juce::Image image (juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
    juce::Graphics g (image);
    label.paintEntireComponent (g, false);
    return image;
}

using tidewinder::testing::samePixels;

struct SkinFamily
{
    const char* skinKey;
    const char* family;
};

// A skin is covered by the test below only if it has a row here. Several skins share a family, so
// a family does not identify a skin.
const SkinFamily skinFamilies[] = {
    { "velkModern", "Hanken Grotesk" }, { "spaceAge66", "Josefin Sans" }, { "neonGrid86", "Orbitron" },
    { "driftwood77", "Bitter" },        { "nightwire", "Chakra Petch" },  { "brasswork", "EB Garamond" },
    { "velkSteel", "Chakra Petch" },    { "velkBronze", "Bitter" },       { "velkMineral", "Hanken Grotesk" },
    { "velkRosewood", "Hanken Grotesk" },
};

TEST (SkinFonts, EveryTextHookOfEverySkinResolvesToTheSkinsFamily)
{
    for (const auto& row : skinFamilies)
    {
        SCOPED_TRACE (row.skinKey);
        VelkLookAndFeel lookAndFeel (findSkin (row.skinKey));

        juce::Label label;
        label.setFont (FontOptions (11.0f, juce::Font::bold));
        juce::TextButton button;
        juce::ComboBox box;
        // JUCE's stock combo box font takes its height from the box, so the box gets a real size.
        box.setSize (120, 24);
        juce::Slider slider;

        // The fonts are gathered from every hook before checking. The tooltip's font can only be
        // read from the laid-out text, whose first line must hold a run, hence the text "tip". The
        // last entry asks for another family and style outright.
        const juce::Font fonts[] = {
            lookAndFeel.getLabelFont (label),
            lookAndFeel.getTextButtonFont (button, 24),
            lookAndFeel.getComboBoxFont (box),
            lookAndFeel.getPopupMenuFont(),
            lookAndFeel.getSliderPopupFont (slider),
            lookAndFeel.getAlertWindowTitleFont(),
            lookAndFeel.getAlertWindowMessageFont(),
            lookAndFeel.getAlertWindowFont(),
            lookAndFeel.layoutTooltipText ("tip", juce::Colours::black, 1.0f).getLine (0).runs[0]->font,
            lookAndFeel.skinFont (juce::Font ("Serif", 20.0f, juce::Font::italic)),
        };

        for (const auto& font : fonts)
            EXPECT_TRUE (isFamily (font, row.family));

        // This hook returns a typeface, not a font, so it is wrapped in a Font to go through the
        // same check.
        EXPECT_TRUE (isFamily (juce::Font (lookAndFeel.getTypefaceForFont (juce::Font (12.0f))), row.family));
    }
}

TEST (SkinFonts, TheSkinFontKeepsTheRequestedHeightScaleKerningAndUnderline)
{
    VelkLookAndFeel lookAndFeel (findSkin ("neonGrid86"));
    // Every property set here differs from a plain font's default, so one that was lost on the way
    // would show.
    juce::Font requested (17.5f, juce::Font::underlined);
    requested.setHorizontalScale (0.9f);
    requested.setExtraKerningFactor (0.05f);

    const auto font = lookAndFeel.skinFont (requested);
    EXPECT_FLOAT_EQ (font.getHeight(), 17.5f);
    EXPECT_FLOAT_EQ (font.getHorizontalScale(), 0.9f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.05f);
    EXPECT_TRUE (font.isUnderlined());
}

TEST (SkinFonts, AnUnknownFontNameDrawsHankenGrotesk)
{
    auto skin = findSkin ("neonGrid86");
    // Differs from the known name only in case, which is enough to make it unknown: names are
    // matched exactly and anything else falls back.
    skin.fontName = "orbitron";
    VelkLookAndFeel lookAndFeel (skin);
    EXPECT_TRUE (isFamily (lookAndFeel.skinFont (FontOptions (12.0f)), "Hanken Grotesk"));
}

TEST (SkinFonts, ALabelPaintsInItsSkinsTypefaceWhateverFontItAskedFor)
{
    VelkLookAndFeel lookAndFeel (findSkin ("neonGrid86"));

    juce::Label asked, reference;
    // Size, text and colour are the same for both labels, which leaves the font as the only
    // difference between the pictures.
    for (auto* label : { &asked, &reference })
    {
        label->setSize (160, 30);
        label->setText ("Tidewinder 86", juce::dontSendNotification);
        label->setColour (juce::Label::textColourId, juce::Colours::black);
    }

    // Only this label asks for bold. Its picture must still equal the reference, so the skin's
    // font does not get heavier on a bold request.
    asked.setFont (FontOptions (18.0f, juce::Font::bold));
    reference.setFont (lookAndFeel.skinFont (FontOptions (18.0f)));

    asked.setLookAndFeel (&lookAndFeel);
    const auto skinned = paintLabel (asked);
    asked.setLookAndFeel (nullptr);
    // The control picture: without the skin the same label must look different, or the pixel
    // comparison could not tell the typefaces apart.
    const auto plain = paintLabel (asked);
    const auto expected = paintLabel (reference);  // the framework's own look-and-feel, Orbitron font

    EXPECT_FALSE (samePixels (plain, expected));
    EXPECT_TRUE (samePixels (skinned, expected))
        << "the label must be painted in Orbitron even though it asked for the default font";
}

TEST (SkinFonts, MenuSectionHeadersKeepTheSkinsTypefaceThoughTheFrameworkBoldensThem)
{
    VelkLookAndFeel lookAndFeel (findSkin ("neonGrid86"));
    const juce::Rectangle<int> area (0, 0, 120, 30);

    auto paint = [&] (auto&& draw) {
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::black);
        draw (g);
        return image;
    };

    const auto header = paint ([&] (juce::Graphics& g) { lookAndFeel.drawPopupMenuSectionHeader (g, area, "Zoom"); });
    // Repeats by hand the drawing expected of the header: text 17 high, starting at x 12, in a box
    // 120 - 16 = 104 wide and 30 * 0.8 = 24 high, aligned to its bottom left. A change to the
    // header's layout has to be made here too.
    const auto inSkinFont = paint ([&] (juce::Graphics& g) {
        g.setColour (lookAndFeel.findColour (juce::PopupMenu::headerTextColourId));
        g.setFont (lookAndFeel.skinFont (FontOptions (17.0f)));
        g.drawFittedText ("Zoom", 12, 0, area.getWidth() - 16, (int) (area.getHeight() * 0.8f),
                          juce::Justification::bottomLeft, 1);
    });
    // The qualified call skips any override and draws the framework's own header, which must
    // differ from the skin's.
    const auto frameworkHeader = paint ([&] (juce::Graphics& g) {
        lookAndFeel.LookAndFeel_V4::drawPopupMenuSectionHeader (g, area, "Zoom");
    });

    EXPECT_TRUE (samePixels (header, inSkinFont));
    EXPECT_FALSE (samePixels (header, frameworkHeader));
}

TEST (SkinFonts, TwoEditorsShowTwoSkinFontsAtOnceAndFollowSkinChanges)
{
    VelkLookAndFeel neon (findSkin ("neonGrid86")), brass (findSkin ("brasswork"));
    juce::Component first, second;
    juce::Label firstLabel, secondLabel;
    first.addAndMakeVisible (firstLabel);
    second.addAndMakeVisible (secondLabel);
    // Set on the parents only; the labels find it by walking up to them, as controls inside an
    // editor do.
    first.setLookAndFeel (&neon);
    second.setLookAndFeel (&brass);

    EXPECT_TRUE (isFamily (firstLabel.getLookAndFeel().getLabelFont (firstLabel), "Orbitron"));
    EXPECT_TRUE (isFamily (secondLabel.getLookAndFeel().getLabelFont (secondLabel), "EB Garamond"));
    EXPECT_TRUE (isFamily (skinFont (firstLabel, FontOptions (10.0f)), "Orbitron"));
    EXPECT_TRUE (isFamily (skinFont (secondLabel, FontOptions (10.0f)), "EB Garamond"));

    // Changes the skin in place, without setting the look-and-feel again. The second label must
    // keep its font, so the skin belongs to each look-and-feel object and is not shared between
    // them.
    neon.applySkin (findSkin ("driftwood77"));
    EXPECT_TRUE (isFamily (firstLabel.getLookAndFeel().getLabelFont (firstLabel), "Bitter"));
    EXPECT_TRUE (isFamily (secondLabel.getLookAndFeel().getLabelFont (secondLabel), "EB Garamond"));

    // A component does not own its look-and-feel, so both are detached while everything still
    // exists.
    first.setLookAndFeel (nullptr);
    second.setLookAndFeel (nullptr);
}

TEST (SkinFonts, ComponentsWithoutTheSkinsLookAndFeelKeepTheFrameworksFont)
{
    juce::Component component;
    // With no skin to be found, the requested font comes back with its default family, weight and
    // height intact.
    const auto font = skinFont (component, FontOptions (12.0f, juce::Font::bold));
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_TRUE (font.isBold());
    EXPECT_FLOAT_EQ (font.getHeight(), 12.0f);
}

TEST (SkinFonts, StringWidthGrowsWithTheTextAndTheFontHeight)
{
    VelkLookAndFeel lookAndFeel (findSkin ("neonGrid86"));
    const auto small = lookAndFeel.skinFont (FontOptions (12.0f));
    const auto large = lookAndFeel.skinFont (FontOptions (24.0f));

    EXPECT_FLOAT_EQ (stringWidth (small, ""), 0.0f);
    EXPECT_GT (stringWidth (small, "v1.0.0"), stringWidth (small, "v1"));
    // Twice the height should give twice the width; the half pixel allows for rounding in the
    // glyph widths.
    EXPECT_NEAR (stringWidth (large, "v1.0.0"), 2.0f * stringWidth (small, "v1.0.0"), 0.5f);
}

} // namespace
} // namespace velk_ui
