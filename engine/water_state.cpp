#include "engine/water_state.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace tidewinder
{

namespace
{
    constexpr double gravity = 9.81;
    constexpr double tankDepth = 0.04;                  // m
    constexpr double waveNumberA = 10.0 * M_PI / 3.0;   // first standing wave of a 0.3 m tank
    constexpr double waveNumberB = 50.0 * M_PI / 3.0;   // fifth
    constexpr double dampingA = 6.907755278982137;      // ln 1000 per frame of 4 / fs
    constexpr double dampingB = 11.05240844637142;      // 1.6 times stronger

    // One wave under gravity and damping: semi-implicit Euler over one frame, and at rest once
    // it has all but died away.
    void swing (double& x, double& v, double depthTerm, double waveNumber, double damping, double omega, double fs) noexcept
    {
        const double dt = 4.0 / fs;
        v -= depthTerm * 4.0 * gravity * waveNumber / fs * x + (damping / fs) * v;
        x += v * dt;
        if (std::fabs (x) < 1.0e-7 && std::fabs (v) < 1.0e-6 * omega)
            x = v = 0.0;
    }
} // namespace

void WaterState::prepare (double fs) noexcept
{
    sampleRate = fs;
    levelCoefficient = std::exp (-26.666666666666668 / fs);
    envelopeAttack = std::exp (-1333.3333333333333 / fs);
    envelopeRelease = std::exp (-133.33333333333334 / fs);
    slowEnvelopeCoefficient = std::exp (-80.0 / fs);
}

void WaterState::reset (double fillLevel) noexcept
{
    level = fillLevel;
    waveA = velocityA = waveB = velocityB = 0.0;
    fastEnvelope = slowEnvelope = 0.0;
    sloshA = sloshB = 0.0f;
    armed = true;
}

void WaterState::step (double target, double slosh, const float input[4], bool kicked) noexcept
{
    const double fs = sampleRate;

    const double previousLevel = level;
    const double next = target + (level - target) * levelCoefficient;
    level = std::fabs (next - level) < 1.0e-6 ? target : next;

    // Shallow-water dispersion of the two waves at the present depth.
    const double depth = std::max (tankDepth * level, 0.001);
    const double tA = std::tanh (depth * waveNumberA);
    const double tB = std::tanh (depth * waveNumberB);
    const double omegaA = std::sqrt (gravity * waveNumberA * tA);
    const double omegaB = std::sqrt (gravity * waveNumberB * tB);

    double a = 0.0, b = 0.0;
    followInput (input, a, b);

    // An onset flips the waves' push directions, so successive hits rock the water back and forth.
    if (armed && a > 2.0 * b && a > 1.0e-4)
    {
        armed = false;
        if (directionA < 0)
            directionB = -directionB;
        directionA = -directionA;
    }
    else if (! armed && a < 1.4 * b)
    {
        armed = true;
    }

    if (level > 0.0 && slosh > 0.0)
    {
        if (kicked)
        {
            velocityA += 0.012 * slosh * omegaA;
            velocityB -= 0.01 * slosh * omegaB * directionB;
            directionB = -directionB;
        }
        if (! armed)
        {
            const double excess = std::max (a - 2.0 * b, 0.0);
            velocityA += slosh * (120.0 / fs) * excess * directionA;
            velocityB += slosh * (72.0 / fs) * excess * directionB;
        }
        velocityA += (level - previousLevel) * slosh * 0.4 * omegaA;
    }

    swing (waveA, velocityA, tA, waveNumberA, dampingA, omegaA, fs);
    swing (waveB, velocityB, tB, waveNumberB, dampingB, omegaB, fs);
    if (level <= 0.0)
        waveA = velocityA = waveB = velocityB = 0.0;

    // The waves fade out as the tank nears empty or full.
    const double edge = std::min (4.0 * std::min (level, 1.0 - level), 1.0);
    sloshA = static_cast<float> (0.35 * edge * std::tanh (waveA));
    sloshB = static_cast<float> (0.35 * edge * std::tanh (waveB));

    const bool still = waveA == 0.0 && velocityA == 0.0 && waveB == 0.0 && velocityB == 0.0;
    if (++immersionCounter >= 4 || (still && level == target) || level <= 0.0)
    {
        immersionCounter = 0;
        refreshImmersion();
    }
}

// Mean-square envelopes of the input: a fast one with quick attack and slower release, and a
// slow one that trails it. Returns their square roots.
void WaterState::followInput (const float input[4], double& fast, double& slow) noexcept
{
    double energy = 0.0;
    for (int i = 0; i < 4; ++i)
        energy += static_cast<double> (input[i]) * static_cast<double> (input[i]);
    energy *= 0.25;

    const double coefficient = energy > fastEnvelope ? envelopeAttack : envelopeRelease;
    fastEnvelope = energy + (fastEnvelope - energy) * coefficient;
    slowEnvelope = fastEnvelope + (slowEnvelope - fastEnvelope) * slowEnvelopeCoefficient;
    fast = std::sqrt (fastEnvelope);
    slow = std::sqrt (slowEnvelope);
}

// The springs lie at different places across the tank, so each sees the waves with its own weights.
void WaterState::refreshImmersion() noexcept
{
    if (level <= 0.0)
    {
        std::fill (std::begin (immersion), std::end (immersion), 0.0);
        return;
    }
    static constexpr double weightB[4] = { 0.5, -1.0, 1.0, -0.5 };
    const double a = static_cast<double> (sloshA);
    const double b = static_cast<double> (sloshB);
    for (int spring = 0; spring < 4; ++spring)
        immersion[spring] = std::clamp (level + a + weightB[spring] * b, 0.0, 1.0);
}

} // namespace tidewinder
