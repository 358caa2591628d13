/*
 * Checks the water through a whole SpringEngine: parameters go in by prepare or setParameters,
 * process runs the audio, and an inspector reads the WaterState inside. No input is passed, so the
 * level and the kick alone decide what the water does.
 */
#include "engine/spring_engine.h"

#include "engine_inspector.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tidewinder
{
namespace
{

TEST (EngineWater, FillCurveSetsTheLevelAtResetAndHoldsIt)
{
    // Half of the water range gives a level of about 0.217, not 0.5, while the full range gives 1.
    // NaN and negative values must end as an empty tank.
    struct Case { float water; double level; };
    for (const Case c : { Case { 50.0f, (std::sqrt (13.0) - 1.0) / 12.0 }, Case { 100.0f, 1.0 },
                          Case { std::numeric_limits<float>::quiet_NaN(), 0.0 }, Case { -20.0f, 0.0 } })
    {
        SCOPED_TRACE (c.water);
        EngineParams params;
        params.water = c.water;
        SpringEngine engine (test::inlineConfig());
        engine.prepare (48000.0, 512, params);
        const SpringEngineInspector inspect { engine };
        EXPECT_NEAR (inspect.water().level, c.level, 1e-6);

        std::vector<float> buffer (4800);
        engine.process (nullptr, nullptr, buffer.data(), nullptr, 4800);
        EXPECT_NEAR (inspect.water().level, c.level, 1e-6);
        for (const double depth : inspect.water().immersion)
            EXPECT_NEAR (depth, c.level, 1e-6);
    }
}

TEST (EngineWater, KickSloshesTheWaterAndTheSpringsSinkUnevenly)
{
    EngineParams params;
    params.water = 60.0f;
    params.slosh = 80.0f;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, params);
    // The kick is requested by raising the count after prepare has taken the old one.
    ++params.kickCount;
    engine.setParameters (params);

    std::vector<float> buffer (2400);
    engine.process (nullptr, nullptr, buffer.data(), nullptr, 2400);
    const WaterState& water = SpringEngineInspector { engine }.water();
    EXPECT_NE (water.sloshA, 0.0f);
    EXPECT_NE (water.sloshB, 0.0f);
    // The short wave moves springs 1 and 2 in opposite directions, so this pair shows the tilt.
    EXPECT_NE (water.immersion[1], water.immersion[2]);
}

} // namespace
} // namespace tidewinder
