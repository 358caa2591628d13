#pragma once

// The decay and damped frequency of a mode, over any lane type (float_lanes.h). Shared by the
// coefficient recomputation of the bank and by the kernels; templates only.

namespace tidewinder
{

// The decay rate sigma (1/s) and the per-sample decay g = exp(-sigma T) x audible (fourth-order
// Taylor form) of a mode with decay time D x shape, from rate = ln(1000) / D and the mode's
// 1 / shape: sigma = ln(1000) / T60 + thermoelastic + immersion x waterViscous. T60 is raised to
// 0.08 s (its term lowered to ln(1000) / 0.08) and sigma to ln(1000) / 60, so that no mode rings
// longer than 60 s; both also replace a value that is not a number.
template <class V>
void modeDecay (V rate, V inverseShape, V thermoelastic, V immersion, V waterViscous, V audible, V period, V& sigma,
                V& g) noexcept
{
    const V one = V::broadcast (1.0f);
    const V shortest = atMost (rate * inverseShape, V::broadcast (86.346943f));
    sigma = atLeast (mulAdd (immersion, waterViscous, shortest + thermoelastic), V::broadcast (0.115129255f));
    const V y = sigma * period;
    V taylor = negMulAdd (y, V::broadcast (1.0f / 24.0f), V::broadcast (1.0f / 6.0f));
    taylor = negMulAdd (y, taylor, V::broadcast (0.5f));
    taylor = negMulAdd (y, taylor, one);
    taylor = negMulAdd (y, taylor, one);
    g = taylor * audible;
}

// Damped angular frequency from the undamped one squared; never below 2 Hz, (4 pi)^2 = 157.91367.
template <class V>
V dampedFrequency (V undampedSq, V sigma) noexcept
{
    return squareRoot (atLeast (negMulAdd (sigma, sigma, undampedSq), V::broadcast (157.91367f)));
}

} // namespace tidewinder
