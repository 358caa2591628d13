#include "engine/spring_engine.h"

#include "engine_inspector.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tidewinder
{
namespace
{

struct PlayedEngine : testing::Test
{
    SpringEngine engine { test::inlineConfig() };
    SpringEngineInspector inspect { engine };
    EngineParams params;
    std::vector<float> buffer = std::vector<float> (4096);

    void SetUp() override { engine.prepare (48000.0, 512, params); }

    void play (int samples)
    {
        engine.process (nullptr, nullptr, buffer.data(), nullptr, samples);
    }

    void apply() { engine.setParameters (params); }

    // The pluck peak of the newest snapshot published since the last look, 0 when there is none.
    float publishedPluckPeak()
    {
        DisplaySnapshot snapshot;
        return engine.getSnapshotMailbox().take (snapshot) ? snapshot.pluckPeak : 0.0f;
    }
};

TEST_F (PlayedEngine, PluckWhileScrapingLeavesThePickWhereTheScrapeHasIt)
{
    params.scrape = true;
    apply();
    play (64);
    ASSERT_TRUE (inspect.excitation().scraping);

    params.pickPos = 80.0f;
    ++params.pluckCount;
    apply();
    EXPECT_TRUE (inspect.excitation().pluckSounding());
    EXPECT_NEAR (inspect.pickPosition(), 0.3, 1e-9);

    // Without a scrape the pluck puts the pick at its place at once.
    params.scrape = false;
    apply();
    play (64);
    ++params.pluckCount;
    apply();
    EXPECT_EQ (inspect.pickPosition(), 0.8);
}

TEST_F (PlayedEngine, HardnessChangeNeverAltersASoundingPluck)
{
    ++params.pluckCount;
    apply();
    play (32);
    params.pickHard = 0.0f;
    apply();
    play (32);
    EXPECT_TRUE (inspect.excitation().pluckSounding());
    EXPECT_EQ (inspect.excitation().pluckAttack, 96);

    play (64); // the hard pluck lasts 98 samples
    EXPECT_FALSE (inspect.excitation().pluckSounding());
    EXPECT_EQ (inspect.excitation().pluckAttack, 288);
    EXPECT_EQ (inspect.excitation().pluckRelease, 144);
}

TEST_F (PlayedEngine, StrengthsAreGuardedAndReadOnlyWhenACounterChanges)
{
    struct Case { float gain, strength; };
    for (const Case c : { Case { 0.25f, 0.25f }, Case { std::numeric_limits<float>::quiet_NaN(), 1.0f },
                          Case { 3.0f, 1.0f }, Case { -1.0f, 0.0f } })
    {
        SCOPED_TRACE (c.gain);
        params.pluckGain = params.kickGain = c.gain;
        params.pluckCount += 2;
        ++params.kickCount;
        apply();
        EXPECT_EQ (inspect.excitation().pluckStrength, c.strength);
        EXPECT_EQ (inspect.excitation().kickStrength, c.strength);
        EXPECT_TRUE (inspect.excitation().kickFlag);
        play (4);
        EXPECT_FALSE (inspect.excitation().kickFlag); // the water has seen it
    }

    // The same block again starts nothing and does not read the gains.
    play (400);
    params.pluckGain = params.kickGain = 0.5f;
    apply();
    EXPECT_FALSE (inspect.excitation().pluckSounding());
    EXPECT_EQ (inspect.excitation().kickPosition, -1);
    EXPECT_EQ (inspect.excitation().kickStrength, 0.0f);
}

TEST_F (PlayedEngine, ScrapeIsHeardOnlyWhileThePickMoves)
{
    params.scrape = true;
    apply();
    play (2048);
    EXPECT_LT (publishedPluckPeak(), 1e-6f);

    // Sweeping the pick across the spring: the peak shows its speed.
    float peak = 0.0f;
    for (int block = 0; block < 8; ++block)
    {
        params.pickPos = 30.0f + 5.0f * static_cast<float> (block);
        apply();
        play (256);
        peak = std::max (peak, publishedPluckPeak());
    }
    EXPECT_GT (peak, 0.0f);
}

// While scraping, the bank's pick point glides every 16 samples from the pick's previous place to
// its new one, and each frame advances it by four samples of that glide.
TEST_F (PlayedEngine, TheScrapesGlideReachesTheBank)
{
    params.scrape = true;
    params.pickPos = 60.0f;
    apply();
    play (64); // the pick's place moves every 16 samples, from the frame after prepare on
    play (4);  // a new stretch of 16 samples and its first frame
    const double previous = inspect.previousPickPosition();
    const double step = (inspect.pickPosition() - previous) / 16.0;
    ASSERT_GT (step, 1.0e-4);

    const SpringBank& bank = inspect.bank();
    EXPECT_TRUE (bank.pickMoving);
    for (int n = 0; n < bank.states[0].modeCount; ++n)
    {
        ASSERT_NEAR (bank.stepSin[n], std::sin ((n + 1) * M_PI * step), 1.0e-6) << n;
        ASSERT_NEAR (bank.pickSin[n], std::sin ((n + 1) * M_PI * (previous + 4.0 * step)), 2.0e-6) << n;
    }
}

TEST_F (PlayedEngine, ResetEndsEveryEventAndTheScrape)
{
    params.scrape = true;
    ++params.pluckCount;
    ++params.kickCount;
    apply();
    play (20);
    engine.reset();
    EXPECT_FALSE (inspect.excitation().pluckSounding());
    EXPECT_EQ (inspect.excitation().kickPosition, -1);
    EXPECT_FALSE (inspect.excitation().scraping);
}

} // namespace
} // namespace tidewinder
