#include "editor/coil_samples.h"

#include <algorithm>
#include <cmath>

namespace tidewinder
{

namespace
{
    // Points summed together: independent sine recurrences, so the mode loop is not bound by the
    // latency of one chain and the points vectorise.
    constexpr size_t lanes = 8;

    // Velocity level against 3e7, the 30 dB below it mapped to 0..1.
    float glowOfVelocity (double v)
    {
        const double power = v * v;
        if (power == 0.0)
            return 0.0f;
        return (float) std::clamp ((10.0 * std::log10 (power / 3e7) + 30.0) / 30.0, 0.0, 1.0);
    }
}

void sampleCoil (const DisplaySnapshot* snapshot, int spring, int count,
                 std::vector<float>& displacement, std::vector<float>& glow, std::vector<float>& lingering)
{
    const size_t n = (size_t) count;
    displacement.resize (n);
    glow.resize (n);
    if (lingering.size() != n)
        lingering.assign (n, 0.0f);

    const int modes = snapshot != nullptr ? std::clamp ((int) snapshot->shownModes[spring], 0, kShownModes) : 0;
    const float* state = snapshot != nullptr ? snapshot->modeState[spring] : nullptr;
    const float* rate = snapshot != nullptr ? snapshot->modeQuadrature[spring] : nullptr;
    const float* shape = snapshot != nullptr ? snapshot->modeShape[spring] : nullptr;

    const auto store = [&] (size_t i, double d, double v) {
        displacement[i] = (float) std::tanh (d);
        lingering[i] = std::max (0.8f * lingering[i], glowOfVelocity (v));
        glow[i] = lingering[i];
    };

    // Point n - 1 - i mirrors point i (theta and pi - theta), where mode j's sine has the sign
    // (-1)^j: one pass over the first half, summing even and odd modes apart, gives both points.
    const size_t pairs = (n + 1) / 2;
    for (size_t first = 0; first < pairs; first += lanes)
    {
        // Lane k is point first + k at theta = pi (first + k) / (n - 1); sin ((j + 1) theta) follows from
        // sin ((j + 2) theta) = 2 cos theta sin ((j + 1) theta) - sin (j theta).
        double twoCos[lanes], sinPrev[lanes], sinNow[lanes];
        double evenD[lanes] {}, oddD[lanes] {}, evenV[lanes] {}, oddV[lanes] {};
        for (size_t k = 0; k < lanes; ++k)
        {
            const double theta = M_PI * (double) (first + k) / (double) (n - 1);
            twoCos[k] = 2.0 * std::cos (theta);
            sinPrev[k] = 0.0;
            sinNow[k] = std::sin (theta);
        }

        const auto addMode = [&] (int j, double (&d)[lanes], double (&v)[lanes]) {
            const double a = shape[j], q = state[j], dq = rate[j];
            for (size_t k = 0; k < lanes; ++k)
            {
                const double w = a * sinNow[k];
                d[k] += q * w;
                v[k] += dq * w;
                const double next = twoCos[k] * sinNow[k] - sinPrev[k];
                sinPrev[k] = sinNow[k];
                sinNow[k] = next;
            }
        };
        int j = 0;
        for (; j + 1 < modes; j += 2)
        {
            addMode (j, evenD, evenV);
            addMode (j + 1, oddD, oddV);
        }
        if (j < modes)
            addMode (j, evenD, evenV);

        for (size_t k = 0; k < lanes && first + k < pairs; ++k)
        {
            const size_t i = first + k, mirror = n - 1 - i;
            store (i, evenD[k] + oddD[k], evenV[k] + oddV[k]);
            if (mirror != i)
                store (mirror, evenD[k] - oddD[k], evenV[k] - oddV[k]);
        }
    }
}

} // namespace tidewinder
