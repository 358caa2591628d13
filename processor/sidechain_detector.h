#pragma once

#include <array>

namespace tidewinder
{

// Finds transients on the side-chain input. A hit opens a 2 ms peak window; the hit is listed
// when that window closes, with a strength from the window's peak level, so its kick lands
// `peakWindowSamples` after the onset (in a later block when the window runs past this one).
class SidechainDetector
{
public:
    static constexpr int maxHitsPerBlock = 16;

    struct Hit
    {
        int position;   // sample of the block at which the peak window closed
        float strength; // 0..1
    };

    struct Hits
    {
        std::array<Hit, maxHitsPerBlock> items {};
        int count = 0;
    };

    // Sets the envelope coefficients and the window and hold-off lengths for the sample rate,
    // then reset().
    void prepare (double sampleRate) noexcept;

    // Forgets the envelopes, any open window and the last hit; a hit may follow at once.
    void reset() noexcept;

    // One pass over a block. `right` may be null (mono side-chain); `kickAmount` (0..1) scales
    // the strengths, and at 0 nothing is listed while the envelopes keep tracking.
    Hits process (const float* left, const float* right, int numSamples, float kickAmount) noexcept;

    int getHoldOffSamples() const noexcept { return holdOffSamples; }
    int getPeakWindowSamples() const noexcept { return peakWindowSamples; }

private:
    float envAttackCoeff = 0.0f;
    float envReleaseCoeff = 0.0f;
    float envSlowCoeff = 0.0f;
    float envFast = 0.0f;
    float envSlow = 0.0f;
    bool detectorArmed = true;
    int holdOffSamples = 2400;
    int holdOffCounter = 2400;
    int peakWindowSamples = 96;
    int peakWindowRemaining = 0;
    float peakWindowMax = 0.0f;
};

} // namespace tidewinder
