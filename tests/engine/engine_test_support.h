#pragma once

#include "engine/engine_params.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace tidewinder::test
{

// Engine configuration for tests: models built at once on the calling thread.
inline EngineConfig inlineConfig()
{
    EngineConfig config;
    config.useWorkerThread = false;
    return config;
}

// A parameter block in which every float is NaN.
inline EngineParams allNaN()
{
    EngineParams p;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float* f : { &p.wireGauge, &p.coilRadius, &p.length, &p.crossoverCentre, &p.twist, &p.tension,
                      &p.decay, &p.tone, &p.pickPos, &p.pickHard, &p.pluckGain, &p.kickGain, &p.splash,
                      &p.hiss, &p.water, &p.slosh, &p.mix, &p.output })
        *f = nan;
    for (int i = 0; i < 4; ++i)
        p.level[i] = p.decayMul[i] = nan;
    for (float& x : p.xover)
        x = nan;
    return p;
}

// Deterministic white noise in -amplitude..amplitude.
inline std::vector<float> noise (int numSamples, float amplitude = 0.5f, std::uint32_t seed = 0x1234567u)
{
    std::vector<float> out (static_cast<size_t> (numSamples));
    for (auto& x : out)
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        x = amplitude * (static_cast<float> (seed) / 2147483648.0f - 1.0f);
    }
    return out;
}

} // namespace tidewinder::test
