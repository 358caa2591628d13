#pragma once

#include "processor/parameter_table.h"

#include <cstdint>

namespace tidewinder::params
{

// One parameter value of a factory program, in the parameter's own unit (a choice index for
// choice parameters).
struct ParameterOverride
{
    const char* id;
    float value;
};

// A factory program: a name and the parameters it moves away from their defaults.
struct ProgramSpec
{
    const char* name;
    const ParameterOverride* overrides; // null when there are none
    std::int32_t overrideCount;
};

constexpr int numPrograms = 15;

// Negative indices are outside too, as in an unsigned comparison.
constexpr bool isProgramIndex (long index) noexcept
{
    return index >= 0 && index < numPrograms;
}

extern const ProgramSpec programTable[numPrograms];

// The value the program gives a parameter: its last override of that id, else the default.
float programValue (const ProgramSpec& program, const ParameterSpec& parameter);

} // namespace tidewinder::params
