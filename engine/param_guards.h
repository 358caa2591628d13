#pragma once

#include "engine/engine_params.h"

#include <algorithm>
#include <cmath>

// The engine trusts no field of EngineParams: each consumer reads it through the guard here,
// so a NaN or an infinity from any producer becomes a stated default, then a clamp.
namespace tidewinder::guard
{

inline double finiteOr (double value, double fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

// Not finite gives the fallback, then the value is clamped.
inline double clampedOr (double value, double fallback, double lo, double hi) noexcept
{
    return std::clamp (finiteOr (value, fallback), lo, hi);
}

// NaN gives the lower bound; infinities clamp like any other value.
inline double clampedNaNLow (double value, double lo, double hi) noexcept
{
    return std::isnan (value) ? lo : std::clamp (value, lo, hi);
}

inline int clampedInt (int value, int lo, int hi) noexcept { return std::clamp (value, lo, hi); }

// Sample rates: not finite, 0 or less, or above 1 MHz mean 48 kHz.
inline double sampleRate (double fs) noexcept
{
    return (std::isfinite (fs) && fs > 0.0 && fs <= 1.0e6) ? fs : 48000.0;
}

// Build of the springs (model request).
inline double wireGauge (const EngineParams& p) noexcept  { return clampedNaNLow (p.wireGauge, 0.2, 1.0); }
inline double coilRadius (const EngineParams& p) noexcept { return clampedNaNLow (p.coilRadius, 1.5, 5.0); }
inline double length (const EngineParams& p) noexcept     { return clampedNaNLow (p.length, 5.0, 40.0); }
inline int springs (const EngineParams& p) noexcept       { return clampedInt (p.springs, 1, 4); }
inline int material (const EngineParams& p, int spring) noexcept { return clampedInt (p.material[spring], 0, 3); }
inline double crossoverCentre (const EngineParams& p) noexcept { return clampedOr (p.crossoverCentre, 1200.0, 300.0, 4800.0); }

// The crossovers are clamped later, when the bands are formed.
inline double xover (const EngineParams& p, int index) noexcept
{
    static constexpr double fallback[3] = { 0.0, 2400.0, 6000.0 };
    return finiteOr (p.xover[index], fallback[index]);
}

// Play controls (smoothed per frame). Twist and tension come back as fractions.
inline double decayMul (const EngineParams& p, int spring) noexcept { return clampedOr (p.decayMul[spring], 1.0, 0.25, 2.0); }
inline double twist (const EngineParams& p) noexcept   { return clampedOr (p.twist, 0.0, -10.0, 10.0) / 100.0; }
inline double tension (const EngineParams& p) noexcept { return clampedOr (p.tension, 0.0, -10.0, 10.0) / 100.0; }
inline double decay (const EngineParams& p) noexcept   { return clampedOr (p.decay, 4.4, 0.3, 20.0); }

// Tone in kHz; the filter further holds its cut-off within 500 Hz..0.45 fs.
inline double tone (const EngineParams& p) noexcept    { return clampedOr (p.tone, 7.0, 1.0, 20.0); }

// Pick position and hardness as fractions.
inline double pickPos (const EngineParams& p) noexcept  { return std::clamp (finiteOr (p.pickPos, 30.0) / 100.0, 0.005, 0.995); }
inline double pickHard (const EngineParams& p) noexcept { return clampedOr (p.pickHard, 100.0, 0.0, 100.0) / 100.0; }

inline double pluckGain (const EngineParams& p) noexcept { return clampedOr (p.pluckGain, 1.0, 0.0, 1.0); }
inline double kickGain (const EngineParams& p) noexcept  { return clampedOr (p.kickGain, 1.0, 0.0, 1.0); }

// Tank controls, in percent. The water fill curve clamps its own input.
inline double splash (const EngineParams& p) noexcept { return clampedOr (p.splash, 50.0, 0.0, 100.0); }
inline double hiss (const EngineParams& p) noexcept   { return clampedOr (p.hiss, 0.0, 0.0, 100.0); }
inline double water (const EngineParams& p) noexcept  { return finiteOr (p.water, 0.0); }
inline double slosh (const EngineParams& p) noexcept  { return clampedOr (p.slosh, 50.0, 0.0, 100.0); }

// Output controls: mix as a fraction, output in dB.
inline double mix (const EngineParams& p) noexcept      { return std::clamp (finiteOr (p.mix, 35.0) / 100.0, 0.0, 1.0); }
inline double outputDb (const EngineParams& p) noexcept { return clampedOr (p.output, 0.0, -60.0, 24.0); }

// A spring sounds when it is soloed, or, while no spring is soloed, when it is not muted.
inline bool springSounds (const EngineParams& p, int spring) noexcept
{
    const bool anySolo = p.solo[0] || p.solo[1] || p.solo[2] || p.solo[3];
    return anySolo ? p.solo[spring] : ! p.mute[spring];
}

} // namespace tidewinder::guard
