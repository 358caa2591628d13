#pragma once

#include <cmath>

namespace tidewinder
{

// Linear gain of a level in dB: not finite is 0 dB, the level is held within -60..24 dB,
// and a level within 1e-4 dB of 0 is exactly unity so that 0 dB passes audio bit for bit.
inline float decibelsToGain (float dB) noexcept
{
    if (! std::isfinite (dB))
        return 1.0f;
    const float held = dB < -60.0f ? -60.0f : (dB > 24.0f ? 24.0f : dB);
    if (std::fabs (held) < 1.0e-4f)
        return 1.0f;
    return static_cast<float> (std::pow (10.0, static_cast<double> (held) / 20.0));
}

} // namespace tidewinder
