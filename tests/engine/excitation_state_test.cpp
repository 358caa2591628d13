/*
 * Tests the sources that excite the springs (pluck, kick and scrape) by driving an ExcitationState
 * directly, without an engine. A test sets the pick hardness where it matters, starts a pulse or
 * supplies a scrape motion, renders frames of four samples and compares pick and kick samples with
 * the expected shapes. Some tests also set or read the state's fields, to begin in the middle of a
 * sound or to see which grain slot is in use. Pluck and scrape arrive on the pick output, the kick
 * on its own.
 */
#include "engine/excitation_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tidewinder
{
namespace
{

constexpr double fs = 48000.0;

// Both vectors hold one entry per sample, so frame f covers the indices 4f to 4f + 3.
struct Frames
{
    std::vector<float> pick, kick;
};

// Renders frames until the excitation has gone quiet for good or the limit is reached.
Frames render (ExcitationState& state, int frames, const ScrapeMotion* scrape = nullptr)
{
    // Exactly `frames` frames are rendered, silent ones included, so tests can index beyond the
    // end of a pulse. Each frame gets the same motion, so a scrape begins at its `start` again in
    // every frame.
    Frames out;
    for (int f = 0; f < frames; ++f)
    {
        float pick[4], kick[4];
        state.renderFrame (scrape, 1.0, pick, kick);
        out.pick.insert (out.pick.end(), pick, pick + 4);
        out.kick.insert (out.kick.end(), kick, kick + 4);
    }
    return out;
}

// Rounds up to whole frames: 98 samples need (98 + 3) / 4 = 25 frames, which hold 100.
int framesCovering (int samples) { return (samples + 3) / 4; }

struct PluckCase
{
    float hardness;
    int attack, release;
};

TEST (PluckPulse, LengthFollowsHardnessAt48k)
{
    for (const PluckCase c : { PluckCase { 1.0f, 96, 2 }, PluckCase { 0.0f, 288, 144 } })
    {
        SCOPED_TRACE (c.hardness);
        ExcitationState state;
        // Setting a hardness equal to the remembered one does nothing, so the remembered value is
        // dropped first to make sure that the lengths are worked out for this case.
        state.forgetPickHardness();
        state.setPickHardness (c.hardness, fs);
        EXPECT_EQ (state.pluckAttack, c.attack);
        EXPECT_EQ (state.pluckRelease, c.release);

        state.startPluck (0.5f);
        const int length = c.attack + c.release;
        // The two extra frames show that the output stays at zero after the pulse.
        const Frames out = render (state, framesCovering (length) + 2);
        EXPECT_FALSE (state.pluckSounding());

        // Rises linearly to its top at the end of the attack, falls to exactly 0 on its last sample.
        const float top = 0.78f * 0.5f;
        // The first sample is already one step up the ramp, not zero: 0.39 / 96 = 0.0040625 for
        // the hard pick.
        EXPECT_NEAR (out.pick[0], top / static_cast<float> (c.attack), 1e-7f);
        EXPECT_NEAR (out.pick[static_cast<size_t> (c.attack - 1)], top, 1e-6f);
        EXPECT_LT (out.pick[static_cast<size_t> (c.attack)], top);
        // With 96 + 2 samples, index 96 is still above zero and index 97 is the final zero.
        EXPECT_GT (out.pick[static_cast<size_t> (length - 2)], 0.0f);
        for (size_t i = static_cast<size_t> (length - 1); i < out.pick.size(); ++i)
            EXPECT_NEAR (out.pick[i], 0.0f, 1e-7f) << i;
        // The peak reports the strength given to startPluck, not the 0.39 that the pulse reaches.
        EXPECT_FLOAT_EQ (state.pluckPeak, 0.5f);
    }
}

TEST (PluckPulse, NewPluckRestartsFromFirstSample)
{
    ExcitationState state;
    state.startPluck (1.0f);
    // Stops 40 samples into an attack of 96, so a pluck that carried on from there would begin far
    // above the first step of 0.78 / 96.
    render (state, 10);
    state.startPluck (1.0f);
    const Frames out = render (state, 1);
    EXPECT_NEAR (out.pick[0], 0.78f / 96.0f, 1e-7f);
}

TEST (KickPulse, IsRaisedCosineWithPeakOf068TimesStrengthAt48k)
{
    ExcitationState state;
    // Set by hand, because startKick is given only a strength and no sample rate.
    state.kickLength = 72;
    state.startKick (0.5f);
    EXPECT_TRUE (state.kickFlag);

    // 20 frames are 80 samples: the pulse of 72 and eight that must be exactly zero.
    const Frames out = render (state, 20);
    EXPECT_FLOAT_EQ (out.kick[0], 0.0f);
    // In the middle the cosine is -1, so the value is 0.34 x 2 x 0.5 = 0.34.
    EXPECT_NEAR (out.kick[36], 0.68f * 0.5f, 1e-6f);
    for (size_t q = 1; q < 72; ++q)
    {
        EXPECT_NEAR (out.kick[q], 0.34 * (1.0 - std::cos (2.0 * M_PI * static_cast<double> (q) / 72.0)) * 0.5, 1e-6) << q;
        // The pulse mirrors around sample 36, so sample 1 equals sample 71.
        EXPECT_NEAR (out.kick[q], out.kick[72 - q], 1e-6f) << q;
    }
    for (size_t q = 72; q < out.kick.size(); ++q)
        EXPECT_EQ (out.kick[q], 0.0f);
    EXPECT_FLOAT_EQ (state.kickPeak, 0.5f);
    for (const float p : out.pick)
        EXPECT_EQ (p, 0.0f);
}

struct NoiseCase
{
    double sampleRate;
    float hardness;
    double cutoff;
};

TEST (ScrapeShape, NoiseCutoffFallsFrom12kHzToOneFifthAndStaysBelowNyquist)
{
    // The cutoff falls geometrically with softness, so half hardness gives 12000 x sqrt(0.2),
    // about 5367 Hz. At 16 kHz it is held to 0.4 of the sample rate, 6400 Hz. The coefficient for
    // 12 kHz at 48 kHz is exp(-pi / 2), about 0.208.
    for (const NoiseCase c : { NoiseCase { 48000.0, 1.0f, 12000.0 }, NoiseCase { 48000.0, 0.0f, 2400.0 },
                               NoiseCase { 48000.0, 0.5f, 12000.0 * std::sqrt (0.2) },
                               NoiseCase { 16000.0, 1.0f, 6400.0 } })
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, hardness " << c.hardness);
        ExcitationState state;
        state.forgetPickHardness();
        state.setPickHardness (c.hardness, c.sampleRate);
        EXPECT_NEAR (state.scrapeNoiseCoefficient, std::exp (-2.0 * M_PI * c.cutoff / c.sampleRate), 1e-6);
    }
}

TEST (ScrapeShape, SofterGrainsAreLongerWithTheSameEnergy)
{
    ExcitationState state;
    state.forgetPickHardness();
    state.setPickHardness (1.0f, fs);
    EXPECT_EQ (state.grainHalfLength, 7);
    EXPECT_FLOAT_EQ (state.grainGain, 1.0f);

    state.setPickHardness (0.0f, fs);
    const int r = state.grainHalfLength;
    EXPECT_EQ (r, 43);
    // Energy grows with the length and with the square of the gain. The gain squared is 7 / 43,
    // and 43 times that is the 7 of the hard grain.
    EXPECT_FLOAT_EQ (state.grainGain, std::sqrt (7.0f / 43.0f));

    // A Hann window of 2r + 1 points without its zero ends.
    EXPECT_FLOAT_EQ (state.grainWindow[r], 1.0f);
    EXPECT_GT (state.grainWindow[0], 0.0f);
    EXPECT_GT (state.grainWindow[2 * r], 0.0f);
    for (int i = 0; i < r; ++i)
        EXPECT_NEAR (state.grainWindow[i], state.grainWindow[2 * r - i], 1e-6f) << i;
    // Everything in the buffer after the 87 points of this window must be zero.
    for (int i = 2 * r + 1; i < ExcitationState::windowSize; ++i)
        EXPECT_EQ (state.grainWindow[i], 0.0f) << i;
}

TEST (PickHardness, SameValueOrNaNChangesNothing)
{
    ExcitationState state;
    state.forgetPickHardness();
    state.setPickHardness (0.25f, fs);
    const int attack = state.pluckAttack;

    state.pluckAttack = -7; // marks whether the next calls redesign anything
    state.setPickHardness (0.25f, fs);
    // NaN is ignored and the hardness set before stays in force.
    state.setPickHardness (std::nanf (""), fs);
    EXPECT_EQ (state.pluckAttack, -7);

    // Once the remembered value is dropped, the same 0.25 counts as new and the marker is
    // overwritten by a proper attack length.
    state.forgetPickHardness();
    state.setPickHardness (0.25f, fs);
    EXPECT_EQ (state.pluckAttack, attack);
}

// `start` and `step` are a position and its change per sample; multiplied by `turns` they count
// turns of the coil, so 0.5 with 320 turns is turn 160.
ScrapeMotion scrapeAt (double start, double step, double turns, double speed)
{
    return ScrapeMotion { start, step, turns, speed };
}

// A slot is free while its position is negative.
int activeGrains (const ExcitationState& state)
{
    int n = 0;
    for (const auto& grain : state.grains)
        n += grain.position >= 0 ? 1 : 0;
    return n;
}

TEST (Scrape, PickAtRestIsSilentButLetsAStartedGrainFinish)
{
    ExcitationState state;
    state.forgetPickHardness();
    state.setPickHardness (1.0f, fs);
    const double turns = 320.0;
    const ScrapeMotion still = scrapeAt (0.3, 0.0, turns, 0.0);
    // Puts the state on the pick's own turn beforehand; otherwise the first sample could look like
    // a crossing and start a grain.
    state.scrapeTurnIndex = ExcitationState::turnAt (0.3, turns);

    // A grain from an earlier movement is still sounding.
    state.grains[1] = { 3, 0.5f };
    const Frames out = render (state, 8, &still);
    EXPECT_EQ (activeGrains (state), 0);
    const int r = state.grainHalfLength;
    // A grain of 15 points that stands at 3 has 12 left, so the output continues at window entry 3
    // and is silent from sample 12 on.
    for (int i = 0; i < 2 * r + 1 - 3; ++i)
        EXPECT_NEAR (out.pick[static_cast<size_t> (i)], state.grainWindow[3 + i] * 0.5f * 0.083f, 1e-7f) << i;
    for (size_t i = static_cast<size_t> (2 * r + 1 - 3); i < out.pick.size(); ++i)
        EXPECT_EQ (out.pick[i], 0.0f) << i;
}

TEST (Scrape, EveryTurnCrossedStartsAGrainAndAFifthRestartsSlotZero)
{
    ExcitationState state;
    state.forgetPickHardness();
    state.setPickHardness (1.0f, fs);

    // Positions counted in turns; 0.6 turn per sample crosses two turns within the first frame.
    const ScrapeMotion first = scrapeAt (20.25, 0.6, 1.0, 4.0);
    state.scrapeTurnIndex = 20;
    // The samples lie at 20.25, 20.85, 21.45 and 22.05, so turns 21 and 22 are crossed on the
    // third and the fourth.
    render (state, 1, &first);
    EXPECT_EQ (activeGrains (state), 2);
    EXPECT_EQ (state.scrapeTurnIndex, 22);

    // Two more turns fill the four slots; the fifth grain takes slot 0 again.
    const ScrapeMotion second = scrapeAt (22.65, 0.6, 1.0, 4.0);
    render (state, 1, &second);
    EXPECT_EQ (activeGrains (state), 4);
    // The pick has reached turn 25 but moves no further, so exactly one more grain starts, on the
    // first sample of the frame.
    const ScrapeMotion fifth = scrapeAt (25.05, 0.0, 1.0, 4.0);
    render (state, 1, &fifth);
    EXPECT_EQ (activeGrains (state), 4);
    // Slot 0 was restarted on the frame's first sample and has played four. Slot 1 began on the
    // last sample of the first frame, so it stands at 1 + 4 + 4 = 9, still short of its 15 points.
    EXPECT_EQ (state.grains[0].position, 4);
    EXPECT_EQ (state.grains[1].position, 9);
}

TEST (Scrape, GrainAndNoiseFollowSpeedAndShowInThePeak)
{
    ExcitationState state;
    state.forgetPickHardness();
    state.setPickHardness (1.0f, fs);
    const ScrapeMotion motion = scrapeAt (0.5, 1.0e-4, 320.0, 1.5);
    state.scrapeTurnIndex = ExcitationState::turnAt (0.5, 320.0);
    const Frames out = render (state, 64, &motion);
    double energy = 0.0;
    for (const float p : out.pick)
        energy += static_cast<double> (p) * p;
    EXPECT_GT (energy, 0.0);
    // A scrape shows in the same peak as a pluck, although none was started here.
    EXPECT_FLOAT_EQ (state.pluckPeak, 0.5f);
    // Each grain's gain is sqrt(speed) times the grain gain within +-15 %.
    for (const auto& grain : state.grains)
        if (grain.position >= 0)
        {
            // The grain gain is 1 at full hardness, so for a speed of 1.5 the range is about 1.04
            // to 1.41.
            EXPECT_GE (grain.gain, 0.85f * std::sqrt (1.5f));
            EXPECT_LE (grain.gain, 1.15f * std::sqrt (1.5f));
        }
}

TEST (Excitation, StopEndsEverythingAndReplaysTheNoise)
{
    ExcitationState state;
    const ScrapeMotion motion = scrapeAt (0.5, 1.0e-4, 320.0, 1.5);
    state.startPluck (1.0f);
    state.startKick (1.0f);
    // 64 samples leave the pluck of 98 unfinished, so stop has a sounding pulse to end.
    render (state, 16, &motion);
    state.stop();
    EXPECT_FALSE (state.pluckSounding());
    EXPECT_EQ (state.kickPosition, -1);
    EXPECT_EQ (activeGrains (state), 0);
    EXPECT_EQ (state.scrapeNoise, 0.0f);

    state.startPluck (1.0f);
    state.startKick (1.0f);
    // Both states are put on the same turn, so that neither sees a crossing the other does not.
    state.scrapeTurnIndex = ExcitationState::turnAt (0.5, 320.0);
    ExcitationState fresh;
    fresh.startPluck (1.0f);
    fresh.startKick (1.0f);
    fresh.scrapeTurnIndex = state.scrapeTurnIndex;
    const Frames again = render (state, 16, &motion);
    const Frames reference = render (fresh, 16, &motion);
    // Compared sample by sample without tolerance: if the noise went on from where it was instead
    // of starting over, the pick outputs would differ.
    EXPECT_EQ (again.pick, reference.pick);
    EXPECT_EQ (again.kick, reference.kick);
}

} // namespace
} // namespace tidewinder
