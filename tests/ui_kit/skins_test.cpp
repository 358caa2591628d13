/*
 * Pins the table of built-in skins and the ways to reach one: by position, by key, or through a
 * component's look and feel. Addresses are compared as well as values, because findSkin and
 * defaultSkin refer to entries of the table that allSkins returns, whereas skinOf under a
 * VelkLookAndFeel refers to the skin held by that object. Table order matters here, since the
 * lookup tests count on the default being first and velkSteel being at index 6.
 */
#include "ui_kit/skins.h"
#include "ui_kit/velk_look_and_feel.h"

#include <gtest/gtest.h>

namespace velk_ui
{
namespace
{

struct SkinRowExpectation
{
    const char* key;
    const char* displayName;
    float cornerRadius;
    int style;
    const char* fontName;
    juce::uint32 accent;
    juce::uint32 lastSpring;
};

TEST (Skins, TheTenSkinsComeInMenuOrderWithTheirStylesFontsAndColours)
{
    const SkinRowExpectation expected[] = {
        { "velkModern",   "VelkModern",    8.0f,  0, "HankenGrotesk", 0xff7c6cff, 0xffe06a8a },
        { "spaceAge66",   "Space Age '66", 14.0f, 0, "JosefinSans",   0xffdf5d32, 0xffdf5d32 },
        { "neonGrid86",   "Neon Grid '86", 6.0f,  0, "Orbitron",      0xffff2e88, 0xff8cff5a },
        { "driftwood77",  "Driftwood '77", 8.0f,  1, "Bitter",        0xffd2691e, 0xff4a7c74 },
        { "nightwire",    "Nightwire",     4.0f,  2, "ChakraPetch",   0xff00f0ff, 0xff8cff5a },
        { "brasswork",    "Brasswork",     10.0f, 3, "EBGaramond",    0xff7a3f1a, 0xff63432a },
        { "velkSteel",    "Brushed Steel", 5.0f,  1, "ChakraPetch",   0xff2f6d94, 0xff9c6b3f },
        { "velkBronze",   "Aged Bronze",   12.0f, 3, "Bitter",        0xff9c5a1e, 0xff6b4526 },
        { "velkMineral",  "Mineral",       3.0f,  0, "HankenGrotesk", 0xff556247, 0xff7a6a4a },
        { "velkRosewood", "Rosewood",      5.0f,  1, "HankenGrotesk", 0xffcc9d4c, 0xff6f9a94 },
    };

    const auto& skins = allSkins();
    // The loop indexes expected by the position in skins, so a size mismatch has to stop the test
    // before it reads past the array.
    ASSERT_EQ (skins.size(), std::size (expected));

    for (size_t i = 0; i < skins.size(); ++i)
    {
        const auto& skin = skins[i];
        SCOPED_TRACE (skin.key);
        EXPECT_EQ (skin.key, expected[i].key);
        EXPECT_EQ (skin.displayName, expected[i].displayName);
        EXPECT_FLOAT_EQ (skin.cornerRadius, expected[i].cornerRadius);
        EXPECT_EQ (skin.style, expected[i].style);
        EXPECT_EQ (skin.fontName, expected[i].fontName);
        EXPECT_EQ (skin.accent.getARGB(), expected[i].accent);
        // Only the last spring colour is compared by value; the first three are checked for
        // opacity alone.
        EXPECT_EQ (skin.springColours[3].getARGB(), expected[i].lastSpring);

        // A colour left at its default has alpha 0, so a field that a skin's entry does not fill
        // in fails here.
        for (auto colour : { skin.background, skin.header, skin.panel, skin.outline, skin.text, skin.textDim,
                             skin.textStrong, skin.headerText, skin.headerTextDim, skin.accent, skin.accent2,
                             skin.alert, skin.track, skin.thumb, skin.accent3, skin.springColours[0],
                             skin.springColours[1], skin.springColours[2], skin.springColours[3] })
            EXPECT_TRUE (colour.isOpaque());
    }
}

TEST (Skins, FindSkinMatchesKeysExactlyAndFallsBackToVelkModern)
{
    EXPECT_EQ (&defaultSkin(), &allSkins().front());
    EXPECT_EQ (defaultSkin().key, "velkModern");

    // Keys are neither trimmed nor case-folded: "Nightwire" and "nightwire " both miss the entry
    // "nightwire" and give the default.
    for (const auto* unknown : { "", "Nightwire", "nightwire ", "chrome" })
        EXPECT_EQ (&findSkin (unknown), &defaultSkin()) << unknown;

    EXPECT_EQ (&findSkin ("velkSteel"), &allSkins()[6]);
    EXPECT_EQ (findSkin ("velkSteel").displayName, "Brushed Steel");
}

TEST (Skins, ADefaultSkinIsTransparentWithRadiusSixStyleZeroAndHankenGrotesk)
{
    const Skin skin;
    EXPECT_FLOAT_EQ (skin.cornerRadius, 6.0f);
    EXPECT_EQ (skin.style, 0);
    EXPECT_EQ (skin.fontName, "HankenGrotesk");
    EXPECT_EQ (skin.panel, juce::Colour());
    EXPECT_EQ (skin.springColours[2], juce::Colour());
    EXPECT_EQ (skin.accent.getARGB(), 0u);
}

TEST (Skins, SkinOfReadsTheComponentsLookAndFeelOrGivesVelkModern)
{
    juce::Component parent, child;
    parent.addAndMakeVisible (child);
    // Neither component has a look and feel yet, so the child resolves to JUCE's default one,
    // which carries no skin.
    EXPECT_EQ (&skinOf (child), &defaultSkin());

    VelkLookAndFeel lookAndFeel (findSkin ("brasswork"));
    parent.setLookAndFeel (&lookAndFeel);
    // The child inherits its parent's look and feel, and the reference leads to that object's own
    // skin, which is why applySkin below changes what skinOf returns.
    EXPECT_EQ (&skinOf (child), &lookAndFeel.skin);
    EXPECT_EQ (skinOf (child).key, "brasswork");

    lookAndFeel.applySkin (findSkin ("velkSteel"));
    EXPECT_EQ (skinOf (child).key, "velkSteel");
    // lookAndFeel is declared after parent and so is destroyed first; the component must let go of
    // it before that.
    parent.setLookAndFeel (nullptr);
}

} // namespace
} // namespace velk_ui
