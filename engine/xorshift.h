#pragma once

#include <cstdint>

namespace tidewinder
{

// The engine's noise source: a 32-bit xorshift generator (13, 17, 5). Cheap, allocation-free and
// reproducible from its seed, so a reset replays exactly the same noise.
struct Xorshift32
{
    std::uint32_t state;

    std::uint32_t next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // The next value as a uniform sample in -1..1.
    float nextBipolar() noexcept
    {
        return static_cast<float> (static_cast<double> (next()) * 0x1p-31 - 1.0);
    }
};

} // namespace tidewinder
