#pragma once

#include <cstdint>

namespace tidewinder::params
{

enum class ParameterKind : std::int32_t
{
    floatParameter = 0,
    choiceParameter = 1
};

// Where the editor shows a parameter's control.
enum class ParameterGroup : std::int32_t
{
    spring = 0,       // "SPRING"
    motionWater = 1,  // "MOTION + WATER"
    sound = 2,        // "SOUND"
    triggers = 3,     // Pluck / Scrape / Kick buttons and the pick-hardness bar
    tankPanel = 4     // per-spring controls of the tank panel and the crossovers
};

// One host-automatable parameter. Values are in the parameter's own unit; choice rows hold
// choice indices. Every text is a constant, NUL-terminated string, never null.
struct ParameterSpec
{
    const char* id;
    const char* name;
    ParameterKind kind;
    float minValue;
    float maxValue;
    float defaultValue;
    float skewCentre;   // sits at the middle of the travel; used only strictly inside the range
    const char* unit;   // empty for choice rows
    const char* choices; // choice texts separated by '|'; empty for float rows
    const char* tooltip;
    ParameterGroup group;
};

constexpr int numParameters = 44;

// The host's parameter order (index = row) and the order in which programs are applied.
// Per-spring families (xover1..3, level1..4, decayMul1..4, mute1..4, solo1..4) occupy
// consecutive rows in numeric order.
extern const ParameterSpec parameterTable[numParameters];

} // namespace tidewinder::params
