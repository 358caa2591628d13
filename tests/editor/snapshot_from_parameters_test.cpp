/*
 * Checks the snapshot made from a processor's parameters alone, with no audio block processed.
 * Each test sets raw parameter values by id, takes one picture and compares its fields with the
 * engine's own geometry functions or with worked numbers. The fixture gives each test a fresh
 * processor, so a parameter that a test leaves alone stands at its default.
 */
#include "editor/snapshot_from_parameters.h"
#include "engine/helix_dispersion.h"
#include "engine/model_request.h"
#include "engine/spring_geometry.h"
#include "processor/tidewinder_processor.h"
#include "tests/processor/processor_fixture.h"

#include <gtest/gtest.h>

namespace tidewinder
{
namespace
{

struct SnapshotFromParameters : ::testing::Test
{
    void set (const char* id, float raw) { testing::setRawValue (processor, id, raw); }
    DisplaySnapshot picture() { return snapshotFromParameters (processor.parameters); }

    TidewinderProcessor processor;
};

// The geometry the engine would build for the parameters, with nothing moving.
TEST_F (SnapshotFromParameters, DrawsTheEnginesGeometryOfEverySpringWithStillCoilsAndEmptyMeters)
{
    set ("length", 24.0f);
    set ("material2", 3.0f);
    set ("twist", 5.0f);
    set ("tension", -2.0f);
    const auto s = picture();

    // The parameters hold floats: the build as the engine would read it from them.
    ModelRequest request;
    // Wire gauge and coil radius are not set above, so these two figures have to match the
    // defaults of their parameters.
    request.wireGauge = 0.4f;
    request.coilRadius = 2.5f;
    request.length = 24.0f;
    // Parameter ids count springs from 1 and arrays from 0: "material2" is material[1].
    request.material[1] = 3;
    ASSERT_EQ (s.springCount, 3);
    for (int i = 0; i < 3; ++i)
    {
        const auto g = springGeometry (request, i);
        EXPECT_DOUBLE_EQ (s.length[i], g.length) << i;
        EXPECT_DOUBLE_EQ (s.wireRadius[i], g.wireRadius) << i;
        EXPECT_DOUBLE_EQ (s.pitch[i], g.pitch) << i;
        EXPECT_DOUBLE_EQ (s.youngsModulus[i], g.youngsModulus) << i;
        EXPECT_FLOAT_EQ (s.transitionFreq[i], (float) HelixDispersion::fromGeometry (g).approxTransitionFrequency()) << i;
    }
    EXPECT_EQ (s.material[1], 3);
    // Three springs are in use, so slot 3 stays zero.
    EXPECT_EQ (s.wireRadius[3], 0.0);
    // Twist, tension and pick position come out as fractions: 5 becomes 0.05 and -2 becomes -0.02.
    EXPECT_FLOAT_EQ (s.twist, 0.05f);
    EXPECT_FLOAT_EQ (s.tension, -0.02f);
    EXPECT_FLOAT_EQ (s.pickPos, 0.3f);

    EXPECT_EQ (s.serial, 0);
    EXPECT_EQ (s.modeCount[0], 0);
    EXPECT_EQ (s.shownModes[0], 0);
    EXPECT_EQ (s.springRms[0], 0.0f);
    EXPECT_EQ (s.pluckPeak, 0.0f);
}

TEST_F (SnapshotFromParameters, BandEdgesFollowTheBandOrderOfTheSprings)
{
    set ("mode", 1.0f);
    set ("springs", 3.0f); // four springs
    set ("xover1", 600.0f);
    set ("xover2", 2400.0f);
    set ("xover3", 6000.0f);
    const auto s = picture();

    ASSERT_TRUE (s.bandsMode);
    // Springs 0 to 3 play bands 2, 0, 3 and 1, so spring 0 runs from 2400 to 6000. A 0.0 marks an
    // open end: no lower edge for the lowest band, no upper edge for the highest.
    const double low[] = { 2400.0, 0.0, 6000.0, 600.0 }, high[] = { 6000.0, 600.0, 0.0, 2400.0 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR (s.bandLow[i], low[i], 0.01) << i; // the parameters hold floats
        EXPECT_NEAR (s.bandHigh[i], high[i], 0.01) << i;
    }
}

TEST_F (SnapshotFromParameters, OneSpringInBandsModeHasNoBands)
{
    set ("mode", 1.0f);
    set ("springs", 0.0f);
    const auto s = picture();

    EXPECT_EQ (s.springCount, 1);
    EXPECT_FALSE (s.bandsMode);
    EXPECT_EQ (s.bandLow[0], 0.0);
    EXPECT_EQ (s.bandHigh[0], 0.0);
}

TEST_F (SnapshotFromParameters, TheWaterStandsStillAtItsFillLevelAndThePickStaysOnTheSpring)
{
    set ("water", 100.0f);
    set ("pickPos", 98.0f);
    const auto s = picture();

    EXPECT_FLOAT_EQ (s.waterLevel, 1.0f);
    for (const auto depth : s.immersion)
        EXPECT_FLOAT_EQ (depth, 1.0f);
    EXPECT_EQ (s.sloshA, 0.0f);
    EXPECT_FLOAT_EQ (s.pickPos, 0.98f);
}

} // namespace
} // namespace tidewinder
