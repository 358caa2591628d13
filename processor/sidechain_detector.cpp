/*
 * Detects onsets by comparing a fast envelope of the side-chain level with a slow one that trails
 * it. prepare must run before process, which relies on its coefficients and lengths; the
 * envelopes, the hold-off and an open window carry over between blocks. An onset disarms the
 * detector and opens the peak window, whose end produces the hit.
 */
#include "processor/sidechain_detector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tidewinder
{

namespace
{
    constexpr float hitThreshold = 0.0031623f; // -50 dBFS
    constexpr float hitRatio = 2.0f;           // fast envelope over slow one for a hit
    constexpr float rearmRatio = 1.25f;

    // -40 dBFS or below gives 0.25, 0 dBFS or above 1, linear in decibels between.
    float strengthOfPeak (float peak) noexcept
    {
        // The floor of 0.000001 (-120 dB) keeps log10 away from zero. A peak of 0.1 is -20 dB and
        // gives 20 * 0.75 / 40 + 0.25 = 0.625.
        const auto decibels = 20.0f * std::log10 (std::max (peak, 0.000001f));
        return std::clamp ((decibels + 40.0f) * 0.75f / 40.0f + 0.25f, 0.25f, 1.0f);
    }
} // namespace

void SidechainDetector::prepare (double sampleRate) noexcept
{
    // One-pole time constants of 1 ms, 40 ms and 150 ms.
    envAttackCoeff = static_cast<float> (std::exp (-1.0 / (sampleRate * 0.001)));
    envReleaseCoeff = static_cast<float> (std::exp (-1.0 / (sampleRate * 0.04)));
    envSlowCoeff = static_cast<float> (std::exp (-1.0 / (sampleRate * 0.15)));
    peakWindowSamples = std::max (static_cast<int> (sampleRate * 0.002), 1);
    holdOffSamples = static_cast<int> (sampleRate * 0.05);
    reset();
}

void SidechainDetector::reset() noexcept
{
    envFast = 0.0f;
    envSlow = 0.0f;
    peakWindowRemaining = 0;
    peakWindowMax = 0.0f;
    detectorArmed = true;
    holdOffCounter = holdOffSamples;
}

SidechainDetector::Hits SidechainDetector::process (const float* left, const float* right, int numSamples,
                                                    float kickAmount) noexcept
{
    Hits hits;
    const auto amount = std::clamp (kickAmount, 0.0f, 1.0f);

    for (int m = 0; m < numSamples; ++m)
    {
        auto w = std::abs (left[m]);
        if (right != nullptr)
            w = std::max (w, std::abs (right[m]));
        // A NaN or infinity would otherwise stay in both envelopes for good.
        if (! std::isfinite (w))
            w = 0.0f;

        envFast = w + (envFast - w) * (w > envFast ? envAttackCoeff : envReleaseCoeff);
        envSlow = envFast + (envSlow - envFast) * envSlowCoeff;

        if (holdOffCounter < holdOffSamples)
            ++holdOffCounter;

        // Under a held level the slow envelope catches up, so re-arming needs no silence.
        if (! detectorArmed && envFast < rearmRatio * envSlow)
            detectorArmed = true;

        // Runs before the onset test, so the onset sample uses up none of the window: an onset at
        // sample 10 with a 96-sample window closes at 106.
        if (peakWindowRemaining > 0)
        {
            peakWindowMax = std::max (peakWindowMax, w);
            --peakWindowRemaining;

            if (peakWindowRemaining == 0 && kickAmount > 0.0f && hits.count < maxHitsPerBlock)
                hits.items[static_cast<std::size_t> (hits.count++)] = { m, amount * strengthOfPeak (peakWindowMax) };
        }

        if (detectorArmed && holdOffCounter >= holdOffSamples && envFast > hitThreshold && envFast > hitRatio * envSlow)
        {
            detectorArmed = false;
            holdOffCounter = 0;
            peakWindowRemaining = peakWindowSamples;
            peakWindowMax = w;
        }
    }

    // Keeps a decaying tail from sinking into slow denormal numbers.
    if (envFast < 1e-12f)
        envFast = 0.0f;
    if (envSlow < 1e-12f)
        envSlow = 0.0f;

    return hits;
}

} // namespace tidewinder
