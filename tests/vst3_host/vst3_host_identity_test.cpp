/*
 * Checks what a host can learn about the plug-in without playing it: its description, then the
 * tail, MIDI flags and buses of a loaded instance. The bus layouts come from a table that feeds
 * one parameterised test, which asks for a verdict on each layout and renders no audio. Each test
 * obtains its own description or instance, so none depends on what another did.
 */
#include "tests/support/case_names.h"
#include "tests/vst3_host/hosted_tidewinder.h"

#include <gtest/gtest.h>

namespace tidewinder::host
{
namespace
{

TEST (HostedIdentity, NamesTheProductItsVendorVersionAndCategory)
{
    const auto description = describeTidewinder();

    EXPECT_EQ (description.name, "Tidewinder");
    EXPECT_EQ (description.manufacturerName, "Velk Audio");
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_EQ (description.category, "Fx");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
}

TEST (HostedIdentity, RingsTwentySecondsAcceptsMidiAndProducesNone)
{
    HostedTidewinder hosted;

    EXPECT_EQ (hosted.plugin().getName(), "Tidewinder");
    // The tolerance is one sample period, which leaves room for a tail that is passed on as a
    // whole number of samples.
    EXPECT_NEAR (hosted.plugin().getTailLengthSeconds(), 20.0, 1.0 / sampleRate);
    EXPECT_TRUE (hosted.plugin().acceptsMidi());
    EXPECT_FALSE (hosted.plugin().producesMidi());
}

using Set = juce::AudioChannelSet;

struct LayoutCase
{
    const char* description;
    Set input;
    Set sidechain;
    Set output;
    bool accepted;
};

class HostedBusLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P (HostedBusLayouts, AreAcceptedOrRefusedAsTheProcessorSays)
{
    const auto& c = GetParam();
    const auto plugin = loadTidewinder();

    // The layout below is built for two input buses and one output. With other counts a refusal
    // could come from the mismatch alone, and the cases that expect false would pass for the wrong
    // reason.
    ASSERT_EQ (plugin->getBusCount (true), 2);
    ASSERT_EQ (plugin->getBusCount (false), 1);

    juce::AudioProcessor::BusesLayout layout;
    // The order matters: a bus is known by its position, so the main input goes in first and the
    // sidechain second.
    layout.inputBuses.add (c.input);
    layout.inputBuses.add (c.sidechain);
    layout.outputBuses.add (c.output);
    EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), c.accepted);
}

// Mono may widen to stereo, but stereo may not fold down to mono. The sidechain may be off, mono
// or stereo beside a stereo main path; three channels there, or 5.1 on either main bus, must be
// refused.
INSTANTIATE_TEST_SUITE_P (
    Layouts, HostedBusLayouts,
    ::testing::Values (LayoutCase { "stereo_to_stereo", Set::stereo(), Set::disabled(), Set::stereo(), true },
                       LayoutCase { "mono_to_mono", Set::mono(), Set::disabled(), Set::mono(), true },
                       LayoutCase { "mono_to_stereo", Set::mono(), Set::disabled(), Set::stereo(), true },
                       LayoutCase { "stereo_sidechain", Set::stereo(), Set::stereo(), Set::stereo(), true },
                       LayoutCase { "mono_sidechain", Set::stereo(), Set::mono(), Set::stereo(), true },
                       LayoutCase { "stereo_to_mono", Set::stereo(), Set::disabled(), Set::mono(), false },
                       LayoutCase { "surround_output", Set::stereo(), Set::disabled(), Set::create5point1(), false },
                       LayoutCase { "surround_input", Set::create5point1(), Set::disabled(), Set::stereo(), false },
                       LayoutCase { "three_channel_sidechain", Set::stereo(), Set::createLCR(), Set::stereo(), false }),
    testing::CaseName());

TEST (HostedBuses, StartWithStereoInAndOutAndTheSidechainOff)
{
    const auto plugin = loadTidewinder();

    EXPECT_EQ (plugin->getChannelLayoutOfBus (true, 0), Set::stereo());
    EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), Set::stereo());
    EXPECT_FALSE (plugin->getBus (true, 1)->isEnabled());
    EXPECT_EQ (plugin->getBus (true, 1)->getName(), "Sidechain");
}

} // namespace
} // namespace tidewinder::host
