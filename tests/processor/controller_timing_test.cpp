#include "tests/processor/processor_fixture.h"
#include "tests/support/case_names.h"

namespace tidewinder
{
namespace
{

using juce::MidiMessage;
using testing::relativeDifference;
using testing::renderBlock;

struct TimingCase
{
    const char* description;
    MidiMessage message;
    int offset;
    const char* parameter; // what the controller stands in for
    float value;
};

class ControllerTiming : public ::testing::TestWithParam<TimingCase> {};

// A kicked tank under water; in the next block a controller at an offset sounds exactly like the
// parameter it stands in for, changed at a block boundary placed on that offset.
TEST_P (ControllerTiming, TakesEffectAtItsSampleOffset)
{
    const auto& c = GetParam();
    juce::AudioBuffer<float> withController, withParameter;

    for (auto* output : { &withController, &withParameter })
    {
        TidewinderProcessor processor;
        processor.prepareToPlay (48000.0, 512);
        testing::setRawValue (processor, "water", 60.0f);
        processor.pulseParameter ("kick");
        renderBlock (processor, *output, 512);

        if (output == &withController)
        {
            renderBlock (processor, *output, 512, testing::midiAt ({ { c.message, c.offset } }));
        }
        else
        {
            renderBlock (processor, *output, c.offset);
            testing::setRawValue (processor, c.parameter, c.value);
            renderBlock (processor, *output, 512 - c.offset);
        }

        for (int i = 0; i < 3; ++i)
            renderBlock (processor, *output, 512);
        processor.releaseResources();
    }

    ASSERT_GT (testing::peak (withController), 1e-4f);
    EXPECT_LT (relativeDifference (withController, withParameter), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P (
    Controllers, ControllerTiming,
    ::testing::Values (TimingCase { "bend at 100", MidiMessage::pitchWheel (1, 12288), 100, "tension", 2.5f },
                       TimingCase { "bend at 103", MidiMessage::pitchWheel (1, 4096), 103, "tension", -2.5f },
                       TimingCase { "wheel at 300", MidiMessage::controllerEvent (1, 1, 127), 300, "slosh", 100.0f },
                       TimingCase { "wheel at 511", MidiMessage::controllerEvent (1, 1, 0), 511, "slosh", 0.0f }),
    testing::CaseName());

class PedalTiming : public ::testing::TestWithParam<int> {};

// With the pick sweeping, the pedal pressed at an offset scrapes like the Scrape switch turned on
// at a block boundary placed on that offset.
TEST_P (PedalTiming, ScrapesFromItsSampleOffset)
{
    const auto offset = GetParam();
    juce::AudioBuffer<float> withPedal, withSwitch;

    for (auto* output : { &withPedal, &withSwitch })
    {
        TidewinderProcessor processor;
        processor.prepareToPlay (48000.0, 512);
        for (int block = 0; block < 5; ++block)
        {
            testing::setRawValue (processor, "pickPos", 20.0f + 15.0f * static_cast<float> (block));
            if (block != 1)
                renderBlock (processor, *output, 512);
            else if (output == &withPedal)
                renderBlock (processor, *output, 512, testing::midiAt ({ { MidiMessage::controllerEvent (1, 64, 100), offset } }));
            else
            {
                renderBlock (processor, *output, offset);
                testing::setRawValue (processor, "scrape", 1.0f);
                renderBlock (processor, *output, 512 - offset);
            }
        }
        processor.releaseResources();
    }

    ASSERT_GT (testing::peak (withPedal), 1e-4f);
    EXPECT_LT (relativeDifference (withPedal, withSwitch), 1e-6f);
}

// The pick moves on a grid of 16 samples: offsets on both sides of a grid line.
INSTANTIATE_TEST_SUITE_P (Offsets, PedalTiming, ::testing::Values (115, 116, 300));

} // namespace
} // namespace tidewinder
