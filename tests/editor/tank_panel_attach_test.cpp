/*
 * Checks the link between the tank panel's controls and the processor's parameters in both
 * directions. Clicks and drags have to reach the host as a begin, the changes and an end, and a
 * parameter that moves has to show in its control. The add and remove buttons work from the spring
 * count of the last snapshot, so tests that need rows call update first. The gesture log is made
 * after that setup and holds what the action under test sends.
 */
#include "processor/engine_params_reader.h"
#include "tests/editor/host_gesture_log.h"
#include "tests/editor/tank_panel_fixture.h"
#include "tests/processor/processor_fixture.h"
#include "tests/ui_kit/desktop_test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace tidewinder
{
namespace
{

using testing::tankSnapshot;

struct TankPanelAttachTest : ::testing::Test, testing::TankPanelFixture
{
    float raw (const char* id) { return params::readRawValue (processor.parameters, id); }

    // A click as the framework delivers it: toggling and radio groups included.
    static void click (juce::Button& button)
    {
        // triggerClick only posts a message. Without running the queue the button would not have
        // acted when the test looks.
        button.triggerClick();
        velk_ui::test::runPendingMessages();
    }

    // A drag across a bar from `from` to `to` (panel x coordinates), as a person makes it.
    void drag (juce::Slider& bar, float from, float to)
    {
        // Mouse events are in the bar's own coordinates, so the bar's x is taken off: on a level
        // bar that starts at 114, a drag from 130 to 150 runs from 16 to 36.
        const auto y = (float) bar.getHeight() / 2.0f;
        bar.mouseDown (testing::mouseEventAt (bar, { from - (float) bar.getX(), y }, testing::leftButton));
        bar.mouseDrag (testing::mouseEventAt (bar, { to - (float) bar.getX(), y }, testing::leftButton, 1, true));
        bar.mouseUp (testing::mouseEventAt (bar, { to - (float) bar.getX(), y }, {}, 1, true));
    }
};

TEST_F (TankPanelAttachTest, EveryControlIsFoundByItsId)
{
    juce::StringArray ids { "control.mode", "removeSpring", "control.xover1", "control.xover2", "control.xover3" };
    for (int n = 1; n <= 4; ++n)
        for (const auto* stem : { "addSpring", "control.level", "control.decayMul", "control.mute", "control.solo",
                                  "control.material" })
            ids.add (stem + juce::String (n));

    for (const auto& id : ids)
        EXPECT_NE (panel.findChildWithID (id), nullptr) << id;
    // JUCE turns off the other buttons of a radio group only among siblings, so both buttons need
    // the same parent.
    EXPECT_EQ (panel.tankButton.getParentComponent(), &panel.modeArea);
    EXPECT_EQ (panel.bandsButton.getParentComponent(), &panel.modeArea);
}

TEST_F (TankPanelAttachTest, TheModeSwitchShowsTheModeBeforeAnySnapshot)
{
    testing::setRawValue (processor, "mode", 1.0f);
    TankPanel fresh;
    // The mode is already Bands when the panel is attached, so attaching has to read the current
    // value and not wait for a change.
    fresh.attach (processor.parameters);

    EXPECT_TRUE (fresh.bandsButton.getToggleState());
    EXPECT_FALSE (fresh.tankButton.getToggleState());
    EXPECT_EQ (fresh.modeLabel.getText(), "BANDS");

    testing::setRawValue (processor, "mode", 0.0f);
    EXPECT_TRUE (fresh.tankButton.getToggleState());
    EXPECT_EQ (fresh.modeLabel.getText(), "TANK");
}

TEST_F (TankPanelAttachTest, ClickingBandsSetsTheModeInOneGestureAndAgainDoesNothing)
{
    testing::HostGestureLog log (processor);
    click (panel.bandsButton);
    EXPECT_EQ (log.events, juce::StringArray ({ "begin mode", "mode = 1.0000", "end mode" }));
    EXPECT_TRUE (panel.bandsButton.getToggleState());
    EXPECT_FALSE (panel.tankButton.getToggleState());

    // Bands is already on, so the log stays at its three events. The click on Tank below then
    // starts at index 3.
    click (panel.bandsButton);
    EXPECT_EQ (log.events.size(), 3);

    click (panel.tankButton);
    EXPECT_EQ (log.events[3], "begin mode");
    EXPECT_EQ (raw ("mode"), 0.0f);
}

// The radio group turns Tank off as Bands turns on; only Bands acts. Host automation that has just
// moved the mode to Bands, and has not yet reached the buttons, shows it.
TEST_F (TankPanelAttachTest, AClickOnBandsActsForBandsAlone)
{
    testing::HostGestureLog log (processor);
    // The click is only queued here. The parameter moves to Bands before the click is handled, and
    // the log is cleared in between so that the host's own change is not counted. If Tank acted on
    // being turned off, a mode event would show up and the value could fall back to 0.
    panel.bandsButton.triggerClick();
    std::thread ([this] { testing::setRawValue (processor, "mode", 1.0f); }).join(); // the audio thread
    log.events.clear();
    velk_ui::test::runPendingMessages();

    EXPECT_EQ (log.of ("mode"), "");
    EXPECT_EQ (raw ("mode"), 1.0f);
    EXPECT_TRUE (panel.bandsButton.getToggleState());
    EXPECT_FALSE (panel.tankButton.getToggleState());
}

TEST_F (TankPanelAttachTest, AddAndRemoveButtonsActOnTheSpringCountOfTheLastSnapshot)
{
    panel.update (tankSnapshot (3));
    testing::HostGestureLog log (processor);

    // The parameter counts from 0, so it is one less than the number of springs: three springs
    // less one is two, sent as 1.
    click (panel.removeButton);
    EXPECT_EQ (log.events, juce::StringArray ({ "begin springs", "springs = 1.0000", "end springs" }));

    // The host's change shows only once the engine's next snapshot has the new count.
    EXPECT_TRUE (panel.removeButton.isVisible());
    EXPECT_FALSE (panel.addButtons[2].isVisible());
    panel.update (tankSnapshot (2));
    EXPECT_TRUE (panel.addButtons[2].isVisible());

    log.events.clear();
    // Two springs are in use, and the button of the fourth row goes straight to four, sent as 3,
    // without stopping at three.
    click (panel.addButtons[3]);
    EXPECT_EQ (log.events, juce::StringArray ({ "begin springs", "springs = 3.0000", "end springs" }));
    EXPECT_EQ (panel.addButtons[3].getTooltip(), "Add spring 4 to the tank: Springs goes up to 4. In Bands mode "
                                                 "that is one more band. Its tail starts from silence.");
}

TEST_F (TankPanelAttachTest, NothingIsRemovedFromASingleSpring)
{
    panel.update (tankSnapshot (1));
    testing::HostGestureLog log (processor);
    // The button is hidden with a single spring, so its handler is called directly: it has to hold
    // the lower limit by itself.
    panel.removeButton.onClick();
    EXPECT_TRUE (log.events.isEmpty());
}

TEST_F (TankPanelAttachTest, DraggingABarSetsItsParameterInOneGestureAndTheParameterMovesTheBar)
{
    panel.update (tankSnapshot (4, true));
    auto& level = panel.levelSliders[1];
    EXPECT_EQ (level.getTextFromValue (level.getValue()), "0.0 dB");
    EXPECT_EQ (panel.crossoverSliders[0].getTextFromValue (panel.crossoverSliders[0].getValue()), "600 Hz");

    testing::HostGestureLog log (processor);
    drag (level, 130.0f, 150.0f);
    // A drag may send more than one value, so only the first two events and the last are fixed.
    ASSERT_GE (log.events.size(), 3);
    EXPECT_EQ (log.events[0], "begin level2");
    EXPECT_TRUE (log.events[1].startsWith ("level2 = "));
    EXPECT_EQ (log.events[log.events.size() - 1], "end level2");
    EXPECT_NE (raw ("level2"), 0.0f);

    // No messages are run here: a change made on this thread has to reach the bar before the call
    // returns.
    testing::setRawValue (processor, "decayMul3", 1.5f);
    EXPECT_NEAR (panel.decaySliders[2].getValue(), 1.5, 1.0e-4);
    testing::setRawValue (processor, "xover2", 3000.0f);
    EXPECT_NEAR (panel.crossoverSliders[1].getValue(), 3000.0, 0.1);
}

// The bar makes its double-click itself from the presses on it (the tests in a host press them); an
// Alt-click returns it to the same default.
TEST_F (TankPanelAttachTest, AnAltClickReturnsABarToItsDefault)
{
    panel.update (tankSnapshot (4, true));
    const std::pair<juce::Slider*, const char*> bars[] = {
        { &panel.levelSliders[0], "level1" },        { &panel.decaySliders[3], "decayMul4" },
        { &panel.crossoverSliders[0], "xover1" },    { &panel.crossoverSliders[1], "xover2" },
        { &panel.crossoverSliders[2], "xover3" },
    };
    // In the order of the bars above.
    const float defaults[] = { 0.0f, 1.0f, 600.0f, 2400.0f, 6000.0f };

    for (size_t b = 0; b < std::size (bars); ++b)
    {
        auto& [bar, id] = bars[b];
        // Puts the parameter at the bottom of its range, so the press has to bring the default
        // back rather than find it there.
        testing::setRawValue (processor, id, processor.parameters.getParameterRange (id).start);
        bar->mouseDown (testing::mouseEventAt (*bar, { 10.0f, 6.0f }, testing::leftButton.withFlags (juce::ModifierKeys::altModifier)));
        EXPECT_NEAR (raw (id), defaults[b], 1.0e-3f) << id;
    }
}

TEST_F (TankPanelAttachTest, MuteSoloAndMaterialFollowTheirParametersBothWays)
{
    panel.update (tankSnapshot (2));
    testing::HostGestureLog log (processor);

    click (panel.muteButtons[1]);
    EXPECT_EQ (log.events, juce::StringArray ({ "begin mute2", "mute2 = 1.0000", "end mute2" }));
    EXPECT_EQ (panel.muteButtons[1].getButtonText(), "M");
    EXPECT_EQ (panel.soloButtons[0].getButtonText(), "S");

    testing::setRawValue (processor, "solo1", 1.0f);
    EXPECT_TRUE (panel.soloButtons[0].getToggleState());

    auto& material = panel.materialBoxes[0];
    EXPECT_EQ (material.getNumItems(), 4);
    EXPECT_EQ (material.getItemText (2), "Bronze");
    // Item ids count from 1, because 0 means no selection in a JUCE combo box, so id 4 is raw
    // value 3. The synchronous notification makes the parameter change before the next line reads
    // it.
    material.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (raw ("material1"), 3.0f);
    testing::setRawValue (processor, "material1", 1.0f);
    EXPECT_EQ (material.getText(), "Stainless");
}

} // namespace
} // namespace tidewinder
