#include "engine/spring_engine.h"

#include "engine/helix_dispersion.h"
#include "engine/model_request.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace tidewinder
{
namespace
{

constexpr double fs = 48000.0;
constexpr int hop = 24; // envelope resolution: 0.5 ms

// The wet impulse response of one default spring: no hiss, no splash, the tone filter wide open,
// the impulse small enough to leave the limiter alone.
std::vector<float> singleSpringImpulseResponse (int samples)
{
    EngineParams params;
    params.springs = 1;
    params.mix = 100.0f;
    params.hiss = 0.0f;
    params.splash = 0.0f;
    params.tone = 20.0f;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (fs, 512, params);

    std::vector<float> input (static_cast<size_t> (samples), 0.0f), output (input.size());
    input[0] = 0.05f;
    engine.process (input.data(), nullptr, output.data(), nullptr, samples);
    return output;
}

HelixDispersion defaultSpring()
{
    ModelRequest request;
    request.springs = 1;
    return HelixDispersion::fromGeometry (springGeometry (request, 0));
}

// Power of the signal in a band around f0, one value per hop: mixed down to 0 Hz and smoothed by four
// one-pole low-passes at the band's half width. Every band is delayed alike by the smoothing.
std::vector<double> bandEnvelope (const std::vector<float>& x, double f0, double halfWidth)
{
    const double c = std::exp (-2.0 * M_PI * halfWidth / fs);
    std::complex<double> stage[4] {};
    std::vector<double> envelope;
    for (size_t n = 0; n < x.size(); ++n)
    {
        std::complex<double> v = static_cast<double> (x[n]) * std::polar (1.0, -2.0 * M_PI * f0 * static_cast<double> (n) / fs);
        for (auto& s : stage)
            v = s = v * (1.0 - c) + s * c;
        if (n % hop == 0)
            envelope.push_back (std::norm (v));
    }
    return envelope;
}

double seconds (size_t envelopeIndex) { return static_cast<double> (envelopeIndex * hop) / fs; }

// The lag (s) of the strongest repetition of the envelope between minLag and maxLag.
double repetitionPeriod (const std::vector<double>& envelope, double minLag, double maxLag)
{
    double mean = 0.0;
    for (const double e : envelope)
        mean += e;
    mean /= static_cast<double> (envelope.size());

    size_t best = 0;
    double bestScore = -1.0e300;
    for (size_t lag = static_cast<size_t> (minLag * fs / hop); lag <= static_cast<size_t> (maxLag * fs / hop); ++lag)
    {
        double score = 0.0;
        for (size_t i = 0; i + lag < envelope.size(); ++i)
            score += (envelope[i] - mean) * (envelope[i + lag] - mean);
        if (score > bestScore)
        {
            bestScore = score;
            best = lag;
        }
    }
    return seconds (best);
}

// Time (s) of the envelope's first maximum: the first arrival of the band at the pickup.
double firstArrival (const std::vector<double>& envelope, double within)
{
    const size_t end = std::min (envelope.size(), static_cast<size_t> (within * fs / hop));
    return seconds (static_cast<size_t> (std::max_element (envelope.begin(), envelope.begin() + static_cast<std::ptrdiff_t> (end)) - envelope.begin()));
}

TEST (SpringSound, EchoesNear1kHzRepeatEveryTwiceTheGroupDelay)
{
    const std::vector<float> response = singleSpringImpulseResponse (48000);
    const double expected = 2.0 * defaultSpring().groupDelay (1000.0, 0);
    ASSERT_GT (expected, 0.0);

    const double period = repetitionPeriod (bandEnvelope (response, 1000.0, 100.0), 0.01, 0.2);
    EXPECT_NEAR (period, expected, 0.1 * expected);
}

TEST (SpringSound, HigherBandsBelowTheTransitionArriveLater)
{
    const HelixDispersion spring = defaultSpring();
    const std::vector<float> response = singleSpringImpulseResponse (24000);

    const double bands[] = { 1000.0, 2500.0, 3000.0, 3500.0 };
    ASSERT_LT (bands[3], spring.transitionFrequency());
    double previous = 0.0;
    for (const double f : bands)
    {
        SCOPED_TRACE (f);
        const double arrival = firstArrival (bandEnvelope (response, f, 400.0), 0.1);
        EXPECT_GT (arrival, previous);
        previous = arrival;
    }

    // The drip spans what the dispersion says: the top band lags the 1 kHz band by at least half
    // of the difference of their group delays.
    const double lowest = firstArrival (bandEnvelope (response, bands[0], 400.0), 0.1);
    const double spread = spring.groupDelay (bands[3], 0) - spring.groupDelay (bands[0], 0);
    EXPECT_GT (previous - lowest, 0.5 * spread);
}

} // namespace
} // namespace tidewinder
