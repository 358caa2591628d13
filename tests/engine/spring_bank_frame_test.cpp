/*
 * Steps a spring bank frame by frame and checks which kernel each range of modes ran, when the
 * modes freeze, and how springs fade in and out when the model changes. A spring's modes fall into
 * three ranges, below, inside and above a window, and a control change wakes those it affects for
 * a short countdown. The fixture covers single frames, control changes and transitions. A second
 * helper runs two banks side by side to find out whether a group reused its kept series or formed
 * it afresh. The bank must be allocated before a model is loaded, and the controls given at
 * loading are the ones later changes are measured against.
 */
#include "engine/spring_bank.h"

#include "engine/bank_controls.h"

#include "bank_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace tidewinder
{
namespace
{

constexpr float noInput[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
// The same four samples go in on each frame, so the drive is steady and energies of different
// frames can be compared.
constexpr float someInput[4] = { 0.3f, -0.2f, 0.1f, 0.05f };

// The output of one frame, indexed by spring and then by sample.
struct Frame
{
    float out[4][4];

    float energy (int spring) const
    {
        float sum = 0.0f;
        for (const float x : out[spring])
            sum += x * x;
        return sum;
    }
};

// Gives each test a bank at 48 kHz with three springs of 30, 20 and 25 modes. The numbers for a
// spring are its mode count, then the start and the end of its window, with the end left out:
// modes 12 to 17 for spring 0.
class BankFrames : public testing::Test
{
protected:
    void SetUp() override
    {
        bank.allocate (48000.0);
        // Spring 0 and 2 have a near-curvature window in the middle, spring 1 none.
        bank.loadModel (*test::makeModel ({ { 30, 12, 18 }, { 20, 0, 0 }, { 25, 3, 7 } }), controls);
    }

    // Runs four samples with the fixture's current controls, so a test changes a control by
    // writing to the member before the call. A null pick or kick means no burst in that frame.
    Frame step (const float* input = someInput, const float* pick = nullptr, const float* kick = nullptr)
    {
        Frame f;
        bank.stepFrame (input, pick, kick, controls, f.out);
        return f;
    }

    // For a spring with an empty window at zero the first two ranges hold no modes. Their kernel
    // is then none, and the whole spring counts as above the window.
    void expectKernels (int spring, RangeKernel below, RangeKernel inside, RangeKernel above, const char* when)
    {
        EXPECT_EQ (bank.lastKernels[spring][0], below) << when << ", spring " << spring;
        EXPECT_EQ (bank.lastKernels[spring][1], inside) << when << ", spring " << spring;
        EXPECT_EQ (bank.lastKernels[spring][2], above) << when << ", spring " << spring;
    }

    SpringBank bank;
    BankControls controls;
};

// Moves twist, decay and tension in turn while the pick plays on each frame. Neither the bursts
// nor the input may keep the bank awake: after the change in frame 30, frame 31 still refreshes,
// and by the end the ranges are frozen with both countdowns at zero.
TEST_F (BankFrames, APluckedBankAtRestFreezesTwoFramesAfterTheLastChange)
{
    const float pick[4] = { 0.2f, 0.4f, 0.3f, 0.1f };
    bank.setExcitationPosition (0.3, 0.0);
    for (int frame = 0; frame < 40; ++frame)
    {
        if (frame < 20)
            controls.twist = 0.001 * frame;
        if (frame == 25)
            controls.decay = 3.0;
        if (frame == 30)
            controls.tension = 0.01; // the last change
        step (someInput, pick);
        if (frame == 30)
            expectKernels (0, RangeKernel::refresh, RangeKernel::refresh, RangeKernel::refresh, "on the change");
        if (frame == 31)
            expectKernels (1, RangeKernel::none, RangeKernel::none, RangeKernel::refresh, "one frame after");
    }
    for (int s = 0; s < 3; ++s)
    {
        const bool windowed = s != 1;
        expectKernels (s, windowed ? RangeKernel::frozen : RangeKernel::none, windowed ? RangeKernel::frozen : RangeKernel::none,
                       RangeKernel::frozen, "at rest");
        EXPECT_EQ (bank.states[s].outerCountdown, 0);
        EXPECT_EQ (bank.states[s].windowCountdown, 0);
    }

    // Every mode runs by the rotation of its current frequency and decay. The groups froze by
    // lanes; where the compiler fuses the products of the one-mode form (ARM64), it differs from
    // them in the last place.
    for (int s = 0; s < 3; ++s)
        for (int n = 0; n < bank.states[s].modeCount; ++n)
        {
            // Each spring owns a fixed stretch of kMaxModesPerSpring slots, however many modes it
            // has, so mode n of spring s is found by this stride.
            const int i = s * kMaxModesPerSpring + n;
            // Copied first, because freezeModeRotation writes its result over these same four
            // arrays.
            const float stored[] = { bank.rotCos[i], bank.rotSinOverOmega[i], bank.rotSinTimesOmega[i], bank.pickupSigma[i] };
            bank.freezeModeRotation (i);
            EXPECT_FLOAT_EQ (bank.rotCos[i], stored[0]) << s << " " << n;
            EXPECT_FLOAT_EQ (bank.rotSinOverOmega[i], stored[1]) << s << " " << n;
            EXPECT_FLOAT_EQ (bank.rotSinTimesOmega[i], stored[2]) << s << " " << n;
            EXPECT_FLOAT_EQ (bank.pickupSigma[i], stored[3]) << s << " " << n;
        }
}

// After a change a countdown of 1 means that one more frame is to be computed, and 0 that the
// group may freeze. The sequence for a woken spring is therefore its first kernel, a refresh, then
// frozen.
TEST_F (BankFrames, EachControlWakesOnlyTheModesItMoves)
{
    struct Case
    {
        const char* name;
        void (*change) (BankControls&);
        // outer and window countdowns after the frame, per spring
        int outer[3], window[3];
        // The kernel that woken modes run in the frame of the change itself; springs the control
        // does not touch must show frozen.
        RangeKernel family;
    };
    // Twist leaves the windows of springs 0 and 2 at rest, while tension moves them too. Spring 1
    // has an empty window, so its window countdown of 1 under twist concerns no modes. Decay and
    // immersion run the changed kernel, twist and tension the refresh one.
    const Case cases[] = {
        { "twist", [] (BankControls& c) { c.twist = 0.02; }, { 1, 1, 1 }, { 0, 1, 0 }, RangeKernel::refresh },
        { "tension", [] (BankControls& c) { c.tension = -0.02; }, { 1, 1, 1 }, { 1, 1, 1 }, RangeKernel::refresh },
        { "decay", [] (BankControls& c) { c.decay = 6.0; }, { 1, 1, 1 }, { 1, 1, 1 }, RangeKernel::changed },
        { "decayMul of spring 1", [] (BankControls& c) { c.decayMul[1] = 1.5; }, { 0, 1, 0 }, { 0, 1, 0 }, RangeKernel::changed },
        { "immersion of spring 2", [] (BankControls& c) { c.immersion[2] = 0.4; }, { 0, 0, 1 }, { 0, 0, 1 }, RangeKernel::changed },
    };
    for (const Case& c : cases)
    {
        // The controls go back to their defaults before the bank is loaded again. In the other
        // order the previous case's change would be loaded with the model, and undoing it would
        // wake modes.
        controls = BankControls {};
        SetUp();
        c.change (controls);
        step();
        for (int s = 0; s < 3; ++s)
        {
            EXPECT_EQ (bank.states[s].outerCountdown, c.outer[s]) << c.name << ", spring " << s;
            EXPECT_EQ (bank.states[s].windowCountdown, c.window[s]) << c.name << ", spring " << s;
            // The range above the window is the one checked, because each of the three springs has
            // modes there: 12, 20 and 18 of them.
            EXPECT_EQ (bank.lastKernels[s][2], c.outer[s] == 1 ? c.family : RangeKernel::frozen) << c.name << ", spring " << s;
        }
        // The frame after recomputes only the frequency; the one after that is frozen again.
        step();
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ (bank.lastKernels[s][2], c.outer[s] == 1 ? RangeKernel::refresh : RangeKernel::frozen) << c.name << ", spring " << s;
        step();
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ (bank.lastKernels[s][2], RangeKernel::frozen) << c.name << ", spring " << s;
    }
}

// The input is silent, so whatever sounds comes from the burst alone.
TEST_F (BankFrames, ThePickPlaysSpringZeroAndTheKickEverySpring)
{
    bank.setExcitationPosition (0.3, 0.0);
    const float burst[4] = { 1.0f, 0.5f, 0.25f, 0.0f };

    const Frame picked = step (noInput, burst, nullptr);
    EXPECT_GT (picked.energy (0), 0.0f);
    EXPECT_EQ (picked.energy (1), 0.0f);
    EXPECT_EQ (picked.energy (2), 0.0f);

    // Without this, spring 0 would still ring from the pick and would pass the kick's check on its
    // own.
    bank.clearState();
    const Frame kicked = step (noInput, nullptr, burst);
    for (int s = 0; s < 3; ++s)
        EXPECT_GT (kicked.energy (s), 0.0f) << s;
}

// Four frames of four samples make the sixteen. The flag still stands after the third frame and
// falls at the end of the fourth.
TEST_F (BankFrames, AMovingPickStopsAfterSixteenSamples)
{
    bank.setExcitationPosition (0.3, 0.001);
    bank.pickMoving = true;
    for (int frame = 1; frame <= 4; ++frame)
    {
        step();
        EXPECT_EQ (bank.pickMoving, frame < 4) << frame;
    }
}

// The bank remembers the controls it last applied and compares new ones with them. Controls that
// stay put after a change must not wake the modes again, so the third frame is frozen.
TEST_F (BankFrames, UnchangedControlsStayApplied)
{
    controls.twist = 0.01;
    controls.immersion[0] = 0.2;
    step();
    step();
    step();
    EXPECT_EQ (bank.appliedControls.twist, 0.01);
    EXPECT_EQ (bank.appliedControls.immersion[0], 0.2);
    expectKernels (0, RangeKernel::frozen, RangeKernel::frozen, RangeKernel::frozen, "settled");
}

// A length of 1200 samples makes 300 frames. The transition is still running after 299 of them and
// ends within the 300th.
TEST_F (BankFrames, ATransitionLastsItsLengthInFrames)
{
    ASSERT_EQ (bank.transitionLength, 1200);
    bank.applyModelIncrementally (*test::makeModel ({ { 30, 12, 18 }, { 20, 0, 0 }, { 25, 3, 7 } }, 2));
    EXPECT_EQ (bank.loadedSerial, 2);
    const int i = 5;
    bank.driveFrom[i] = 0.0f; // a mode fading in from nothing
    const float target = bank.driveTarget[i];

    step();
    // Gains are checked at the end of the frame, when four of the 1200 samples have passed: 1/300
    // of the way from zero to the target.
    EXPECT_FLOAT_EQ (bank.driveGain[i], target * (4.0f / 1200.0f));
    EXPECT_EQ (bank.lastKernels[0][0], RangeKernel::transition);
    for (int frame = 2; frame < 300; ++frame)
        step();
    EXPECT_TRUE (bank.states[0].inTransition);
    step();
    EXPECT_FALSE (bank.states[0].inTransition);
    // The gain must equal the target exactly, with no rounding left over from 300 steps of the
    // ramp.
    EXPECT_EQ (bank.driveGain[i], target);

    // One settling frame with the new coefficients, then frozen.
    step();
    EXPECT_EQ (bank.lastKernels[0][2], RangeKernel::refresh);
    step();
    EXPECT_EQ (bank.lastKernels[0][2], RangeKernel::frozen);
}

// A removed spring keeps its old modes running through the transition, so its count stays at 25
// while the new count is already 0. Dropping them at once would cut a ringing spring off with a
// click.
TEST_F (BankFrames, ARemovedSpringFadesOutThenFallsSilent)
{
    for (int frame = 0; frame < 50; ++frame)
        step();
    bank.applyModelIncrementally (*test::makeModel ({ { 30, 12, 18 }, { 20, 0, 0 } }, 2));
    EXPECT_EQ (bank.states[2].newModeCount, 0);
    EXPECT_EQ (bank.states[2].modeCount, 25);

    const int i = 2 * kMaxModesPerSpring + 4;
    const float pickupFrom = bank.pickupGain[i];
    for (int frame = 1; frame < 300; ++frame)
    {
        EXPECT_GT (step().energy (2), 0.0f) << frame;
        // The pickup fades in a straight line: after frame 150 it is at half its starting gain.
        // The tolerance is relative to that gain.
        EXPECT_NEAR (bank.pickupGain[i], pickupFrom * (1.0f - frame / 300.0f), 1.0e-6f * std::fabs (pickupFrom)) << frame;
    }
    // The 300th frame completes the fade and drops the modes, so the frame after it has no energy
    // at all.
    step();
    EXPECT_EQ (bank.states[2].modeCount, 0);
    EXPECT_EQ (step().energy (2), 0.0f);
}

TEST_F (BankFrames, AnAddedSpringStartsAtRestAndFadesIn)
{
    // Replaces the fixture's three springs with two, which leaves the third to be added by the
    // transition.
    bank.loadModel (*test::makeModel ({ { 30, 12, 18 }, { 20, 0, 0 } }), controls);
    for (int frame = 0; frame < 50; ++frame)
        step();
    bank.applyModelIncrementally (*test::makeModel ({ { 30, 12, 18 }, { 20, 0, 0 }, { 25, 3, 7 } }, 2));
    const int base = 2 * kMaxModesPerSpring;
    // Velocity and both gains start at zero, so nothing left in these slots by the earlier third
    // spring can be heard.
    for (int n = 0; n < 25; ++n)
    {
        EXPECT_EQ (bank.shiftedVelocity[base + n], 0.0f);
        EXPECT_EQ (bank.driveGain[base + n], 0.0f);
        EXPECT_EQ (bank.pickupGain[base + n], 0.0f);
    }

    // The first frame couples 4/1200 of the drive and the pickup: far below the spring's full level.
    const float first = step().energy (2);
    for (int frame = 1; frame < 320; ++frame)
        step();
    const float settled = step().energy (2);
    EXPECT_GT (first, 0.0f);
    // Drive and pickup are each at most 1/300 of their target, so the output is scaled by about
    // 1e-5, and its energy by the square of that. A ratio of 1e-3 leaves a wide margin.
    EXPECT_LT (first, settled * 1.0e-3f);
}

// Two banks that run the same frames: the first as it is, the second forming the series of spring 0
// afresh in every frame. Until the frame under test they must agree to the bit; just before it, the
// first bank's series is spoiled (four times its value), so that its groups that hold the series
// show it in that frame's frequencies, and those that form it afresh do not.
struct SeriesTwins
{
    SpringBank banks[2];
    BankControls controls;

    SeriesTwins()
    {
        for (SpringBank& bank : banks)
        {
            bank.allocate (48000.0);
            bank.loadModel (*model(), controls);
        }
    }

    // Builds a new model on each call, with the same modes each time; the serial is what marks it
    // as a new one.
    static std::unique_ptr<SpringModel> model (std::int32_t serial = 1) { return test::makeModel ({ { 30, 12, 18 } }, serial); }

    void step (int frames = 1)
    {
        float out[4][4];
        for (int f = 0; f < frames; ++f)
        {
            // Dropped before each frame, so the second bank never gets to reuse a series. Both
            // banks then take the same input and the same controls.
            banks[1].states[0].forgetSeries();
            for (SpringBank& bank : banks)
                bank.stepFrame (someInput, nullptr, nullptr, controls, out);
        }
    }

    void applyModel (std::int32_t serial)
    {
        for (SpringBank& bank : banks)
            bank.applyModelIncrementally (*model (serial));
    }

    void expectAlike (const char* when) const
    {
        // Goes through the arrays by pointer to member, and compares to the bit: a reused series
        // must give the very numbers that a fresh one gives.
        for (float* SpringBank::*array : { &SpringBank::omega, &SpringBank::shiftedVelocity, &SpringBank::displacement })
            for (int n = 0; n < banks[0].states[0].modeCount; ++n)
                ASSERT_EQ ((banks[0].*array)[n], (banks[1].*array)[n]) << when << ", mode " << n;
    }

    void spoilSeries()
    {
        // The first bank alone is changed. A group that reuses its series now gets other
        // frequencies than its twin, and a group that forms the series again overwrites the
        // spoiled values.
        for (int n = 0; n < banks[0].states[0].modeCount; ++n)
            banks[0].dispersionSq[n] *= 4.0f;
    }

    // Whether the modes first..end-1 ran a full kernel on the held series.
    bool held (int first, int end) const
    {
        // A group decides as a whole, so its modes must either all differ or all agree; a mixture
        // fails. The range must not be empty, as any would stay false and all true.
        bool any = false, all = true;
        for (int n = first; n < end; ++n)
        {
            const bool differs = banks[0].omega[n] != banks[1].omega[n];
            any = any || differs;
            all = all && differs;
        }
        EXPECT_EQ (any, all) << "modes " << first << " to " << end << " disagree";
        return all;
    }
};

// Twist and a new model make a group form its series again, while decay, tension and water let it
// keep the one it has. The outer modes and the window decide separately, which the last case
// shows: twist wakes the outer modes alone, so the window still holds its series from before.
TEST (BankSeries, AGroupHoldsTheSeriesItKeptUntilItsCurvatureOrItsModesChange)
{
    struct Case
    {
        const char* name;
        void (*before) (SeriesTwins&);
        void (*frame) (SeriesTwins&); // sets up the frame under test
        bool outerHeld, windowHeld;
    };
    // Changing the decay wakes both groups, and the frame leaves each with a series kept for the
    // current twist.
    const auto kept = [] (SeriesTwins& t) { t.controls.decay = 4.0; t.step(); };
    const auto decayMoves = [] (SeriesTwins& t) { t.controls.decay = 3.8; };
    const Case cases[] = {
        { "decay", kept, decayMoves, true, true },
        { "tension", kept, [] (SeriesTwins& t) { t.controls.tension = 0.01; }, true, true },
        { "water", kept, [] (SeriesTwins& t) { t.controls.immersion[0] = 0.5; }, true, true },
        { "twist", kept, [] (SeriesTwins& t) { t.controls.twist = 0.02; t.controls.decay = 3.8; }, false, false },
        { "a model load", kept, [] (SeriesTwins& t) { for (SpringBank& b : t.banks) b.loadModel (*SeriesTwins::model(), t.controls); t.controls.decay = 3.8; }, false, false },
        { "a new model", kept, [] (SeriesTwins& t) { t.applyModel (2); }, false, false },
        { "a transition's second frame", [] (SeriesTwins& t) { t.applyModel (2); t.step(); }, [] (SeriesTwins&) {}, true, true },
        { "the end of a transition", [] (SeriesTwins& t) { t.applyModel (2); t.step (300); }, decayMoves, false, false },
        { "a twist that moved and came back",
          [] (SeriesTwins& t) {
              t.controls.decay = 4.0;
              t.step(); // kept at no twist
              t.controls.twist = 0.02;
              t.controls.decay = 3.9;
              t.step(); // formed for this frame only
              t.controls.twist = 0.0;
              t.controls.decay = 3.8;
              t.step(); // the series kept at no twist again
          },
          [] (SeriesTwins& t) { t.controls.decay = 3.7; }, true, true },
        { "a twist the window did not follow",
          [] (SeriesTwins& t) {
              t.controls.decay = 4.0;
              t.step (2); // both groups keep the series at no twist, then freeze
              t.controls.twist = 0.02;
              t.step (2); // the outer modes alone, kept once the twist rests
          },
          [] (SeriesTwins& t) { t.controls.twist = 0.0; t.controls.decay = 3.8; }, false, true },
    };
    for (const Case& c : cases)
    {
        SeriesTwins twins;
        c.before (twins);
        twins.expectAlike (c.name);
        c.frame (twins);
        // Spoiled after the controls or the model are set and just before the step, so the
        // difference can come from the tested frame alone.
        twins.spoilSeries();
        twins.step();
        // A frozen range does not compute its frequencies, so both banks would agree there and the
        // series would look freshly formed. Each range must therefore have run a kernel above
        // frozen.
        for (const SpringBank& bank : twins.banks)
            for (int range = 0; range < 3; ++range)
                EXPECT_GT (bank.lastKernels[0][range], RangeKernel::frozen) << c.name << ", range " << range;
        // The window covers modes 12 to 17, so the outer group is the two stretches on either side
        // of it, and both must be held for it to count as held.
        EXPECT_EQ (twins.held (0, 12) && twins.held (18, 30), c.outerHeld) << c.name;
        EXPECT_EQ (twins.held (12, 18), c.windowHeld) << c.name;
    }
}

// A transition's window spans the flags of the old and the new modes; once the old modes are gone,
// the window must shrink to the new model's, or the modes between would ignore the twist.
TEST_F (BankFrames, AfterATransitionTheWindowIsTheNewModels)
{
    bank.loadModel (*test::makeModel ({ { 30, 20, 28 } }), controls);
    bank.applyModelIncrementally (*test::makeModel ({ { 18, 5, 9 } }, 2));
    // During the transition the window runs from the lower start, 5 of 5 and 20, to the higher
    // end, 28 of 9 and 28.
    EXPECT_EQ (bank.states[0].windowStart, 5);
    EXPECT_EQ (bank.states[0].windowEnd, 28);
    // 300 frames for the transition, one to settle with the new coefficients, and one frozen.
    for (int frame = 0; frame < 302; ++frame)
        step();
    EXPECT_EQ (bank.states[0].modeCount, 18);
    EXPECT_EQ (bank.states[0].windowStart, 5);
    EXPECT_EQ (bank.states[0].windowEnd, 9);

    float before[18];
    for (int n = 0; n < 18; ++n)
        before[n] = bank.omega[n];
    controls.twist = 0.03;
    step();
    expectKernels (0, RangeKernel::refresh, RangeKernel::frozen, RangeKernel::refresh, "twist after the transition");
    // Modes 9 to 17 lie above the new window but inside the joint one of 5 to 28, so they would
    // have stood still under twist had the window not shrunk.
    for (int n = 9; n < 18; ++n)
        EXPECT_NE (bank.omega[n], before[n]) << n;
}

} // namespace
} // namespace tidewinder
