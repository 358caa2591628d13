/*
 * Exercises the band mode of ModelRequest: crossover settings become frequencies, frequencies
 * become weights per band, and springs are assigned bands and names. Requests come from one
 * builder, and the crossovers are read back through a three-slot array cut to the returned count.
 * Frequencies are compared within 0.05 Hz because the expectations are rounded to one decimal,
 * while weights must hold to 1e-12.
 */
#include "engine/bands.h"
#include "engine/model_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tidewinder
{
namespace
{

// A first crossover of 0 counts as unset and asks for the default split, so tests that only need
// some valid bands pass `x0` as 0.0.
ModelRequest bandsRequest (int springs, double x0, double x1 = 0.0, double x2 = 0.0)
{
    ModelRequest r;
    r.bands = true;
    r.springs = springs;
    r.xover[0] = x0;
    r.xover[1] = x1;
    r.xover[2] = x2;
    return r;
}

// The vector is cut to the returned count, so a slot that was left at zero cannot pass for a
// crossover.
std::vector<double> crossoversOf (const ModelRequest& r)
{
    double x[3] = {};
    const int count = r.crossovers (x);
    return std::vector<double> (x, x + count);
}

void expectCrossovers (const ModelRequest& r, const std::vector<double>& expected)
{
    const std::vector<double> actual = crossoversOf (r);
    // Stops before the loop would index past the shorter vector. It leaves only this helper, so
    // the calling test goes on with its next request.
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (actual[i], expected[i], 0.05) << "crossover " << i;
}

TEST (Crossovers, DefaultSplitAroundTheCentre)
{
    ModelRequest r = bandsRequest (4, 0.0);
    // Three crossovers sit at a third of the centre, at the centre and at three times it: 1200 Hz
    // gives 400, 1200 and 3600. Two sit at half and double, 600 and 2400, and a single one is the
    // centre itself.
    expectCrossovers (r, { 400.0, 1200.0, 3600.0 });
    r.springs = 3;
    expectCrossovers (r, { 600.0, 2400.0 });
    r.springs = 2;
    r.crossoverCentre = 2000.0;
    expectCrossovers (r, { 2000.0 });
    r.springs = 1;
    expectCrossovers (r, {});

    // NaN in the first slot counts as unset too, so the split follows the centre: 1500 / 3, 1500
    // and 1500 x 3.
    r.springs = 4;
    r.xover[0] = std::numeric_limits<double>::quiet_NaN();
    r.crossoverCentre = 1500.0;
    expectCrossovers (r, { 500.0, 1500.0, 4500.0 });

    double x[3];
    // A negative centre falls back to 1200 Hz, whose half is 600. Nine springs are treated as
    // four, which gives three crossovers with the last at 3 x 900 = 2700.
    EXPECT_EQ (defaultCrossovers (3, -1.0, x), 2);
    EXPECT_EQ (x[0], 600.0);
    EXPECT_EQ (defaultCrossovers (9, 900.0, x), 3);
    EXPECT_EQ (x[2], 2700.0);
}

TEST (Crossovers, SetCrossoversKeepTwoThirdsOfAnOctaveApartWithinTheirLimits)
{
    // The first value is raised to 300 Hz, then each next one to 2^(2/3) = 1.5874 times its
    // neighbour: 300 x 1.5874 = 476.2, and 476.2 x 1.5874 = 756.0.
    expectCrossovers (bandsRequest (4, 100.0, 100.0, 100.0), { 300.0, 476.2, 756.0 });
    // The first never above 1600 Hz, the last never above 9600 Hz.
    expectCrossovers (bandsRequest (3, 5000.0, 12000.0), { 1600.0, 9600.0 });
    // With two springs the one crossover is both first and last, and the lower limit of the first
    // applies.
    expectCrossovers (bandsRequest (2, 3000.0), { 1600.0 });
    // A second crossover below two thirds of an octave over the first is raised to it.
    expectCrossovers (bandsRequest (3, 1000.0, 1100.0), { 1000.0, 1587.4 });
    // Non-finite or non-positive values after the first take the defaults.
    const double inf = std::numeric_limits<double>::infinity();
    // The later slots fall back to 2400 and 6000 Hz one by one. These are not the split around the
    // centre, which would put the last at 3600.
    expectCrossovers (bandsRequest (4, 500.0, inf, -3.0), { 500.0, 2400.0, 6000.0 });
    // One spring has no crossover even when some are set.
    expectCrossovers (bandsRequest (1, 500.0), {});
}

// Crossovers stay at least two thirds of an octave apart and each blend reaches a third of an
// octave to either side, so no more than two bands share a frequency.
TEST (BandWeight, AdjacentBandsShareEachCrossoverAndAddUpToOne)
{
    for (int springs : { 2, 3, 4 })
    {
        const ModelRequest r = bandsRequest (springs, 0.0);
        const std::vector<double> x = crossoversOf (r);

        // Steps of 7 % are about a tenth of an octave, so several points land inside each blend
        // and not just on the flat parts.
        for (double f = 20.0; f < 20000.0; f *= 1.07)
        {
            double sum = 0.0;
            for (int band = 0; band < springs; ++band)
            {
                const double w = r.bandWeight (band, f);
                EXPECT_GE (w, 0.0);
                EXPECT_LE (w, 1.0);
                sum += w;
            }
            EXPECT_NEAR (sum, 1.0, 1e-12) << springs << " springs at " << f;
        }

        for (size_t i = 0; i < x.size(); ++i)
        {
            // Crossover i lies between band i and band i + 1, counted from the lowest band.
            const int below = static_cast<int> (i), above = below + 1;
            EXPECT_NEAR (r.bandWeight (below, x[i]), 0.5, 1e-12);
            EXPECT_NEAR (r.bandWeight (above, x[i]), 0.5, 1e-12);
            // A third of an octave away the neighbour has nothing.
            EXPECT_NEAR (r.bandWeight (above, x[i] * std::exp2 (-1.0 / 3.0)), 0.0, 1e-12);
            EXPECT_NEAR (r.bandWeight (below, x[i] * std::exp2 (1.0 / 3.0)), 0.0, 1e-12);
        }

        // Zero and negative frequencies belong wholly to the lowest band, so the top band gets
        // exactly nothing.
        EXPECT_EQ (r.bandWeight (0, 0.0), 1.0);
        EXPECT_EQ (r.bandWeight (springs - 1, -5.0), 0.0);
    }

    EXPECT_EQ (bandsRequest (1, 0.0).bandWeight (0, 1000.0), 1.0);
}

TEST (Bands, SpringsPlayTheirBandsAndCarryTheirNames)
{
    // The row is the spring count less one and the column is the spring; the unused places of the
    // shorter rows are not read. With four springs, spring 0 plays band 2, the third from the
    // bottom.
    const int expectedBands[4][4] = { { 0 }, { 1, 0 }, { 1, 0, 2 }, { 2, 0, 3, 1 } };
    for (int count = 1; count <= 4; ++count)
        for (int spring = 0; spring < count; ++spring)
            EXPECT_EQ (bandOfSpring (count, spring), expectedBands[count - 1][spring]) << count << "/" << spring;
    // Counts above four act as four and springs above 3 act as spring 3, so (9, 2) reads as (4, 2)
    // and (4, 11) as (4, 3).
    EXPECT_EQ (bandOfSpring (9, 2), 3);
    EXPECT_EQ (bandOfSpring (4, 11), 1);

    struct Case
    {
        bool bands;
        int count, spring;
        const char* name;
    };
    // With bands on, the name follows the band the spring plays; with bands off it follows the
    // spring number alone. There the number is limited to 0..3 and not to the count, which is why
    // spring 9 of one is still "mid".
    const Case cases[] = {
        { true, 4, 0, "mid" },  { false, 4, 3, "mid" },    { true, 1, 0, "base" },  { false, 3, 1, "warm" },
        { false, 2, 2, "bright" }, { true, 2, 0, "high" }, { true, 3, 2, "top" },   { true, 4, 3, "low-mid" },
        { true, 6, 1, "low" },  { false, 1, 9, "mid" },    { false, 1, -3, "base" },
    };
    for (const Case& c : cases)
        EXPECT_EQ (std::string (springRoleName (c.bands, c.count, c.spring)), c.name)
            << c.bands << " " << c.count << " " << c.spring;
}

} // namespace
} // namespace tidewinder
