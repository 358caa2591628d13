/*
 * Holds the factory programs as constant data and resolves them to parameter values. Each array
 * names only the parameters a program sets, programTable ties the arrays to display names, and
 * programValue merges one program with one row of the parameter table. Selecting a program asks
 * for every row, so a parameter it leaves out returns to its default instead of keeping its
 * earlier setting. Ids are matched as text, so an id that equals no row's id has no effect.
 */
#include "processor/program_table.h"

#include <cstring>

namespace tidewinder::params
{
namespace
{

// The four metal arrays share their wireGauge, decay, tone and mix values and differ only in the
// material indices. Change a shared value in all four, or the programs no longer compare materials
// alone.
constexpr ParameterOverride metalSteel[] = {
    { "wireGauge", 0.3f }, { "decay", 3.0f }, { "tone", 9.0f }, { "mix", 40.0f },
    { "material1", 0.0f }, { "material2", 0.0f }, { "material3", 0.0f }, { "material4", 0.0f }
};
constexpr ParameterOverride metalStainless[] = {
    { "wireGauge", 0.3f }, { "decay", 3.0f }, { "tone", 9.0f }, { "mix", 40.0f },
    { "material1", 1.0f }, { "material2", 1.0f }, { "material3", 1.0f }, { "material4", 1.0f }
};
constexpr ParameterOverride metalBronze[] = {
    { "wireGauge", 0.3f }, { "decay", 3.0f }, { "tone", 9.0f }, { "mix", 40.0f },
    { "material1", 2.0f }, { "material2", 2.0f }, { "material3", 2.0f }, { "material4", 2.0f }
};
constexpr ParameterOverride metalTitanium[] = {
    { "wireGauge", 0.3f }, { "decay", 3.0f }, { "tone", 9.0f }, { "mix", 40.0f },
    { "material1", 3.0f }, { "material2", 3.0f }, { "material3", 3.0f }, { "material4", 3.0f }
};
constexpr ParameterOverride bronzeSlap[] = {
    { "wireGauge", 0.3f }, { "decay", 2.0f }, { "tone", 5.5f }, { "mix", 35.0f },
    { "material1", 2.0f }, { "material2", 2.0f }, { "material3", 2.0f }, { "material4", 2.0f }
};
constexpr ParameterOverride titaniumBloom[] = {
    { "wireGauge", 0.3f }, { "decay", 3.4f }, { "tone", 8.0f }, { "mix", 28.0f },
    { "material1", 3.0f }, { "material2", 3.0f }, { "material3", 3.0f }, { "material4", 3.0f }
};
constexpr ParameterOverride stainlessShimmer[] = {
    { "wireGauge", 0.3f }, { "decay", 4.0f }, { "tone", 11.0f }, { "mix", 32.0f },
    { "material1", 1.0f }, { "material2", 1.0f }, { "material3", 1.0f }, { "material4", 1.0f }
};
// material4 is not listed, so it takes its default from the parameter table.
constexpr ParameterOverride mixedMetals[] = {
    { "wireGauge", 0.3f }, { "decay", 3.0f }, { "tone", 9.0f }, { "mix", 38.0f },
    { "material1", 0.0f }, { "material2", 3.0f }, { "material3", 2.0f }
};
constexpr ParameterOverride bronzeDripTitaniumAir[] = {
    { "mode", 1.0f }, { "wireGauge", 0.3f }, { "decay", 3.2f }, { "tone", 10.0f }, { "mix", 35.0f },
    { "material1", 0.0f }, { "material2", 2.0f }, { "material3", 3.0f }
};
constexpr ParameterOverride dripAndClean[] = {
    { "mode", 1.0f }, { "mix", 35.0f }
};
constexpr ParameterOverride sunkenTitanium[] = {
    { "wireGauge", 0.3f }, { "decay", 4.0f }, { "tone", 8.0f }, { "mix", 40.0f }, { "water", 45.0f },
    { "slosh", 60.0f }, { "material1", 3.0f }, { "material2", 3.0f }, { "material3", 3.0f }, { "material4", 3.0f }
};
constexpr ParameterOverride longLowsShortTop[] = {
    { "mode", 1.0f }, { "mix", 35.0f }, { "decay", 3.0f }, { "decayMul2", 1.8f }, { "decayMul3", 0.5f },
    { "level3", -2.0f }
};
constexpr ParameterOverride fourSprings[] = {
    { "mode", 1.0f }, { "springs", 3.0f }, { "mix", 35.0f }, { "xover1", 400.0f }, { "xover2", 1200.0f },
    { "xover3", 3600.0f }
};
// mode is spelled out as 0, so this program does not depend on that row's default.
constexpr ParameterOverride warmUnderBrightTucked[] = {
    { "mode", 0.0f }, { "mix", 38.0f }, { "level2", 3.0f }, { "level3", -6.0f }, { "decayMul2", 1.5f }
};

// The array comes by reference so that its size is deduced: bronzeSlap has 8 entries and gets
// overrideCount 8. Only the pointer is stored, so the array must outlive the table.
template <std::size_t size>
constexpr ProgramSpec program (const char* name, const ParameterOverride (&overrides)[size])
{
    return { name, overrides, static_cast<std::int32_t> (size) };
}

} // namespace

// The position is the program index that hosts select and saved states store, so reordering rows
// changes what an existing state points to.
const ProgramSpec programTable[numPrograms] = {
    { "Default", nullptr, 0 },
    program ("Metal A/B: Steel", metalSteel),
    program ("Metal A/B: Stainless", metalStainless),
    program ("Metal A/B: Bronze", metalBronze),
    program ("Metal A/B: Titanium", metalTitanium),
    program ("Bronze Slap", bronzeSlap),
    program ("Titanium Bloom", titaniumBloom),
    program ("Stainless Shimmer", stainlessShimmer),
    program ("Mixed Metals", mixedMetals),
    program ("Bronze Drip, Titanium Air", bronzeDripTitaniumAir),
    program ("Drip and Clean", dripAndClean),
    program ("Sunken Titanium", sunkenTitanium),
    program ("Long Lows, Short Top", longLowsShortTop),
    program ("Four Springs", fourSprings),
    program ("Warm Under, Bright Tucked", warmUnderBrightTucked),
};

float programValue (const ProgramSpec& program, const ParameterSpec& parameter)
{
    auto value = parameter.defaultValue;
    // Runs on without a break, which lets a later duplicate win. A count of 0 skips the loop, so
    // Default's null list is never read. With longLowsShortTop, decayMul2 gives 1.8 and decayMul1
    // its default.
    for (std::int32_t i = 0; i < program.overrideCount; ++i)
        if (std::strcmp (program.overrides[i].id, parameter.id) == 0)
            value = program.overrides[i].value;
    return value;
}

} // namespace tidewinder::params
