/*
 * Drives the hosted plug-in from outside, by a side-chain burst, a controller or the pedal, and
 * compares the sound with a second run that uses the button or parameter the trigger stands in
 * for. Runs to be compared each get a fresh HostedTidewinder, so no ringing or setting carries
 * over between them. Successive renders into one buffer follow each other in time, so positions
 * count from the start of the first block. Peak checks come before comparisons where sound is
 * expected, since two silent outputs would also match.
 */
#include "tests/support/case_names.h"
#include "tests/support/rendering.h"
#include "tests/vst3_host/hosted_tidewinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tidewinder::host
{
namespace
{

using juce::MidiMessage;
using testing::firstSound;
using testing::peak;
using testing::relativeDifference;

// Full scale on the side-chain from `onset` to the end of the block.
std::vector<float> sidechainBurst (int onset, float level = 1.0f)
{
    std::vector<float> signal (blockSize, 0.0f);
    // An onset of 0 fills the whole block; one beyond blockSize would start the fill past the end.
    std::fill (signal.begin() + onset, signal.end(), level);
    return signal;
}

struct HitCase
{
    int onset;   // in the second block
    int kickAt;  // samples from the start of the second block
};

class SidechainThroughTheHost : public ::testing::TestWithParam<HitCase> {};

// The kick of a side-chain hit lands 2 ms after the onset, like the Kick button pressed there.
TEST_P (SidechainThroughTheHost, KicksAtTheEndOfTheHitsPeakWindow)
{
    const auto& c = GetParam();

    HostedTidewinder hit (true);
    hit.setParameter ("scKick", 100.0f);
    juce::AudioBuffer<float> withHit;
    // A block without a side-chain signal comes first, so that even an onset of 0 is a step up
    // from silence.
    hit.render (withHit);
    const auto burst = sidechainBurst (c.onset);
    hit.render (withHit, blockSize, {}, burst.data());
    hit.renderTail (withHit);

    HostedTidewinder pressed;
    juce::AudioBuffer<float> withButton;
    // Splitting the render here puts the press on the very sample of the expected kick. With
    // kickAt 96 the two renders take blockSize + 96 and blockSize - 96 samples, so both runs reach
    // two blocks before the tail.
    pressed.render (withButton, blockSize + c.kickAt);
    pressed.press ("kick");
    pressed.render (withButton, blockSize - c.kickAt);
    pressed.renderTail (withButton);

    ASSERT_GT (peak (withHit), 1e-4f);
    // One-sided: the sound may start later than the kick but not before it. The comparison with
    // the button holds the exact timing.
    EXPECT_GE (firstSound (withHit), blockSize + c.kickAt);
    EXPECT_LT (relativeDifference (withHit, withButton), 1e-6f);
}

// Each kick lies 96 samples after its onset, which is 2 ms at 48 kHz: 203 + 96 = 299. The last
// case still leaves the second render at least one sample after the press.
INSTANTIATE_TEST_SUITE_P (Onsets, SidechainThroughTheHost,
                          ::testing::Values (HitCase { 0, 96 }, HitCase { 200, 296 }, HitCase { 203, 299 },
                                             HitCase { 415, 511 }));

TEST (SidechainThroughTheHost, AQuieterHitKicksSofter)
{
    juce::AudioBuffer<float> loud, quiet;
    for (auto [level, output] : { std::pair { 1.0f, &loud }, { 0.1f, &quiet } })
    {
        HostedTidewinder hosted (true);
        hosted.setParameter ("scKick", 100.0f);
        const auto burst = sidechainBurst (100, level);
        hosted.render (*output, blockSize, {}, burst.data());
        hosted.renderTail (*output);
    }

    ASSERT_GT (peak (loud), 1e-4f);
    // A level of 0.1 is 20 * log10 (0.1) = -20 dB. The gain of 1 / 0.625 = 1.6 lifts the quiet run
    // to the loud one, which matches if the output scales with the strength of the kick.
    quiet.applyGain (1.0f / 0.625f); // -20 dBFS kicks at 0.625 of full strength
    EXPECT_LT (relativeDifference (loud, quiet), 1e-3f);
}

TEST (SidechainThroughTheHost, IsNotHeardAndDoesNothingWithTheAmountAtZero)
{
    // scKick is left alone here, so the test also relies on its default being zero. The output
    // must be exactly 0: neither a kick nor the burst itself may come through.
    HostedTidewinder hosted (true);
    juce::AudioBuffer<float> output;
    const auto burst = sidechainBurst (0);
    hosted.render (output, blockSize, {}, burst.data());
    hosted.renderTail (output);

    EXPECT_EQ (peak (output), 0.0f);
}

struct ControllerCase
{
    const char* description;
    MidiMessage message;
    const char* parameter; // what the controller stands in for
    float value;
};

class ControllersThroughTheHost : public ::testing::TestWithParam<ControllerCase> {};

// A kicked tank, then a controller in the next block: it sounds as the parameter it stands in for,
// set at the start of that block (where JUCE's host delivers controllers).
TEST_P (ControllersThroughTheHost, ActLikeTheParameterTheyStandInFor)
{
    const auto& c = GetParam();
    juce::AudioBuffer<float> withController, withParameter, untouched;

    // The third run gets neither controller nor parameter change; it shows what the kicked tank
    // sounds like when the second block brings nothing new.
    for (auto* output : { &withController, &withParameter, &untouched })
    {
        HostedTidewinder hosted;
        hosted.setParameter ("water", 60.0f);
        hosted.press ("kick");
        hosted.render (*output);
        juce::MidiBuffer midi;
        if (output == &withController)
            midi.addEvent (c.message, 0);
        // Set between the two renders, the value applies from the start of the second block, where
        // the controller event sits at offset 0.
        if (output == &withParameter)
            hosted.setParameter (c.parameter, c.value);
        hosted.render (*output, blockSize, midi);
        hosted.renderTail (*output);
    }

    ASSERT_GT (peak (untouched), 1e-4f);
    // Without this check, a controller and a parameter that both did nothing would pass as equal.
    EXPECT_GT (relativeDifference (withController, untouched), 1e-3f);
    EXPECT_LT (relativeDifference (withController, withParameter), 1e-4f);
}

// The pitch wheel runs from 0 to 16383 with its centre at 8192, and tension spans 5 either way:
// (12288 - 8192) / 8192 * 5 = 2.5. The top value is one step short of a full 8192, so it gives
// about 4.9994 and not 5.
INSTANTIATE_TEST_SUITE_P (
    Controllers, ControllersThroughTheHost,
    ::testing::Values (ControllerCase { "bend_half_up", MidiMessage::pitchWheel (1, 12288), "tension", 2.5f },
                       ControllerCase { "bend_full_up", MidiMessage::pitchWheel (1, 16383), "tension", 5.0f * 8191.0f / 8192.0f },
                       ControllerCase { "bend_full_down", MidiMessage::pitchWheel (1, 0), "tension", -5.0f },
                       ControllerCase { "mod_wheel_up", MidiMessage::controllerEvent (1, 1, 127), "slosh", 100.0f },
                       ControllerCase { "mod_wheel_down", MidiMessage::controllerEvent (1, 1, 0), "slosh", 0.0f }),
    testing::CaseName());

struct PedalCase
{
    const char* description;
    int pedal;    // controller 64 value
    bool scrapes;
};

class SustainThroughTheHost : public ::testing::TestWithParam<PedalCase> {};

// The pick sweeps along the spring; the pedal, held from the second block on, scrapes it exactly
// as the Scrape switch does.
TEST_P (SustainThroughTheHost, ScrapesFromSixtyFourUp)
{
    const auto& c = GetParam();
    juce::AudioBuffer<float> withPedal, withSwitch;

    for (auto* output : { &withPedal, &withSwitch })
    {
        HostedTidewinder hosted;
        for (int block = 0; block < 6; ++block)
        {
            // The pick moves before every block, from 20 to 80 in steps of 12, so it is still
            // travelling after the pedal goes down in block 1.
            hosted.setParameter ("pickPos", 20.0f + 12.0f * static_cast<float> (block));
            juce::MidiBuffer midi;
            if (block == 1 && output == &withPedal)
                midi.addEvent (MidiMessage::controllerEvent (1, 64, c.pedal), 0);
            // For a pedal value that must not scrape, the switch stays off too, and the reference
            // is the sweep alone.
            if (block == 1 && output == &withSwitch && c.scrapes)
                hosted.setParameter ("scrape", 1.0f);
            hosted.render (*output, blockSize, midi);
        }
    }

    // Checks both directions: a scrape must be heard, and a pedal at 63 must leave the moving pick
    // silent.
    EXPECT_EQ (peak (withPedal) > 1e-4f, c.scrapes);
    EXPECT_LT (relativeDifference (withPedal, withSwitch), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P (Pedal, SustainThroughTheHost,
                          ::testing::Values (PedalCase { "held_at_64", 64, true },
                                             PedalCase { "held_full", 127, true },
                                             PedalCase { "up_at_63", 63, false }),
                          testing::CaseName());

} // namespace
} // namespace tidewinder::host
