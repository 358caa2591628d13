/*
 * Holds the built-in skins as a constant table and turns it into Skin objects the first time one
 * is asked for. skinFromRow copies a row into a Skin, using roleFields to decide which colour
 * member each value fills. allSkins keeps the results in one vector that lives until the program
 * ends, and defaultSkin and findSkin return references into it, so callers may hold them without
 * copying. The order of the rows carries meaning, as the first row is the fallback.
 */
#include "ui_kit/skins.h"

namespace velk_ui
{
namespace
{

struct SkinRow
{
    const char* key;
    const char* displayName;
    // A row with fewer than fifteen values still compiles: the rest become zero, which is fully
    // transparent black.
    juce::uint32 roles[15];    // in the order of roleFields
    juce::uint32 springs[4];
    float cornerRadius;
    juce::int32 style;
    const char* fontName;
};

// Position is the only link between this list and the colours of a row: in velkModern the first
// value, 0xff16151a, becomes background and the tenth, 0xff7c6cff, becomes accent. Reordering or
// inserting an entry here means doing the same in every row.
constexpr juce::Colour Skin::* roleFields[] = {
    &Skin::background, &Skin::header,     &Skin::panel,      &Skin::outline,       &Skin::text,
    &Skin::textDim,    &Skin::textStrong, &Skin::headerText, &Skin::headerTextDim, &Skin::accent,
    &Skin::accent2,    &Skin::alert,      &Skin::track,      &Skin::thumb,         &Skin::accent3,
};

// Colours are written as 0xAARRGGBB, so the leading ff makes them opaque. The keys are what
// ThemeSettings stores and looks up; after a key is changed here, a stored choice of the old one
// falls back to the default skin.
constexpr SkinRow skinRows[] = {
    { "velkModern", "VelkModern",
      { 0xff16151a, 0xff1c1b23, 0xff201f28, 0xff34313f, 0xffcbc8d4,
        0xff8c8794, 0xffe8e6ef, 0xffe8e6ef, 0xff9a95a6, 0xff7c6cff,
        0xff38d9c4, 0xffdf645d, 0xff34313f, 0xffd7d3ea, 0xff5aa0b0 },
      { 0xff6c7cff, 0xff38d9c4, 0xffe0b23a, 0xffe06a8a },
      8.0f, 0, "HankenGrotesk" },
    { "spaceAge66", "Space Age '66",
      { 0xffcdc8ba, 0xffe4dfd0, 0xffeee9dc, 0xff5b6868, 0xff202a2b,
        0xff66706e, 0xff141c1d, 0xff202a2b, 0xff475553, 0xffdf5d32,
        0xff238f83, 0xffb83e2b, 0xff9a978a, 0xff3a3a34, 0xff2a9487 },
      { 0xff315fa8, 0xff2a9487, 0xffd2a12b, 0xffdf5d32 },
      14.0f, 0, "JosefinSans" },
    { "neonGrid86", "Neon Grid '86",
      { 0xff0b0b14, 0xff140d1f, 0xff160e22, 0xff3a2150, 0xfff4e8ff,
        0xffa883c9, 0xffffffff, 0xfff4e8ff, 0xffb79ad4, 0xffff2e88,
        0xff20e6ff, 0xffff3d68, 0xff3a2150, 0xff20e6ff, 0xff20e6ff },
      { 0xffff2e88, 0xff20e6ff, 0xffffd23e, 0xff8cff5a },
      6.0f, 0, "Orbitron" },
    { "driftwood77", "Driftwood '77",
      { 0xff38271a, 0xff4a3524, 0xffe8dcc0, 0xff6f5334, 0xff2a1f16,
        0xff7a6041, 0xff1a120b, 0xffefe4c8, 0xffcbb98f, 0xffd2691e,
        0xff7a8c3a, 0xffb5432a, 0xff8a6a44, 0xff3a2a1c, 0xff4a7c74 },
      { 0xffc65a2e, 0xff7a8c3a, 0xffd9a441, 0xff4a7c74 },
      8.0f, 1, "Bitter" },
    { "nightwire", "Nightwire",
      { 0xff05080e, 0xff081018, 0xff0b1622, 0xff0e3a44, 0xffd7f6ff,
        0xff6fa6b4, 0xffffffff, 0xffd7f6ff, 0xff7fb8c6, 0xff00f0ff,
        0xffff3d81, 0xffff3d68, 0xff0e3a44, 0xff00f0ff, 0xff00f0ff },
      { 0xff00f0ff, 0xffff3d81, 0xffffc24b, 0xff8cff5a },
      4.0f, 2, "ChakraPetch" },
    { "brasswork", "Brasswork",
      { 0xff241811, 0xff3a2b1a, 0xffc9a24b, 0xff6e4e1e, 0xff241812,
        0xff5c4423, 0xff1a1109, 0xfff1dfc1, 0xffc9b48c, 0xff7a3f1a,
        0xff3f6b2e, 0xffa83a24, 0xff6e4e1e, 0xff2a1c0e, 0xff3f6b2e },
      { 0xff7a3f1a, 0xff3f6b2e, 0xffa9791f, 0xff63432a },
      10.0f, 3, "EBGaramond" },
    { "velkSteel", "Brushed Steel",
      { 0xff15181c, 0xff1f242a, 0xffbcc6cd, 0xff58646e, 0xff191f24,
        0xff4d5860, 0xff0e1216, 0xffd4dce2, 0xff87939d, 0xff2f6d94,
        0xffcf9a3e, 0xffc24a30, 0xff66727c, 0xff12161a, 0xff3a7f93 },
      { 0xff2f6d94, 0xffcf9a3e, 0xff4f9e8c, 0xff9c6b3f },
      5.0f, 1, "ChakraPetch" },
    { "velkBronze", "Aged Bronze",
      { 0xff191309, 0xff271d10, 0xffb28c3d, 0xff67491f, 0xff211809,
        0xff4f3914, 0xff140e04, 0xffe7d1a0, 0xffbfa165, 0xff9c5a1e,
        0xff4e916b, 0xffb5432a, 0xff67491f, 0xff231605, 0xff4e916b },
      { 0xff9c5a1e, 0xff4e916b, 0xffcf9f34, 0xff6b4526 },
      12.0f, 3, "Bitter" },
    { "velkMineral", "Mineral",
      { 0xff222620, 0xff232720, 0xffdfdccf, 0xffb4b7a8, 0xff2c3328,
        0xff535a4a, 0xff1b2018, 0xffe8e4d9, 0xffb9b8a8, 0xff556247,
        0xff5d7a4f, 0xffa8432c, 0xff8f9482, 0xff2c3328, 0xff5f817c },
      { 0xff556247, 0xff9a6a42, 0xff6f8f8a, 0xff7a6a4a },
      3.0f, 0, "HankenGrotesk" },
    { "velkRosewood", "Rosewood",
      { 0xff17120f, 0xff1e1814, 0xff2a231e, 0xff4a3c31, 0xffeadfcd,
        0xffb5a58c, 0xfff7efe2, 0xffeadfcd, 0xffb5a58c, 0xffcc9d4c,
        0xff8faa62, 0xffd25a3c, 0xff6a5644, 0xffe2c38a, 0xff6f9a94 },
      { 0xffcc9d4c, 0xffc4644a, 0xff8faa62, 0xff6f9a94 },
      5.0f, 1, "HankenGrotesk" },
};

Skin skinFromRow (const SkinRow& row)
{
    Skin skin;
    skin.key = row.key;
    // Marked as UTF-8 because juce::String expects plain ASCII from a bare char pointer; the key
    // and font name are assigned that way and must stay ASCII.
    skin.displayName = juce::CharPointer_UTF8 (row.displayName);

    // The bound is the length of roleFields, so that list must not grow beyond the fifteen values
    // of SkinRow::roles, or the loop would read past them.
    for (size_t i = 0; i < std::size (roleFields); ++i)
        skin.*roleFields[i] = juce::Colour (row.roles[i]);

    for (size_t i = 0; i < skin.springColours.size(); ++i)
        skin.springColours[i] = juce::Colour (row.springs[i]);

    skin.cornerRadius = row.cornerRadius;
    skin.style = row.style;
    skin.fontName = row.fontName;
    return skin;
}

} // namespace

const std::vector<Skin>& allSkins()
{
    // A function-local static is built on the first call, once even when threads race for it. The
    // vector is const afterwards, so its elements never move.
    static const std::vector<Skin> skins = [] {
        std::vector<Skin> built;
        for (const auto& row : skinRows)
            built.push_back (skinFromRow (row));
        return built;
    }();
    return skins;
}

const Skin& defaultSkin()
{
    // Relies on velkModern being the first row and on the table not being empty.
    return allSkins().front();
}

const Skin& findSkin (const juce::String& key)
{
    // The first match wins, so a repeated key would hide the later row. "nightwire" is found,
    // while "Nightwire" gives the default skin.
    for (const auto& skin : allSkins())
        if (skin.key == key)
            return skin;

    return defaultSkin();
}

} // namespace velk_ui
