#include "engine/spring_engine.h"

#include "engine_inspector.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace tidewinder
{
namespace
{

TEST (SpringEngineBank, PrepareLoadsAModelNewerThanAnyBefore)
{
    SpringEngine engine (test::inlineConfig());
    const SpringEngineInspector inspect { engine };
    EngineParams params;
    engine.prepare (48000.0, 512, params);
    const SpringBank& bank = inspect.bank();
    EXPECT_EQ (bank.loadedSerial, 1);
    EXPECT_EQ (inspect.requestSerial(), 1); // the next request gets a greater serial than the bank's
    EXPECT_EQ (inspect.runningSpringCount(), 3);
    for (int s = 0; s < 3; ++s)
        EXPECT_GT (bank.states[s].modeCount, 100) << s;
    EXPECT_EQ (bank.states[3].modeCount, 0);

    params.springs = 1;
    engine.prepare (44100.0, 512, params);
    EXPECT_EQ (bank.loadedSerial, 2);
    EXPECT_EQ (bank.transitionLength, 1104);
    EXPECT_EQ (bank.states[1].modeCount, 0);
}

// The audio input drives every mode of every spring. With a short decay, 8 s of silence take most
// modes down through the range of denormal numbers, which would slow every block down: each ends
// at zero or still normal, never between.
TEST (SpringEngineBank, InputRingsEverySpringAndItsTailFlushesToZero)
{
    constexpr int block = 512;
    SpringEngine engine (test::inlineConfig());
    const SpringEngineInspector inspect { engine };
    EngineParams params;
    params.decay = 0.5f;
    engine.prepare (48000.0, block, params);
    const SpringBank& bank = inspect.bank();

    std::vector<float> out (block);
    const std::vector<float> burst = test::noise (block);
    engine.process (burst.data(), nullptr, out.data(), nullptr, block);
    int audible = 0;
    for (int s = 0; s < 3; ++s)
    {
        int moving = 0, audibleInSpring = 0;
        for (int n = 0; n < bank.states[s].modeCount; ++n)
        {
            const int i = s * kMaxModesPerSpring + n;
            audibleInSpring += bank.audible[i] == 1.0f;
            moving += bank.audible[i] == 1.0f && bank.shiftedVelocity[i] != 0.0f;
        }
        EXPECT_EQ (moving, audibleInSpring) << "spring " << s;
        audible += audibleInSpring;
    }

    for (int b = 0; b < 8 * 48000 / block; ++b)
        engine.process (nullptr, nullptr, out.data(), nullptr, block);
    int flushed = 0;
    for (int i = 0; i < SpringBank::modeSlots; ++i)
    {
        for (const float x : { bank.displacement[i], bank.shiftedVelocity[i] })
            ASSERT_TRUE (x == 0.0f || std::fabs (x) >= FLT_MIN) << "slot " << i << ": " << x;
        flushed += bank.audible[i] == 1.0f && bank.displacement[i] == 0.0f;
    }
    EXPECT_GT (flushed, audible / 2); // the tail did pass through that range
}

} // namespace
} // namespace tidewinder
