/*
 * Builds single parameter controls on a real processor and checks them from both sides: what a
 * mouse or menu action writes to the parameter and reports to the host, and what a parameter
 * change does to the control. Further tests cover layout, text colours and the drawing of the
 * knob, which is compared pixel by pixel with the skin's painter called directly. Controls are
 * made before the gesture log is attached, so the log starts with the user's action.
 */
#include "editor/parameter_control.h"
#include "editor/parameter_rows.h"
#include "processor/engine_params_reader.h"
#include "processor/tidewinder_processor.h"
#include "tests/editor/host_gesture_log.h"
#include "tests/editor/view_test_support.h"
#include "tests/processor/processor_fixture.h"
#include "tests/support/case_names.h"
#include "tests/ui_kit/ui_kit_test_support.h"

#include <gtest/gtest.h>

namespace tidewinder
{
namespace
{

using controls::Control;

// The editor's knob cell.
constexpr int cellWidth = 91, cellHeight = 85;

// Controls are locals of the tests, so they are destroyed before this fixture's processor, on
// whose parameters they are built.
struct ControlTest : ::testing::Test
{
    std::unique_ptr<Control> make (const char* id)
    {
        // The row is dereferenced unchecked, so id must name an existing parameter row.
        return std::make_unique<Control> (processor.parameters, *findParameterRow (id));
    }

    float raw (const char* id) { return params::readRawValue (processor.parameters, id); }

    TidewinderProcessor processor;
};

TEST_F (ControlTest, AFloatRowIsACaptionedKnobAndAChoiceRowACaptionedBox)
{
    const auto gauge = make ("wireGauge");
    EXPECT_EQ (gauge->label.getText(), "WIRE GAUGE");
    EXPECT_EQ (gauge->knob.getParentComponent(), gauge.get());
    EXPECT_EQ (gauge->knob.getComponentID(), "control.wireGauge");
    // A control has both a knob and a choice box as members, but just the one that suits its row
    // is added as a child; the other has no parent.
    EXPECT_EQ (gauge->choiceBox.getParentComponent(), nullptr);
    EXPECT_EQ (gauge->knob.getTextBoxWidth(), 74);
    EXPECT_EQ (gauge->knob.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_NEAR (gauge->knob.getValue(), 0.4, 1.0e-6);

    const auto springs = make ("springs");
    EXPECT_EQ (springs->label.getText(), "SPRINGS");
    EXPECT_EQ (springs->knob.getParentComponent(), nullptr);
    EXPECT_EQ (springs->choiceBox.getComponentID(), "control.springs");
    ASSERT_EQ (springs->choiceBox.getNumItems(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (springs->choiceBox.getItemText (i), juce::String (i + 1));
        // Item ids start at 1 because a JUCE combo box keeps 0 for "nothing selected", so the
        // choice index is the id less 1.
        EXPECT_EQ (springs->choiceBox.getItemId (i), i + 1);
    }
    EXPECT_EQ (springs->choiceBox.getSelectedId(), 3); // the default: three springs
}

TEST_F (ControlTest, ChoosingAnItemSetsTheChoiceIndexInOneGesture)
{
    const auto springs = make ("springs");
    testing::HostGestureLog log (processor);

    // Synchronous notification runs the listeners inside this call, so the log is complete on the
    // next line. Id 2 is choice index 1, hence the logged 1.0000.
    springs->choiceBox.setSelectedId (2, juce::sendNotificationSync);

    EXPECT_EQ (log.events, juce::StringArray ({ "begin springs", "springs = 1.0000", "end springs" }));
}

TEST_F (ControlTest, DraggingTheKnobSetsItsParameterInOneGestureAndTheParameterMovesTheKnob)
{
    const auto mix = make ("mix");
    // The knob gets its area from the control's size, and the mouse positions below are meant for
    // that area.
    mix->setSize (cellWidth, cellHeight);
    testing::HostGestureLog log (processor);

    auto& knob = mix->knob;
    knob.mouseDown (testing::mouseEventAt (knob, { 45.0f, 30.0f }, testing::leftButton));
    knob.mouseDrag (testing::mouseEventAt (knob, { 45.0f, 12.0f }, testing::leftButton));
    knob.mouseUp (testing::mouseEventAt (knob, { 45.0f, 12.0f }));

    // One drag may report several values, so the test fixes the first two events and the last, and
    // not the total.
    ASSERT_GE (log.events.size(), 3);
    EXPECT_EQ (log.events[0], "begin mix");
    EXPECT_TRUE (log.events[1].startsWith ("mix = "));
    EXPECT_EQ (log.events[log.events.size() - 1], "end mix");
    EXPECT_GT (raw ("mix"), 35.0f); // upward is more

    // The other direction: a value set on the parameter must reach the knob without a mouse event.
    testing::setRawValue (processor, "mix", 80.0f);
    EXPECT_NEAR (knob.getValue(), 80.0, 1.0e-4);
}

TEST_F (ControlTest, DoubleClickAndAltClickReturnAKnobToItsDefault)
{
    const auto decay = make ("decay");
    decay->setSize (cellWidth, cellHeight);
    auto& knob = decay->knob;

    // Moved off the default first, otherwise a reset that did nothing would pass. The same is done
    // again before the alt-click.
    testing::setRawValue (processor, "decay", 8.0f);
    knob.mouseDoubleClick (testing::mouseEventAt (knob, { 45.0f, 30.0f }, testing::leftButton, 2));
    EXPECT_NEAR (raw ("decay"), 4.4f, 1.0e-4f);

    testing::setRawValue (processor, "decay", 8.0f);
    // JUCE keeps buttons and keys in one set of flags, so an alt-click needs the left button named
    // as well.
    const juce::ModifierKeys altClick (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    knob.mouseDown (testing::mouseEventAt (knob, { 45.0f, 30.0f }, altClick));
    knob.mouseUp (testing::mouseEventAt (knob, { 45.0f, 30.0f }));
    EXPECT_NEAR (raw ("decay"), 4.4f, 1.0e-4f);
}

TEST_F (ControlTest, LayoutInAKnobCellAndInAStripTooShortForTheCaption)
{
    const auto springs = make ("springs");
    springs->setSize (cellWidth, cellHeight);
    EXPECT_EQ (springs->label.getBounds(), juce::Rectangle<int> (0, 0, 91, 16));
    // The caption takes 16 of the 85 px. The box, 26 px high, is centred in the remaining 69: 16 +
    // 21.5, cut to 37. It keeps 4 px free on either side, 91 - 8 = 83.
    EXPECT_EQ (springs->choiceBox.getBounds(), juce::Rectangle<int> (4, 37, 83, 26));

    const auto twist = make ("twist");
    twist->setSize (cellWidth, cellHeight);
    EXPECT_EQ (twist->knob.getBounds(), juce::Rectangle<int> (0, 16, 91, 69));
    // Less than the caption's 16 px: the caption takes all 10 and the knob is left with no height,
    // not a negative one.
    twist->setSize (cellWidth, 10);
    EXPECT_EQ (twist->label.getBounds(), juce::Rectangle<int> (0, 0, 91, 10));
    EXPECT_EQ (twist->knob.getHeight(), 0);
}

// The knob of a control in a cell, drawn by the skin's painter: an output-stage knob over the whole
// slider area, any other 10 pixels in from the sides and 6 from the top and bottom.
struct KnobCase
{
    const char* description;
    const char* skin;
    const char* parameter;
    // True for a knob drawn inside margins, false for one of the output stage.
    bool inset;
};

class ControlKnobTest : public ControlTest,
                        public ::testing::WithParamInterface<KnobCase>
{
};

TEST_P (ControlKnobTest, TheSkinsPainterDrawsTheKnobInItsArea)
{
    const auto& skin = velk_ui::findSkin (GetParam().skin);
    // Declared before the control, so the frame and its look-and-feel outlive the component drawn
    // with them.
    testing::SkinnedFrame frame (skin);
    const auto control = make (GetParam().parameter);
    frame.hold (*control, cellWidth, cellHeight);
    EXPECT_EQ (control->isOutputStage(), ! GetParam().inset);

    const auto image = testing::paintToImage (*control);

    // The slider area is the knob less its text box below: (0, 16, 91, 51) in the control.
    auto& knob = control->knob;
    // The slider layout is in the knob's own coordinates; adding the knob's position moves it into
    // the control's, where the image is read. The text box accounts for the other 18 of the knob's
    // 69 px.
    const auto area = frame.lookAndFeel.getSliderLayout (knob).sliderBounds + knob.getPosition();
    ASSERT_EQ (area, juce::Rectangle<int> (0, 16, 91, 51));
    // Inset, the area becomes 71 by 39 px at (10, 22).
    const auto drawn = GetParam().inset ? area.withTrimmedLeft (10).withTrimmedRight (10).reduced (0, 6) : area;

    juce::Image expected (juce::Image::ARGB, cellWidth, cellHeight, true);
    {
        // The inner braces end the Graphics before the pixels are read, because a platform context
        // may hold back its drawing until it is destroyed.
        juce::Graphics g (expected);
        const auto rotary = knob.getRotaryParameters();
        frame.lookAndFeel.drawRotarySlider (g, drawn.getX(), drawn.getY(), drawn.getWidth(), drawn.getHeight(),
                                            (float) knob.valueToProportionOfLength (knob.getValue()),
                                            rotary.startAngleRadians, rotary.endAngleRadians, knob);
    }

    // Compares the slider area alone, as the expected image has no caption or text box. The count
    // guards against two blank images agreeing: more than 400 of the 4641 pixels must be painted.
    int painted = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            // Within the rounding of the platform's compositing.
            ASSERT_LE (velk_ui::test::channelDistance (image.getPixelAt (x, y), expected.getPixelAt (x, y)), 3)
                << "at " << x << ", " << y;
            painted += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        }
    EXPECT_GT (painted, 400);
}

// Each of the four skins appears twice, once with an inset knob and once with an output-stage
// knob, so both areas are tried with each painter.
INSTANTIATE_TEST_SUITE_P (ParameterControl, ControlKnobTest,
                          ::testing::Values (KnobCase { "arc knob", "velkModern", "wireGauge", true },
                                             KnobCase { "arc knob of the output stage", "velkModern", "decay", false },
                                             KnobCase { "cream knob", "driftwood77", "twist", true },
                                             KnobCase { "cream knob of the output stage", "driftwood77", "mix", false },
                                             KnobCase { "segment ring", "nightwire", "length", true },
                                             KnobCase { "segment ring of the output stage", "nightwire", "output", false },
                                             KnobCase { "brass knob", "brasswork", "water", true },
                                             KnobCase { "brass knob of the output stage", "brasswork", "tone", false }),
                          testing::CaseName {});

TEST_F (ControlTest, CaptionsOfTheOutputStageAreInTheStrongTextColour)
{
    const auto& skin = velk_ui::defaultSkin();
    // The temporary control lives until the end of the statement, long enough for its label's
    // colour to be read.
    EXPECT_EQ (make ("tone")->label.findColour (juce::Label::textColourId), skin.textStrong);
    EXPECT_EQ (make ("pickPos")->label.findColour (juce::Label::textColourId), skin.text);
}

TEST_F (ControlTest, TheTextBoxTakesTheColoursOfTheSkinItIsPlacedIn)
{
    const auto& skin = velk_ui::findSkin ("driftwood77");
    testing::SkinnedFrame frame (skin);
    const auto control = make ("length");
    frame.hold (*control, cellWidth, cellHeight);

    // The text box is reached as the knob's sole child, and the size is asserted first because the
    // next line indexes the list.
    const auto textBoxes = control->knob.getChildren();
    ASSERT_EQ (textBoxes.size(), 1);
    EXPECT_EQ (textBoxes[0]->findColour (juce::Label::textColourId), skin.text);
}

} // namespace
} // namespace tidewinder
