/*
 * Checks which data the open editor shows as its timer ticks, with timerCallback called by hand in
 * place of a running timer. The display snapshot comes from the parameters until the engine's side
 * publishes one to the processor's mailbox, which the next tick picks up. Programs travel both
 * ways: a change by the host reaches the preset bar on a tick, and a choice in the bar sets the
 * processor's parameters.
 */
#include "editor/snapshot_from_parameters.h"
#include "processor/engine_params_reader.h"
#include "processor/program_table.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/snapshot_fixtures.h"
#include "tests/processor/processor_fixture.h"
#include "tests/support/pixels.h"

namespace tidewinder
{
namespace
{

using testing::EditorTest;

using testing::differingPixels;

TEST_F (EditorTest, WithNoAudioTheViewsDrawTheParametersAndFollowAKnobWithinOneTick)
{
    auto& editor = open();
    auto in = inspect();
    EXPECT_EQ (in.displaySnapshot().length[0], snapshotFromParameters (processor.parameters).length[0]);

    editor.timerCallback();
    const auto shortSprings = testing::paintToImage (in.dispersionView());
    // Copied before the change, because displaySnapshot returns a reference to what the next tick
    // overwrites.
    const auto shortLength = in.displaySnapshot().length[0];

    testing::setRawValue (processor, "length", 30.0f);
    editor.timerCallback();

    EXPECT_GT (in.displaySnapshot().length[0], shortLength);
    EXPECT_GT (differingPixels (shortSprings, testing::paintToImage (in.dispersionView())), 200);
}

TEST_F (EditorTest, AnEngineSnapshotReplacesTheParameterPictureUntilThirteenTicksPassWithoutOne)
{
    auto& editor = open();
    auto in = inspect();
    const auto quietPanel = testing::paintToImage (in.tankPanel());

    const auto ringing = testing::ringingSnapshot (EngineParams {});
    // A snapshot made from the parameters has serial 0, so a serial above 0 tells the engine's
    // apart in the checks below.
    ASSERT_GT (ringing.serial, 0);
    processor.getSnapshotMailbox().publish (ringing);
    editor.timerCallback();

    EXPECT_EQ (in.displaySnapshot().serial, ringing.serial);
    EXPECT_EQ (in.idleTicks(), 0);
    EXPECT_GT (differingPixels (quietPanel, testing::paintToImage (in.tankPanel())), 100); // the meters show it

    for (int tick = 1; tick <= 12; ++tick)
    {
        editor.timerCallback();
        ASSERT_EQ (in.displaySnapshot().serial, ringing.serial) << "idle tick " << tick;
    }

    // The thirteenth tick in a row without a new snapshot returns to the parameters; serial and
    // meter level go back to 0 with it.
    editor.timerCallback();
    EXPECT_EQ (in.displaySnapshot().serial, 0);
    EXPECT_EQ (in.displaySnapshot().springRms[0], 0.0f);
    EXPECT_EQ (in.displaySnapshot().length[0], snapshotFromParameters (processor.parameters).length[0]);
}

// Within three ticks, unless a saved preset is loaded.
TEST_F (EditorTest, AProgramChosenByTheHostShowsInThePresetBar)
{
    auto& editor = open();
    auto in = inspect();
    auto* box = dynamic_cast<juce::ComboBox*> (in.presetBar().getChildren()[0]);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getText(), processor.getProgramName (0));

    processor.setCurrentProgram (4);
    editor.timerCallback();
    editor.timerCallback();
    // After two ticks the old name still stands; the third is the one that brings the new name.
    EXPECT_EQ (box->getText(), processor.getProgramName (0));
    editor.timerCallback();
    EXPECT_EQ (box->getText(), processor.getProgramName (4));
}

TEST_F (EditorTest, AFactoryProgramChosenInTheBarSetsEveryParameter)
{
    open();
    inspect().chooseFactoryProgram (4);

    EXPECT_EQ (processor.getCurrentProgram(), 4);
    EXPECT_TRUE (processor.programSelected.load());
    for (const auto& row : params::parameterTable)
        EXPECT_NEAR (params::readRawValue (processor.parameters, row.id), params::programValue (params::programTable[4], row),
                     1.0e-3f)
            << row.id;
}

} // namespace
} // namespace tidewinder
