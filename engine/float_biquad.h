#pragma once

#include "engine/biquad.h"

namespace tidewinder
{

// A single-precision biquad in transposed direct form II, for the output path: float
// coefficients (divided by a0) and two float states.
struct FloatBiquad
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;

    void design (const BiquadCoefficients& c) noexcept
    {
        b0 = static_cast<float> (c.b0);
        b1 = static_cast<float> (c.b1);
        b2 = static_cast<float> (c.b2);
        a1 = static_cast<float> (c.a1);
        a2 = static_cast<float> (c.a2);
    }

    float process (float x) noexcept
    {
        const float y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    void clear() noexcept { s1 = s2 = 0.0f; }
};

} // namespace tidewinder
