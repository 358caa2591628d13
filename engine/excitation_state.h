#pragma once

#include "engine/xorshift.h"

#include <cstdint>

namespace tidewinder
{

// How the pick moves across one frame of a scrape.
struct ScrapeMotion
{
    double start = 0.0;        // pick position at the frame's first sample, fraction of the spring
    double step = 0.0;         // movement per sample
    double turnsTwisted = 0.0; // turns of the plucked spring, times 1 + twist
    double speed = 0.0;        // ten times the pick speed in m/s, at most 9
};

// The played excitation: the pluck (a smooth pulse), the scrape (clicks at every coil turn the
// pick crosses, over a bed of low-passed noise) and the kick (a raised-cosine shove of the tank).
// The pulse and grain shapes follow the pick's hardness.
struct ExcitationState
{
    static constexpr int windowSize = 256;
    static constexpr int grainSlots = 4;

    struct Grain
    {
        std::int32_t position = -1; // sample index within the grain, -1 when idle
        float gain = 0.0f;
    };

    // Pluck and kick events.
    std::int32_t pluckPosition = -1; // sample index within the running pluck, -1 when none
    std::int32_t pluckAttack = 96;
    std::int32_t pluckRelease = 3;
    std::int32_t kickPosition = -1;
    std::int32_t kickLength = 192;
    float pluckStrength = 1.0f;
    float kickStrength = 1.0f;
    bool kickFlag = false;           // a kick started since the last frame (stirs the water)
    bool scraping = false;           // follows the scrape switch in steps of 16 samples

    // Scrape grains and noise bed.
    float lastPickHardness = 1.0f;
    float grainWindow[windowSize] {};
    std::int32_t grainHalfLength = 7;
    float grainGain = 1.0f;
    Grain grains[grainSlots];
    std::int32_t scrapeTurnIndex = 0;
    float scrapeNoise = 0.0f;
    float scrapeNoiseCoefficient = 0.8f;
    Xorshift32 scrapeNoiseGenerator { seed };

    // Meters for the display, cleared by the snapshot.
    float pluckPeak = 0.0f;
    float kickPeak = 0.0f;

    static constexpr std::uint32_t seed = 0x12345678u;

    // Pulse lengths, grain window and noise colour for a hardness of 0 (softest) to 1 (hardest).
    // Softer picks give longer pulses and longer, duller grains of the same energy. Does nothing
    // for the hardness last applied, or for NaN.
    void setPickHardness (float hardness, double sampleRate) noexcept;

    // Makes the next setPickHardness apply whatever it is given (after a change of sample rate).
    void forgetPickHardness() noexcept;

    void startPluck (float strength) noexcept;
    void startKick (float strength) noexcept;
    bool pluckSounding() const noexcept { return pluckPosition >= 0; }

    // Ends every event and the scrape, and replays the scrape noise from its seed.
    void stop() noexcept;

    // The turn of the coil under the pick at a position.
    static std::int32_t turnAt (double position, double turnsTwisted) noexcept;

    // Renders one frame of four samples: the pick excitation (pluck, plus the scrape when a
    // motion is given) and the kick. noiseScale keeps the energy per second independent of the
    // sample rate.
    void renderFrame (const ScrapeMotion* scrape, double noiseScale, float pick[4], float kick[4]) noexcept;

private:
    float nextPluckLevel() noexcept;
    float nextScrapeSample (const ScrapeMotion& scrape, int sample) noexcept;
    float nextKickSample() noexcept;
    void startGrain (double speed) noexcept;
};

} // namespace tidewinder
