#pragma once

#include "engine/spring_bank.h"
#include "engine/spring_model.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tidewinder::test
{

// One spring of a hand-made model: its mode count and the modes flagged near the curvature.
struct SpringLayout
{
    int modeCount = 0;
    int windowStart = 0; // flagged modes windowStart..windowEnd-1
    int windowEnd = 0;
};

// A model of the default spring's geometry with plain, varied per-mode values, so a test controls
// mode counts, windows and couplings exactly.
inline std::unique_ptr<SpringModel> makeModel (const std::vector<SpringLayout>& springs, std::int32_t serial = 1)
{
    auto model = std::make_unique<SpringModel>();
    model->serial = serial;
    model->springCount = static_cast<std::int32_t> (springs.size());
    int first = 0;
    for (int s = 0; s < model->springCount; ++s)
    {
        SpringHeader& h = model->headers[s];
        h.geometry = { 0.0002, 0.0025 * (1.0 + 0.1 * s), 0.0005, 0.16, 2.0e11, 7850.0 };
        h.modeCount = springs[static_cast<size_t> (s)].modeCount;
        h.firstMode = first;
        h.shapeANorm = 0.9f;
        h.shapeBNorm = 1.1f;
        for (int n = 0; n < h.modeCount; ++n)
        {
            const int m = first + n;
            const float vary = static_cast<float> ((n * 37 + s * 11) % 17) / 17.0f; // 0..1, uneven
            model->detuneRatio[m] = 1.0f + 0.002f * (vary - 0.5f);
            model->t60Shape[m] = 0.3f + 0.7f * vary;
            model->thermoelastic[m] = 0.1f * vary;
            model->waterViscous[m] = 2.0f + vary;
            model->waterLoading[m] = 0.5f + vary;
            model->drive[m] = 0.02f * (0.5f + vary);
            model->pickup[m] = (n % 2 == 0 ? -0.03f : 0.03f) * (0.5f + vary);
            model->shapeA[m] = 0.4f + 0.2f * vary;
            model->shapeB[m] = n % 2 == 0 ? 0.3f * vary : 0.0f;
            model->nearCurvature[m] = n >= springs[static_cast<size_t> (s)].windowStart && n < springs[static_cast<size_t> (s)].windowEnd;
        }
        first += h.modeCount;
    }
    model->totalModes = first;
    return model;
}

inline float* slot (float* array, int spring, int n)
{
    return array + spring * kMaxModesPerSpring + n;
}

} // namespace tidewinder::test
