#pragma once

// The rotation of one sample of a mode, over any lane type (float_lanes.h): shared by the bank's
// coefficients and the kernels that freeze whole groups of modes; templates only, so the AVX2 file
// compiles them for its own target. Plain products and sums: the lanes give the scalar form's bits,
// but for the last place where the compiler fuses the scalar form's products (ARM64).

namespace tidewinder
{

// Single-precision sine and cosine of a small angle x (one sample of a mode's rotation), from short
// polynomials; within about 1e-8 of sin and cos for |x| up to 2. Branch-free, so it vectorises.
template <class V>
void rotationTerms (V x, V& sine, V& cosine) noexcept
{
    const auto k = [] (float value) { return V::broadcast (value); };
    const V one = k (1.0f);
    const V q = x * x;
    const V b = q * (one - q * (k (0.020833334f) - k (0.00017361113f) * q * (one - q * (k (0.004464286f) - k (1.2400795e-5f) * q))));
    const V c = one - k (0.125f) * b;
    const V d = q * (one - q * (k (0.0125f) - k (7.4404765e-5f) * q * (one - q * (k (0.0034722222f) - k (7.891414e-6f) * q))));
    sine = (c - (k (0.041666668f) * d - k (0.0052083335f) * d * b)) * x;
    const V e = (one - k (0.041666668f) * d) * x;
    cosine = c * c - k (0.25f) * e * e;
}

// The stored rotation of a frozen mode, from its damped frequency omega, per-sample decay g, decay
// rate sigma and pickup: g cos(omega T), g sin(omega T) / omega, -g omega sin(omega T) and
// -pickup sigma.
template <class V>
void frozenRotation (V omega, V g, V sigma, V pickup, V period, V& rotCos, V& sinOverOmega, V& sinTimesOmega,
                     V& pickupSigma) noexcept
{
    const V minusOne = V::broadcast (-1.0f);
    V sine, cosine;
    rotationTerms (omega * period, sine, cosine);
    rotCos = cosine * g;
    sinOverOmega = sine * g / omega;
    sinTimesOmega = minusOne * (omega * g * sine);
    pickupSigma = minusOne * (pickup * sigma);
}

} // namespace tidewinder
