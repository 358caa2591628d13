#pragma once

#include <cstring>

namespace tidewinder
{

// A linear gain ramp that reaches its target exactly on its last sample.
struct GainRamp
{
    float value = 1.0f;
    float target = 1.0f;
    float step = 0.0f;
    int samplesLeft = 0;
    int length = 960;

    // Restarts the ramp when the target changes bit for bit; the same target again changes nothing.
    void setTarget (float newTarget) noexcept
    {
        if (std::memcmp (&newTarget, &target, sizeof (float)) == 0)
            return;
        target = newTarget;
        samplesLeft = length;
        step = (target - value) / static_cast<float> (length);
    }

    void jumpToTarget() noexcept
    {
        value = target;
        step = 0.0f;
        samplesLeft = 0;
    }

    float advance() noexcept
    {
        if (samplesLeft > 0)
            value = --samplesLeft == 0 ? target : value + step;
        return value;
    }
};

} // namespace tidewinder
