#include "engine/spring_engine.h"

#include "engine/output_state.h"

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

// Full-scale noise, huge values, NaN and infinities, with plucks and kicks on top.
std::vector<float> hostileInput (int samples)
{
    std::vector<float> input = test::noise (samples, 1.0f, 99u);
    const float specials[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f, 16.0f };
    for (size_t i = 0; i < input.size(); i += 97)
        input[i] = specials[(i / 97) % std::size (specials)];
    for (size_t i = input.size() / 2; i < input.size() / 2 + 2000; ++i)
        input[i] = (i / 40) % 2 == 0 ? 1.0e6f : -1.0e6f;
    return input;
}

TEST (EngineOutput, FullyWetOutputStaysWithinOneAndFiniteForAnyInput)
{
    EngineParams params;
    params.mix = 100.0f;
    params.hiss = 0.0f;
    params.splash = 100.0f;
    params.level[0] = params.level[1] = params.level[2] = 12.0f;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, params);

    const std::vector<float> input = hostileInput (48000);
    std::vector<float> left (512), right (512);
    for (size_t start = 0; start + 512 <= input.size(); start += 512)
    {
        if (start % 4096 == 0)
        {
            ++params.pluckCount;
            ++params.kickCount;
        }
        engine.setParameters (params);
        engine.process (input.data() + start, nullptr, left.data(), right.data(), 512);
        for (size_t i = 0; i < 512; ++i)
        {
            ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << start + i;
            ASSERT_LE (std::fabs (left[i]), 1.0f) << start + i;
            ASSERT_LE (std::fabs (right[i]), 1.0f) << start + i;
        }
    }
}

TEST (EngineOutput, HissSoundsWithoutInputAndStopsWhenTurnedOff)
{
    EngineParams params;
    params.mix = 100.0f;
    params.hiss = 100.0f;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, params);
    std::vector<float> left (4800), right (4800);
    engine.process (nullptr, nullptr, left.data(), right.data(), 4800);
    double energy = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
        energy += static_cast<double> (left[i]) * left[i];
    EXPECT_GT (energy, 0.0);
    EXPECT_NE (left, right); // each channel has its own noise

    params.hiss = 0.0f;
    engine.setParameters (params);
    for (int block = 0; block < 20; ++block)
        engine.process (nullptr, nullptr, left.data(), right.data(), 4800);
    EXPECT_EQ (SpringEngineInspector { engine }.output().hissGain, 0.0f);
}

TEST (EngineOutput, SpringGainsGlideToLevelMuteAndSolo)
{
    EngineParams params;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, params);
    params.level[0] = 12.0f;
    params.mute[1] = true;
    params.level[2] = -60.0f;
    engine.setParameters (params);
    std::vector<float> buffer (9600);
    engine.process (nullptr, nullptr, buffer.data(), nullptr, 9600);

    const OutputState& output = SpringEngineInspector { engine }.output();
    EXPECT_FLOAT_EQ (output.springGain[0], std::pow (10.0f, 0.3f));
    EXPECT_EQ (output.springGain[1], 0.0f);
    EXPECT_EQ (output.springGain[2], 0.0f);
    EXPECT_FLOAT_EQ (output.audibleFraction, 2.0f / 3.0f);
}

// A mode of spring 1 planted far beyond anything input can reach: the first frame silences the
// springs and clears the bank, so that nothing of it is left to ring.
TEST (EngineOutput, ARunawaySpringIsClearedInTheBank)
{
    EngineParams params;
    params.mix = 100.0f;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, params);
    std::vector<float> out (512);
    const std::vector<float> input = test::noise (512);
    engine.process (input.data(), nullptr, out.data(), nullptr, 512);

    SpringBank& bank = SpringEngineInspector::bankOf (engine);
    bank.shiftedVelocity[kMaxModesPerSpring + 7] = 1.0e9f;
    engine.process (nullptr, nullptr, out.data(), nullptr, 512);
    for (int i = 0; i < SpringBank::modeSlots; ++i)
    {
        ASSERT_EQ (bank.shiftedVelocity[i], 0.0f) << i;
        ASSERT_EQ (bank.displacement[i], 0.0f) << i;
    }
    // Its frame played silent springs, and the filters behind them start again from silence.
    for (size_t i = 4; i < out.size(); ++i)
        ASSERT_EQ (out[i], 0.0f) << i;
}

// Three springs to two, in place: spring 2 fades out over the bank's transition where it sounded,
// and only once it is silent moves toward the place the table gives a third spring of two.
TEST (EngineOutput, ASpringFadingOutKeepsItsPan)
{
    EngineParams params;
    SpringEngine engine (test::inlineConfig());
    const SpringEngineInspector inspect { engine };
    engine.prepare (48000.0, 512, params);
    const float left = inspect.output().panLeft[2], right = inspect.output().panRight[2];
    float expectedLeft = 0.0f, expectedRight = 0.0f;
    springPanGains (3, 2, expectedLeft, expectedRight, false);
    ASSERT_EQ (left, expectedLeft);

    params.springs = 2;
    engine.setParameters (params);
    std::vector<float> out (1100);
    engine.process (nullptr, nullptr, out.data(), nullptr, 1100);
    ASSERT_GT (inspect.bank().states[2].modeCount, 0);
    EXPECT_EQ (inspect.output().panLeft[2], left);
    EXPECT_EQ (inspect.output().panRight[2], right);
    // Meanwhile spring 1 glides toward its place for two springs.
    springPanGains (2, 1, expectedLeft, expectedRight, false);
    EXPECT_NEAR (inspect.output().panLeft[1], expectedLeft, 1.0e-6f);

    engine.process (nullptr, nullptr, out.data(), nullptr, 1100);
    ASSERT_EQ (inspect.bank().states[2].modeCount, 0);
    EXPECT_NE (inspect.output().panLeft[2], left);
}

} // namespace
} // namespace tidewinder
