#pragma once

#include "engine/engine_params.h"
#include "engine/float_biquad.h"
#include "engine/xorshift.h"

#include <cstdint>

namespace tidewinder
{

// Pan gains of one spring for the running spring count (Tank mode spreads the springs across
// the stereo field, Bands mode keeps them near the centre). A centred spring has gain 1 on both
// channels.
void springPanGains (int springCount, int spring, float& left, float& right, bool bands) noexcept;

// Target gain of a spring: 0 when it does not sound (muted, or another spring soloed) or its
// level is -60 dB or less; unity for a NaN level; else its level, held at 6 dB at most.
float springGainFor (const EngineParams& params, int spring) noexcept;

// Share of the running springs (count clamped to 1..4) that sound.
float audibleFractionFor (const EngineParams& params, int springCount) noexcept;

// Target gains of the hiss and the splash for their controls in percent (0..100).
float hissGainFor (double percent) noexcept;
float splashGainFor (double percent) noexcept;

// Turns the four springs' samples of a frame into the two wet channels: spring gains and pans,
// an 80 Hz high-pass and the fourth-order tone low-pass, the splash (the input's highs thrown
// straight into the tank), a peak limiter that holds the wet signal within +-1, and the hiss on
// top. Keeps the springs' sums of squares for the meters.
struct OutputState
{
    double sampleRate = 48000.0;

    float springGain[4] { 1.0f, 1.0f, 1.0f, 1.0f };
    double springGainCoefficient = 0.0; // per frame
    float audibleFraction = 1.0f;       // share of the springs that sound
    float panLeft[4] {}, panRight[4] {};

    // Per channel: the fixed high-pass and the two tone sections.
    FloatBiquad highPass[2], toneFirst[2], toneSecond[2];
    FloatBiquad splashHighPass, splashLowPass;
    float splashGain = 0.0f;
    FloatBiquad hissHighPass[2], hissLowPass[2];
    float hissGain = 0.0f;
    float hissScale = 1.0f;
    Xorshift32 hissNoise[2] { { hissSeeds[0] }, { hissSeeds[1] } };

    float limiterEnvelope = 0.0f;
    float limiterRelease = 0.0f;        // per sample

    double sumOfSquares[4] {};

    double tone = 7.0;                  // kHz, smoothed
    double toneCoefficient = 0.0;       // per step of 32 samples
    std::int32_t toneCountdown = 0;

    static constexpr std::uint32_t hissSeeds[2] = { 0x9E3779B9u, 0x85EBCA6Bu };

    // The sample-rate constants.
    void prepare (double fs) noexcept;

    // Designs every filter for the sample rate and the present tone, clears their states and the
    // limiter, and replays the hiss from its seeds.
    void restart() noexcept;

    // Clears the states of every filter and the limiter, after the springs ran away.
    void clearFilters() noexcept;

    // Both channels' tone sections become a fourth-order Butterworth low-pass at that cut-off,
    // held within 500 Hz..0.45 fs, and at 0.45 fs where that is below 500 Hz (NaN gives 0.45 fs).
    void setToneCutoff (double kHz) noexcept;

    // One step of the per-frame glides toward their targets.
    void glideHiss (float target) noexcept;
    void glideSplash (float target) noexcept;
    void glideSpringGain (int spring, float target) noexcept;
    void glideAudibleFraction (float target) noexcept;
    void glidePan (int spring, float left, float right) noexcept;

    // Renders one frame of the springs' samples with the frame's input (for the splash) into the
    // wet channels. A frame with a sample that is not finite or beyond +-10000 plays silent
    // springs and clears every filter; the result is then false, and the caller silences the
    // springs' oscillators. The hiss goes on either way.
    bool render (float springs[4][4], const float input[4], float left[4], float right[4]) noexcept;

    // Counts the frame down and, every 32 samples, moves the tone toward its target (kHz) and
    // redesigns the tone filter.
    void advanceTone (double target) noexcept;
};

} // namespace tidewinder
