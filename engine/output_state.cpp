/*
 * Computes target gains from the controls and applies them, smoothed, to four-sample frames of
 * spring signal, giving the stereo wet output. The free functions are stateless; OutputState holds
 * the gliding gains, the filters and the limiter. prepare comes first, since restart designs its
 * filters from the sample rate stored there and from the tone already set. In a frame the glides
 * step the gains, render uses them, and advanceTone counts samples toward the next redesign of the
 * tone filter.
 */
#include "engine/output_state.h"

#include "engine/bands.h"
#include "engine/param_guards.h"

#include <algorithm>
#include <cmath>

namespace tidewinder
{

namespace
{
    // Pan positions (-1 left .. +1 right) by spring count, spring 0 first.
    constexpr float panTable[4][4] = {
        { 0.0f, 0.0f, 0.0f, 0.0f },
        { -0.3f, 0.3f, 0.0f, 0.0f },
        { 0.0f, -0.6f, 0.6f, 0.0f },
        { -0.15f, -0.6f, 0.6f, 0.15f },
    };

    constexpr float runawayBound = 10000.0f;

    // The low-pass sections of a fourth-order Butterworth filter, as factors on sin w.
    constexpr double toneDampingFirst = 0.9238795193355246;
    constexpr double toneDampingSecond = 0.3826834512078381;
} // namespace

void springPanGains (int springCount, int spring, float& left, float& right, bool bands) noexcept
{
    // Clamping both arguments keeps the table lookup in range: a count of 0 reads the one-spring
    // row.
    const int count = std::clamp (springCount, 1, 4);
    const int index = std::clamp (spring, 0, 3);
    double p = static_cast<double> (panTable[count - 1][index]);
    if (bands)
        p = bandOfSpring (count, index) == 0 ? 0.0 : 0.3 * p;
    // Equal-power law: the squares of the two gains add up to 2. With p = -0.6 the angle is 0.314,
    // so left is 1.345 and right 0.437.
    const double angle = M_PI / 4.0 * (1.0 + p);
    left = static_cast<float> (std::sqrt (2.0) * std::cos (angle));
    right = static_cast<float> (std::sqrt (2.0) * std::sin (angle));
}

float springGainFor (const EngineParams& params, int spring) noexcept
{
    if (! guard::springSounds (params, spring))
        return 0.0f;
    const float level = params.level[spring];
    // NaN has to be caught before the comparisons: it would fail the -60 dB test, pass through
    // std::min and end up in the output gain.
    if (std::isnan (level))
        return 1.0f;
    if (level <= -60.0f)
        return 0.0f;
    // -6 dB gives 0.501; 12 dB is held at 6 dB and gives 1.995.
    return static_cast<float> (std::pow (10.0, static_cast<double> (std::min (level, 6.0f)) / 20.0));
}

float audibleFractionFor (const EngineParams& params, int springCount) noexcept
{
    const int count = std::clamp (springCount, 1, 4);
    int sounding = 0;
    for (int spring = 0; spring < count; ++spring)
        sounding += guard::springSounds (params, spring) ? 1 : 0;
    // One spring soloed out of four gives 0.25. Soloing a spring beyond the running count gives 0,
    // because it silences the others without being counted itself.
    return sounding == count ? 1.0f : static_cast<float> (sounding) / static_cast<float> (count);
}

float hissGainFor (double percent) noexcept
{
    // Zero percent needs an exact 0: the curve alone would leave about 4.4e-6 and render would
    // keep the hiss running. 100 percent gives about 0.0035.
    return percent == 0.0 ? 0.0f : static_cast<float> (0.6937 * std::pow (10.0, 0.029 * percent - 5.2));
}

float splashGainFor (double percent) noexcept
{
    // Here too the curve does not reach zero by itself: it would leave 0.027 at 0 percent. 50
    // percent gives 0.107.
    return percent == 0.0 ? 0.0f : static_cast<float> (0.479 * std::pow (10.0, 0.012 * percent - 1.25));
}

namespace
{
    bool withinRunawayBound (const float springs[4][4]) noexcept
    {
        bool safe = true;
        for (int s = 0; s < 4; ++s)
            for (int j = 0; j < 4; ++j)
                safe = safe && std::fabs (springs[s][j]) <= runawayBound; // false for NaN too
        return safe;
    }
} // namespace

void OutputState::prepare (double fs) noexcept
{
    sampleRate = fs;
    // Applied once per four-sample frame, this is a time constant of 5 ms; at 48 kHz the factor is
    // exp(-1/60), about 0.983.
    springGainCoefficient = std::exp (-800.0 / fs);
    // Applied per sample, so the limiter lets go with a time constant of 150 ms.
    limiterRelease = static_cast<float> (std::exp (-6.666666666666667 / fs));
    // Applied once per 32 samples, which makes a time constant of 30 ms.
    toneCoefficient = std::exp (-1066.6666666666667 / fs);
    // Noise of fixed variance spreads over a wider band at a higher rate. The root keeps its
    // density in the audible band the same: 1.414 at 96 kHz.
    hissScale = static_cast<float> (std::sqrt (fs / 48000.0));
}

void OutputState::restart() noexcept
{
    const double fs = sampleRate;
    const BiquadCoefficients highPassDesign = butterworthHighPass (80.0, fs);
    const BiquadCoefficients hissHighPassDesign = butterworthHighPass (150.0, fs);
    // The corner has to stay below Nyquist: at 44.1 kHz it is 19845 Hz, at 48 kHz the full 20 kHz.
    const BiquadCoefficients topLowPass = butterworthLowPass (std::min (0.45 * fs, 20000.0), fs);
    for (int channel = 0; channel < 2; ++channel)
    {
        highPass[channel].design (highPassDesign);
        hissHighPass[channel].design (hissHighPassDesign);
        hissLowPass[channel].design (topLowPass);
        hissNoise[channel] = Xorshift32 { hissSeeds[channel] };
    }
    splashHighPass.design (butterworthHighPass (std::min (0.4 * fs, 8000.0), fs));
    splashLowPass.design (topLowPass);
    setToneCutoff (tone);
    clearFilters();
}

// The gains, the hiss generators and the sums of squares keep their values, so after a runaway the
// mix carries on at the same levels.
void OutputState::clearFilters() noexcept
{
    for (int channel = 0; channel < 2; ++channel)
        for (auto* filter : { &highPass[channel], &toneFirst[channel], &toneSecond[channel],
                              &hissHighPass[channel], &hissLowPass[channel] })
            filter->clear();
    splashHighPass.clear();
    splashLowPass.clear();
    limiterEnvelope = 0.0f;
}

void OutputState::setToneCutoff (double kHz) noexcept
{
    const double fs = sampleRate;
    const double top = 0.45 * fs;
    // The 500 Hz floor comes before the cap: below 1111 Hz the cap wins and the corner stays below Nyquist.
    const double fc = std::isnan (kHz) ? top : std::min (std::max (kHz * 1000.0, 500.0), top);
    // The two sections share one corner and differ in damping; in series they form the
    // fourth-order response. Both channels get equal coefficients.
    const BiquadCoefficients first = lowPassSection (fc, fs, toneDampingFirst);
    const BiquadCoefficients second = lowPassSection (fc, fs, toneDampingSecond);
    for (int channel = 0; channel < 2; ++channel)
    {
        toneFirst[channel].design (first);
        toneSecond[channel].design (second);
    }
}

void OutputState::glideHiss (float target) noexcept
{
    hissGain += (target - hissGain) * 0.03f;
    // Landing exactly matters for a target of 0: render can then skip the hiss, which a mere
    // approach would put off.
    if (std::fabs (hissGain - target) < 1.0e-9f)
        hissGain = target;
}

void OutputState::glideSplash (float target) noexcept
{
    splashGain += (target - splashGain) * 0.03f;
    if (std::fabs (splashGain - target) < 1.0e-7f)
        splashGain = target;
}

namespace
{
    // One-pole glide that lands on its target once a step would move it by less than 1e-5.
    float glideOnePole (float value, float target, double coefficient) noexcept
    {
        // From 0 toward 1 at 48 kHz the first step reaches 0.0165. The last jump there is at most
        // about 0.0006.
        const double next = static_cast<double> (target) + static_cast<double> (value - target) * coefficient;
        return std::fabs (next - static_cast<double> (value)) < 1.0e-5 ? target : static_cast<float> (next);
    }
} // namespace

void OutputState::glideSpringGain (int spring, float target) noexcept
{
    springGain[spring] = glideOnePole (springGain[spring], target, springGainCoefficient);
}

void OutputState::glideAudibleFraction (float target) noexcept
{
    // Sharing the springs' coefficient makes the splash follow a mute or solo at the same pace as
    // the spring gains.
    audibleFraction = glideOnePole (audibleFraction, target, springGainCoefficient);
}

void OutputState::glidePan (int spring, float left, float right) noexcept
{
    panLeft[spring] += (left - panLeft[spring]) * 0.05f;
    panRight[spring] += (right - panRight[spring]) * 0.05f;
}

bool OutputState::render (float springs[4][4], const float input[4], float left[4], float right[4]) noexcept
{
    const bool safe = withinRunawayBound (springs);
    if (! safe)
    {
        // The recursive filters could carry a bad value onward for good, so their states go too.
        // Zeroing the samples before the loop keeps the sums of squares finite.
        clearFilters();
        for (int s = 0; s < 4; ++s)
            std::fill (springs[s], springs[s] + 4, 0.0f);
    }

    const float hissLevel = 1.7320508f * hissGain * hissScale; // sqrt 3: unit-variance noise
    for (int j = 0; j < 4; ++j)
    {
        float l = 0.0f, r = 0.0f;
        for (int s = 0; s < 4; ++s)
        {
            const float x = springs[s][j];
            // Measured before gain and pan, so a muted spring that still moves adds to its sum.
            sumOfSquares[s] += static_cast<double> (x) * static_cast<double> (x);
            l += springGain[s] * panLeft[s] * x;
            r += springGain[s] * panRight[s] * x;
        }
        l = toneSecond[0].process (toneFirst[0].process (highPass[0].process (l)));
        r = toneSecond[1].process (toneFirst[1].process (highPass[1].process (r)));

        // With the gain at 0 the filters keep following the input until their states read zero;
        // after that the block costs nothing.
        if (splashGain > 0.0f || splashHighPass.s1 != 0.0f || splashLowPass.s1 != 0.0f)
        {
            const float splash = splashGain * audibleFraction * splashLowPass.process (splashHighPass.process (input[j]));
            l += splash;
            r += splash;
        }

        // One envelope serves both channels, so limiting does not shift the stereo image. A peak
        // of 2 sets the gain to 0.5, and quieter samples after it stay reduced while the envelope
        // decays.
        const float peak = std::max (std::fabs (l), std::fabs (r));
        // The envelope decays, but never below this sample's peak, so the output stays within +-1.
        limiterEnvelope = std::max (limiterEnvelope * limiterRelease, peak);
        const float gain = limiterEnvelope > 1.0f ? 1.0f / limiterEnvelope : 1.0f;
        left[j] = l * gain;
        right[j] = r * gain;

        // The hiss joins after the limiter, so it neither drives the envelope nor is ducked by
        // loud springs.
        if (hissGain > 0.0f || hissLowPass[0].s1 != 0.0f || hissLowPass[1].s1 != 0.0f)
        {
            float* out[2] = { left, right };
            for (int channel = 0; channel < 2; ++channel)
            {
                const float w = hissNoise[channel].nextBipolar() * hissLevel;
                out[channel][j] += hissLowPass[channel].process (hissHighPass[channel].process (w));
            }
        }
    }
    return safe;
}

void OutputState::advanceTone (double target) noexcept
{
    // A frame is four samples, so eight calls make one step. The countdown starts at 0, which lets
    // the first call step at once.
    toneCountdown -= 4;
    if (toneCountdown > 0)
        return;
    toneCountdown = 32;
    // Exact equality ends the redesigns; the landing within 0.0001 kHz below makes sure it is
    // reached.
    if (tone == target)
        return;
    const double next = target + (tone - target) * toneCoefficient;
    tone = std::fabs (next - target) < 1.0e-4 ? target : next;
    setToneCutoff (tone);
}

} // namespace tidewinder
