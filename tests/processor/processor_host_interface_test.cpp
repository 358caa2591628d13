/*
 * Checks what a host can learn from a processor before it plays anything: the bus layouts it
 * accepts, its buses and its answers to general queries. The table test builds each layout in the
 * processor's bus order and only asks whether it is supported, without applying it. None of the
 * tests calls prepareToPlay, so these answers must not depend on it.
 */
#include "processor/tidewinder_processor.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

namespace tidewinder
{
namespace
{

using Set = juce::AudioChannelSet;

struct LayoutCase
{
    const char* description;
    Set input;
    Set output;
    // Set::disabled() stands for a side-chain that is present as a bus but has no channels.
    Set sidechain;
    bool accepted;
};

class BusLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P (BusLayouts, AcceptOnlyMonoOrStereoWithoutFoldingStereoDown)
{
    const auto& c = GetParam();
    TidewinderProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (c.input);
    // Added even when disabled, because JUCE refuses a layout whose number of buses differs from
    // the processor's. The main input has to come first, since index 0 is the input and index 1
    // the side-chain.
    layout.inputBuses.add (c.sidechain);
    layout.outputBuses.add (c.output);

    EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted);
}

// Mono may widen to stereo, but stereo may not fold down to mono. The side-chain is judged apart
// from the main buses and may have no channels, one or two.
INSTANTIATE_TEST_SUITE_P (
    Layouts, BusLayouts,
    ::testing::Values (LayoutCase { "mono to mono", Set::mono(), Set::mono(), Set::disabled(), true },
                       LayoutCase { "stereo to stereo", Set::stereo(), Set::stereo(), Set::disabled(), true },
                       LayoutCase { "mono to stereo", Set::mono(), Set::stereo(), Set::disabled(), true },
                       LayoutCase { "stereo to mono", Set::stereo(), Set::mono(), Set::disabled(), false },
                       LayoutCase { "no main input", Set::disabled(), Set::stereo(), Set::disabled(), false },
                       LayoutCase { "5.1 output", Set::stereo(), Set::create5point1(), Set::disabled(), false },
                       LayoutCase { "5.1 input", Set::create5point1(), Set::stereo(), Set::disabled(), false },
                       LayoutCase { "mono side-chain", Set::stereo(), Set::stereo(), Set::mono(), true },
                       LayoutCase { "stereo side-chain", Set::mono(), Set::stereo(), Set::stereo(), true },
                       LayoutCase { "three-channel side-chain", Set::stereo(), Set::stereo(), Set::createLCR(), false }),
    testing::CaseName());

TEST (TidewinderProcessor, OffersInputSidechainAndOutputBuses)
{
    TidewinderProcessor processor;

    // The bus counts are asserted because getBus returns null for a missing index and the lines
    // below dereference it.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabled());
    EXPECT_FALSE (processor.getBus (true, 1)->isEnabled());
    // The bus starts disabled yet still reports stereo as its default layout.
    EXPECT_EQ (processor.getBus (true, 1)->getDefaultLayout(), Set::stereo());
    EXPECT_EQ (processor.getChannelLayoutOfBus (false, 0), Set::stereo());
}

TEST (TidewinderProcessor, AnswersTheHostsQueries)
{
    TidewinderProcessor processor;

    EXPECT_EQ (processor.getName(), "Tidewinder");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 20.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    // Written as a number and not as numParameters, so adding or removing a parameter fails here
    // until the count is changed too.
    EXPECT_EQ (processor.getParameters().size(), 44);
}

} // namespace
} // namespace tidewinder
