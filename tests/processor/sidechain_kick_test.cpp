/*
 * Checks the path from the side-chain input through the processor to the kick count and gain
 * handed to the engine. The fixture turns the side-chain bus on, renderWithHit() renders one block
 * with a burst on it, and the tests read engineParams() afterwards. Kick counts accumulate over
 * blocks, and a hit may only show up in the block after its onset.
 */
#include "tests/processor/processor_fixture.h"

namespace tidewinder
{
namespace
{

// A processor whose side-chain is on, fed four channels: main left and right, side-chain left and right.
class SidechainKicks : public testing::ProcessorFixture
{
protected:
    // The bus layout changes while the processor is released, and prepareToPlay then runs with the
    // new layout. EXPECT is used because ASSERT cannot return from a constructor.
    SidechainKicks()
    {
        processor.releaseResources();
        EXPECT_TRUE (processor.enableAllBuses());
        processor.prepareToPlay (sampleRate, 1024);
    }

    // Renders a block whose side-chain holds a full-scale burst from `onset` on.
    void renderWithHit (int onset, int numSamples = 1024)
    {
        juce::AudioBuffer<float> block (4, numSamples);
        block.clear();
        // A negative onset ends the loop at once and leaves the block silent. Channel 2 is the
        // side-chain's left; the main channels stay at zero.
        for (int i = onset; i >= 0 && i < numSamples; ++i)
            block.setSample (2, i, 1.0f);
        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
        output.makeCopyOf (block);
    }

    juce::AudioBuffer<float> output;
};

TEST_F (SidechainKicks, AHitKicksWithItsStrengthScaledByTheSidechainAmount)
{
    setParameter ("scKick", 50.0f);
    renderWithHit (100);

    EXPECT_EQ (engineParams().kickCount, 1);
    EXPECT_FLOAT_EQ (engineParams().kickGain, 0.5f);
}

TEST_F (SidechainKicks, AHitNearTheEndOfABlockKicksInTheNextOne)
{
    setParameter ("scKick", 100.0f);
    // Only 24 samples remain after the onset, too few for the 2 ms peak window at any rate above
    // 12 kHz.
    renderWithHit (1000);
    EXPECT_EQ (engineParams().kickCount, 0);

    renderWithHit (-1);
    EXPECT_EQ (engineParams().kickCount, 1);
}

TEST_F (SidechainKicks, TheSidechainIsNeverHeard)
{
    setParameter ("scKick", 100.0f);
    setParameter ("mix", 0.0f);
    processor.reset();
    // The main input is silent, so a non-zero output sample could only stem from the side-chain
    // burst or the kick it causes.
    renderWithHit (0);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (channel, i), 0.0f);
}

TEST_F (SidechainKicks, ButtonPressesAndHitsAddUp)
{
    setParameter ("scKick", 100.0f);
    processor.pulseParameter ("kick");
    renderWithHit (10);

    EXPECT_EQ (engineParams().kickCount, 2);
}

TEST_F (SidechainKicks, NothingKicksWhileTheAmountIsZero)
{
    // The amount is left unset, so this relies on scKick starting at zero.
    renderWithHit (10);
    EXPECT_EQ (engineParams().kickCount, 0);
}

// Uses the plain fixture, without the bus setup of SidechainKicks.
class DisabledSidechain : public testing::ProcessorFixture {};

TEST_F (DisabledSidechain, LeavesTheSidechainAmountWithoutEffect)
{
    // Only the main input arrives, and its transients kick nothing.
    setParameter ("scKick", 100.0f);
    juce::AudioBuffer<float> loud (2, 512);
    loud.clear();
    for (int i = 100; i < 512; ++i)
        loud.setSample (0, i, 1.0f), loud.setSample (1, i, 1.0f);
    juce::MidiBuffer midi;
    processor.processBlock (loud, midi);

    EXPECT_EQ (engineParams().kickCount, 0);
}

} // namespace
} // namespace tidewinder
