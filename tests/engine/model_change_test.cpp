#include "engine/spring_engine.h"

#include "engine/output_state.h"

#include "engine_inspector.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tidewinder
{
namespace
{

// With silent springs and a fully wet mix the output is the tank's hiss alone, which no model change
// touches: an engine given a change, next to one that was not, shows the wet gain of a dip as the
// ratio of their outputs and nothing at all for a change taken over in place.
EngineParams hissOnly()
{
    EngineParams p;
    p.hiss = 100.0f;
    p.mix = 100.0f;
    return p;
}

std::vector<float> render (SpringEngine& engine, int numSamples)
{
    std::vector<float> left (static_cast<size_t> (numSamples)), right (left.size());
    engine.process (nullptr, nullptr, left.data(), right.data(), numSamples);
    return left;
}

int loadedSerial (const SpringEngine& engine)
{
    return SpringEngineInspector { engine }.bank().loadedSerial;
}

// Where the changed engine's output differs from the reference's, and where it is first exactly
// silent. The wet output lags by one frame, so a dip that starts with a call shows from its fifth
// sample on: its length is counted from the start of the call.
struct Dip
{
    int first = -1, last = -1, silentAt = -1;

    bool any() const { return first >= 0; }
    int length() const { return last + 1; }

    static Dip between (const std::vector<float>& changed, const std::vector<float>& reference)
    {
        Dip dip;
        for (int i = 0; i < static_cast<int> (changed.size()); ++i)
        {
            if (changed[i] == reference[i])
                continue;
            dip.first = dip.first < 0 ? i : dip.first;
            dip.last = i;
            if (changed[i] == 0.0f && dip.silentAt < 0)
                dip.silentAt = i;
        }
        return dip;
    }
};

// Two engines prepared alike at 48 kHz without a worker, so that every model is built at once.
struct EnginePair
{
    SpringEngine changed { test::inlineConfig() };
    SpringEngine reference { test::inlineConfig() };

    explicit EnginePair (const EngineParams& p)
    {
        changed.prepare (48000.0, 512, p);
        reference.prepare (48000.0, 512, p);
    }

    Dip renderBoth (int numSamples)
    {
        const auto a = render (changed, numSamples);
        const auto b = render (reference, numSamples);
        return Dip::between (a, b);
    }
};

struct PolicyCase
{
    const char* change;
    void (*base) (EngineParams&);
    void (*apply) (EngineParams&);
    bool requests;
    bool dips;
};

void tank (EngineParams&) {}
void bands (EngineParams& p) { p.mode = true; }
void oneSpring (EngineParams& p) { p.springs = 1; }

const PolicyCase policyCases[] = {
    { "nothing", tank, [] (EngineParams&) {}, false, false },
    { "a crossover in Tank mode", tank, [] (EngineParams& p) { p.xover[0] = 800.0f; }, false, false },
    { "a crossover in Bands mode", bands, [] (EngineParams& p) { p.xover[0] = 800.0f; }, true, false },
    { "three springs to four", tank, [] (EngineParams& p) { p.springs = 4; }, true, false },
    { "16 cm to 20 cm", tank, [] (EngineParams& p) { p.length = 20.0f; }, true, false },
    { "16 cm to 22 cm", tank, [] (EngineParams& p) { p.length = 22.0f; }, true, true },
    { "Steel to Stainless", tank, [] (EngineParams& p) { p.material[0] = 1; }, true, false },
    { "Steel to Bronze", tank, [] (EngineParams& p) { p.material[0] = 2; }, true, true },
    { "Tank to Bands with three springs", tank, [] (EngineParams& p) { p.mode = true; }, true, true },
    { "Tank to Bands with one spring", oneSpring, [] (EngineParams& p) { p.mode = true; }, true, false },
};

TEST (ModelChangePolicy, DecidesBetweenNoRequestInPlaceAndDip)
{
    for (const auto& c : policyCases)
    {
        SCOPED_TRACE (c.change);
        EngineParams p = hissOnly();
        c.base (p);
        EnginePair engines (p);

        c.apply (p);
        engines.changed.setParameters (p);
        const Dip dip = engines.renderBoth (64);

        EXPECT_EQ (SpringEngineInspector { engines.changed }.requestSerial(), c.requests ? 2 : 1);
        EXPECT_EQ (dip.any(), c.dips);
        // A model taken over in place plays at once; one behind a dip waits for its silent point.
        EXPECT_EQ (loadedSerial (engines.changed), c.requests && ! c.dips ? 2 : 1);
    }
}

// Two engines at rest, of which the first is then given a new spring length: each too far from the
// last to glide.
struct ModelChangeDip : testing::Test
{
    EngineParams p = hissOnly();
    EnginePair engines { p };

    void changeLength (float cm)
    {
        p.length = cm;
        engines.changed.setParameters (p);
    }
};

TEST_F (ModelChangeDip, ReachesExactSilenceHalfwayAndLasts3360SamplesAt48k)
{
    changeLength (22.0f);
    const Dip dip = engines.renderBoth (3600);
    EXPECT_EQ (dip.first, 4);
    EXPECT_NEAR (dip.silentAt, 1680, 1);
    EXPECT_NEAR (dip.length(), 3360, 2);
    EXPECT_EQ (loadedSerial (engines.changed), 2);
}

TEST_F (ModelChangeDip, AChangeDuringTheFadeOutReplacesThePendingModelInTheSameDip)
{
    changeLength (22.0f);
    const Dip start = engines.renderBoth (800);
    changeLength (30.0f);
    const Dip rest = engines.renderBoth (2800);

    EXPECT_EQ (start.first, 4);
    EXPECT_NEAR (800 + rest.silentAt, 1680, 1);
    EXPECT_NEAR (800 + rest.length(), 3360, 2);
    EXPECT_EQ (loadedSerial (engines.changed), 3);
}

TEST_F (ModelChangeDip, AChangeDuringTheFadeInTurnsTheFadeRound)
{
    changeLength (22.0f);
    engines.renderBoth (2000); // 320 samples into the fade-in
    changeLength (30.0f);
    const Dip rest = engines.renderBoth (2200);

    // Down from the gain reached (about 320 / 1680) to silence again, then a full fade-in.
    EXPECT_NEAR (rest.silentAt, 320, 2);
    EXPECT_NEAR (rest.length(), 320 + 1680, 3);
    EXPECT_EQ (loadedSerial (engines.changed), 3);
}

TEST_F (ModelChangeDip, ResetDuringTheFadeOutLoadsThePendingModelAndEndsTheDip)
{
    changeLength (22.0f);
    engines.renderBoth (800);

    engines.changed.reset();
    EXPECT_EQ (loadedSerial (engines.changed), 2);
    engines.reference.reset();
    EXPECT_FALSE (engines.renderBoth (256).any());
}

// Nothing sounds at the silent point of a dip, so the pans of the new layout and the pick's place
// are set outright there: three springs of 16 cm become four of 22 cm, with the pick moved from
// 30 % to 70 % without a pluck beforehand (the bank's pick point stays where the last pluck put it).
TEST (ModelChangeSilentPoint, SetsThePansAndPlacesThePick)
{
    EngineParams p;
    SpringEngine engine (test::inlineConfig());
    const SpringEngineInspector inspect { engine };
    engine.prepare (48000.0, 512, p);
    p.pickPos = 70.0f;
    engine.setParameters (p);
    render (engine, 24000);
    ASSERT_NEAR (inspect.pickPosition(), 0.7, 1.0e-6);

    p.springs = 4;
    p.length = 22.0f;
    engine.setParameters (p);
    render (engine, 1700); // five frames past the silent point
    ASSERT_EQ (inspect.crossfadeState(), 2);

    for (int spring = 0; spring < 4; ++spring)
    {
        float left = 0.0f, right = 0.0f;
        springPanGains (4, spring, left, right, false);
        EXPECT_EQ (inspect.output().panLeft[spring], left) << spring;
        EXPECT_EQ (inspect.output().panRight[spring], right) << spring;
    }
    const SpringBank& bank = inspect.bank();
    EXPECT_FALSE (bank.pickMoving);
    const double position = inspect.pickPosition();
    for (int n = 0; n < bank.states[0].modeCount; ++n)
        ASSERT_NEAR (bank.pickSin[n], std::sin ((n + 1) * M_PI * position), 2.0e-6) << n;
}

} // namespace
} // namespace tidewinder
