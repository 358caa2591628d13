#pragma once

#include <algorithm>
#include <cmath>

namespace tidewinder
{

// Second-order section coefficients, normalised so that a0 = 1.
struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// The angle w = 2 pi fc / fs of a design's corner, held at 0.45 fs at most: a corner at or past
// Nyquist would give an unstable section, and a fixed corner (a smoother's 60 Hz, the output's
// 80 Hz high-pass) lies there at very low sample rates.
inline double cornerAngle (double fc, double fs) noexcept
{
    return 2.0 * M_PI * std::min (fc, 0.45 * fs) / fs;
}

// A second-order low-pass section for a cut-off fc at sample rate fs, with alpha = sin w x damping
// (damping = 1 / (2 Q)); cascades of such sections make higher-order Butterworth filters.
inline BiquadCoefficients lowPassSection (double fc, double fs, double damping) noexcept
{
    const double w = cornerAngle (fc, fs);
    const double cosw = std::cos (w);
    const double alpha = std::sin (w) * damping;
    const double a0 = 1.0 + alpha;
    return { (1.0 - cosw) / 2.0 / a0, (1.0 - cosw) / a0, (1.0 - cosw) / 2.0 / a0,
             -2.0 * cosw / a0, (1.0 - alpha) / a0 };
}

// Second-order Butterworth designs (Q = 1/sqrt 2) for a cut-off fc at sample rate fs.
inline BiquadCoefficients butterworthLowPass (double fc, double fs) noexcept
{
    return lowPassSection (fc, fs, 1.0 / std::sqrt (2.0));
}

inline BiquadCoefficients butterworthHighPass (double fc, double fs) noexcept
{
    const double w = cornerAngle (fc, fs);
    const double cosw = std::cos (w);
    const double alpha = std::sin (w) / std::sqrt (2.0);
    const double a0 = 1.0 + alpha;
    return { (1.0 + cosw) / 2.0 / a0, -(1.0 + cosw) / a0, (1.0 + cosw) / 2.0 / a0,
             -2.0 * cosw / a0, (1.0 - alpha) / a0 };
}

// Direct form I in double precision: two input and two output states.
struct Biquad
{
    BiquadCoefficients c;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    double process (double x) noexcept
    {
        const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    // Settles the filter at a constant value (for a low-pass: its steady state).
    void settle (double value) noexcept { x1 = x2 = y1 = y2 = value; }
    void clear() noexcept { settle (0.0); }
};

} // namespace tidewinder
