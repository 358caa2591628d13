/*
 * Generates the pick and kick signals sample by sample from a few counters. Starting an event
 * rewinds its position to zero and stores its strength; rendering then advances the position until
 * it passes the event's length and returns to -1, which means idle. Scrape clicks run the same way
 * in a small set of slots, set off when the moving pick's turn index changes, and share one noise
 * generator with the bed beneath them. The shapes depend on hardness and sample rate together, so
 * a new rate needs the stored hardness forgotten before it is set again.
 */
#include "engine/excitation_state.h"

#include "engine/rounding.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <limits>

namespace tidewinder
{

void ExcitationState::forgetPickHardness() noexcept
{
    // NaN compares unequal to every number, so the early return in setPickHardness cannot match on
    // the next call.
    lastPickHardness = std::numeric_limits<float>::quiet_NaN();
}

void ExcitationState::setPickHardness (float hardness, double sampleRate) noexcept
{
    if (std::isnan (hardness) || hardness == lastPickHardness)
        return;

    const double fs = sampleRate;
    const double softness = 1.0 - static_cast<double> (hardness);

    // At 48 kHz a hardness of 1 gives an attack of 96 samples and a release of 2; a hardness of 0
    // gives 288 and 144.
    pluckAttack = std::max (2, roundHalfAway ((0.004 * softness + 0.002) * fs));
    pluckRelease = std::max (2, roundHalfAway (std::pow (60.0, softness) * 5.0e-5 * fs));

    const int normalHalfLength = std::clamp (roundHalfAway (1.5e-4 * fs), 2, 127);
    // The cap of 127 keeps the 2r + 1 window points, 255 at most, inside the 256-entry table.
    grainHalfLength = std::clamp (roundHalfAway (std::pow (6.0, softness) * 1.5e-4 * fs), 2, 127);

    // A Hann window of 2r + 1 points without its zero ends.
    std::fill (std::begin (grainWindow), std::end (grainWindow), 0.0f);
    const int r = grainHalfLength;
    for (int i = 0; i <= 2 * r; ++i)
        grainWindow[i] = static_cast<float> (0.5 - 0.5 * std::cos (2.0 * M_PI * (i + 1) / (2 * r + 2)));
    // A Hann window's energy grows with its length, so the gain falls with the square root: half
    // lengths of 7 and 43 give about 0.40.
    grainGain = static_cast<float> (std::sqrt (static_cast<double> (normalHalfLength) / r));

    const double noiseCutoff = std::min (std::pow (0.2, softness) * 12000.0, 0.4 * fs);
    scrapeNoiseCoefficient = static_cast<float> (std::exp (-2.0 * M_PI * noiseCutoff / fs));

    lastPickHardness = hardness;
}

void ExcitationState::startPluck (float strength) noexcept
{
    pluckPosition = 0;
    pluckStrength = strength;
}

void ExcitationState::startKick (float strength) noexcept
{
    kickPosition = 0;
    kickStrength = strength;
    // Neither rendering nor stop() clears this flag, so it outlasts the pulse.
    kickFlag = true;
}

void ExcitationState::stop() noexcept
{
    pluckPosition = -1;
    kickPosition = -1;
    for (auto& grain : grains)
        grain = Grain {};
    scrapeNoise = 0.0f;
    scraping = false;
    scrapeNoiseGenerator = Xorshift32 { seed };
}

std::int32_t ExcitationState::turnAt (double position, double turnsTwisted) noexcept
{
    return static_cast<std::int32_t> (std::floor (turnsTwisted * position));
}

void ExcitationState::renderFrame (const ScrapeMotion* scrape, double noiseScale, float pick[4], float kick[4]) noexcept
{
    for (int i = 0; i < 4; ++i)
    {
        double e = 0.78 * noiseScale * static_cast<double> (nextPluckLevel());
        if (scrape != nullptr)
            e += static_cast<double> (nextScrapeSample (*scrape, i)) * noiseScale;
        pick[i] = static_cast<float> (e);
        kick[i] = static_cast<float> (0.34 * noiseScale * static_cast<double> (nextKickSample()));
    }
}

// The pluck envelope times its strength: a linear rise over the attack, a half cosine over the
// release. A smooth, noiseless pulse; the pick position weights give it its colour.
float ExcitationState::nextPluckLevel() noexcept
{
    if (pluckPosition < 0)
        return 0.0f;

    const int q = pluckPosition;
    // With an attack of 96 the level climbs from 1/96 to exactly 1 at q = 95; a release of 2 then
    // gives 0.5 and 0, so the pulse ends without a step.
    const double v = q < pluckAttack ? (q + 1.0) / pluckAttack
                                     : 0.5 + 0.5 * std::cos (M_PI * (q - pluckAttack + 1) / pluckRelease);
    if (++pluckPosition >= pluckAttack + pluckRelease)
        pluckPosition = -1;

    const float level = static_cast<float> (v * static_cast<double> (pluckStrength));
    pluckPeak = std::max (pluckPeak, level);
    return level;
}

// One sample of the scrape, before the noise scale: grains plus the noise bed, whose loudness
// follows the pick's speed.
float ExcitationState::nextScrapeSample (const ScrapeMotion& scrape, int sample) noexcept
{
    const double u = scrape.speed;
    const std::int32_t turn = turnAt (scrape.start + sample * scrape.step, scrape.turnsTwisted);
    // A change in either direction counts, and one sample starts at most one grain however many
    // turns it spans. The new grain already sounds in the sum below.
    if (turn != scrapeTurnIndex)
    {
        scrapeTurnIndex = turn;
        startGrain (u);
    }

    float grainSum = 0.0f;
    for (auto& grain : grains)
    {
        if (grain.position < 0)
            continue;
        // If the window was shortened while this grain ran, its position reads the zeros beyond
        // the new end, and the next test retires it.
        grainSum += grainWindow[std::min (grain.position, windowSize - 1)] * grain.gain;
        if (++grain.position > 2 * grainHalfLength)
            grain.position = -1;
    }

    const float w = scrapeNoiseGenerator.nextBipolar();
    const float c = scrapeNoiseCoefficient;
    scrapeNoise = w * (1.0f - c) + c * scrapeNoise;

    pluckPeak = std::max (pluckPeak, static_cast<float> (std::min (u / 3.0, 1.0)));
    return static_cast<float> ((std::min (u, 3.0) * static_cast<double> (scrapeNoise) * 0.02
                                + static_cast<double> (grainSum)) * 0.083);
}

// A click as the pick crosses a turn: the first idle slot, or slot 0 when all four sound.
void ExcitationState::startGrain (double speed) noexcept
{
    Grain* slot = &grains[0];
    for (auto& grain : grains)
    {
        if (grain.position < 0)
        {
            slot = &grain;
            break;
        }
    }
    // This draw comes from the noise bed's generator, so each click also shifts the bed's sequence
    // by one value.
    const double w = static_cast<double> (scrapeNoiseGenerator.nextBipolar());
    slot->position = 0;
    slot->gain = static_cast<float> (std::sqrt (speed) * static_cast<double> (grainGain) * (1.0 + 0.15 * w));
}

// The kick's raised cosine, before its scale: (1 - cos) times the strength, peaking at the middle.
float ExcitationState::nextKickSample() noexcept
{
    if (kickPosition < 0)
        return 0.0f;

    const double c = std::cos (2.0 * M_PI * kickPosition / kickLength);
    const double strength = static_cast<double> (kickStrength);
    // The meter takes half of the returned value, so it peaks at the strength itself while the
    // output reaches twice that.
    kickPeak = std::max (kickPeak, static_cast<float> (strength * (0.5 - 0.5 * c)));
    if (++kickPosition >= kickLength)
        kickPosition = -1;
    return static_cast<float> ((1.0 - c) * strength);
}

} // namespace tidewinder
