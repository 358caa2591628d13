#include "engine/bands.h"

#include "engine/model_request.h"

#include <algorithm>
#include <cmath>

namespace tidewinder
{

namespace
{
    // Band of spring 0..3 for a spring count of 1..4; entries past the count are never asked for.
    constexpr int bandTable[4][4] = {
        { 0, 0, 0, 0 },
        { 1, 0, 0, 0 },
        { 1, 0, 2, 0 },
        { 2, 0, 3, 1 },
    };

    constexpr const char* bandNames[4][4] = {
        { "base", "", "", "" }, // one spring never plays in Bands mode
        { "low", "high", "", "" },
        { "low", "mid", "top", "" },
        { "low", "low-mid", "mid", "top" },
    };

    constexpr const char* roleNames[4] = { "base", "warm", "bright", "mid" };

    // Smooth step from 0 to 1 over a third of an octave on either side of the crossover.
    double risingEdge (double f, double crossover)
    {
        if (! (f > 0.0))
            return 0.0;

        const double b = std::log2 (f / crossover) * 3.0;
        if (b <= -1.0)
            return 0.0;
        if (b >= 1.0)
            return 1.0;
        return 0.5 + 0.5 * std::sin (b * M_PI / 2.0);
    }
}

int defaultCrossovers (int springs, double centre, double (&result)[3])
{
    const double c = centre > 0.0 ? centre : 1200.0;

    switch (std::clamp (springs, 1, 4))
    {
        case 2:
            result[0] = c;
            return 1;
        case 3:
            result[0] = c / 2.0;
            result[1] = 2.0 * c;
            return 2;
        case 4:
            result[0] = c / 3.0;
            result[1] = c;
            result[2] = 3.0 * c;
            return 3;
        default:
            return 0;
    }
}

int ModelRequest::crossovers (double (&result)[3]) const
{
    const int n = std::clamp (springs, 1, 4);

    if (! (xover[0] > 0.0))
        return defaultCrossovers (n, crossoverCentre, result);

    // Each crossover at least two thirds of an octave above the previous, and low enough to leave the
    // bands above it room below 9600 Hz.
    const double twoThirdsOctave = std::exp2 (2.0 / 3.0);
    const int count = n - 1;

    for (int i = 0; i < count; ++i)
    {
        const double requested = std::isfinite (xover[i]) && xover[i] > 0.0 ? xover[i] : kDefaultCrossovers[i];
        const double lower = i == 0 ? 300.0 : result[i - 1] * twoThirdsOctave;
        double upper = 9600.0 / std::exp2 (2.0 * (n - 2 - i) / 3.0);
        if (i == 0)
            upper = std::min (upper, 1600.0);

        result[i] = std::max (std::min (requested, upper), lower);
    }

    return count;
}

double ModelRequest::bandWeight (int band, double f) const
{
    double x[3];
    const int count = crossovers (x);
    if (count == 0)
        return 1.0;

    const int b = std::clamp (band, 0, count);
    const double rising = b > 0 ? risingEdge (f, x[b - 1]) : 1.0;
    const double falling = b < count ? 1.0 - risingEdge (f, x[b]) : 1.0;
    return rising * falling;
}

int bandOfSpring (int springCount, int spring)
{
    return bandTable[std::clamp (springCount, 1, 4) - 1][std::clamp (spring, 0, 3)];
}

const char* springRoleName (bool bands, int springCount, int spring)
{
    if (bands && springCount > 1)
    {
        const int count = std::min (springCount, 4);
        return bandNames[count - 1][bandOfSpring (count, spring)];
    }

    return roleNames[std::clamp (spring, 0, 3)];
}

} // namespace tidewinder
