#pragma once

namespace tidewinder
{

// Single-precision sine and cosine of a small angle x (one sample of a mode's rotation), from short
// polynomials; within about 1e-8 of sin and cos for |x| up to 2. Branch-free, so it vectorises.
inline void rotationTerms (float x, float& sine, float& cosine) noexcept
{
    const float q = x * x;
    const float b = q * (1.0f - q * (0.020833334f - 0.00017361113f * q * (1.0f - q * (0.004464286f - 1.2400795e-5f * q))));
    const float c = 1.0f - 0.125f * b;
    const float d = q * (1.0f - q * (0.0125f - 7.4404765e-5f * q * (1.0f - q * (0.0034722222f - 7.891414e-6f * q))));
    sine = (c - (0.041666668f * d - 0.0052083335f * d * b)) * x;
    const float e = (1.0f - 0.041666668f * d) * x;
    cosine = c * c - 0.25f * e * e;
}

} // namespace tidewinder
