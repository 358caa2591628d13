// The editor as a host holds it: inside a parent of the host's, through skin, zoom and program
// changes, and closed in the middle of a drag. Placing a widget in a parent or giving it a new
// look-and-feel or colour makes the framework build its text box anew, without what was set on it.
#include "tests/editor/editor_fixture.h"
#include "tests/editor/host_gesture_log.h"
#include "tests/editor/tank_panel_fixture.h"
#include "tests/support/case_names.h"

#include <functional>

namespace tidewinder
{
namespace
{

using testing::EditorTest;

juce::Component* findById (juce::Component& root, const juce::String& id)
{
    if (root.getComponentID() == id)
        return &root;

    for (auto* child : root.getChildren())
        if (auto* found = findById (*child, id))
            return found;

    return nullptr;
}

juce::Slider& sliderWithId (juce::Component& root, const juce::String& id)
{
    auto* slider = dynamic_cast<juce::Slider*> (findById (root, id));
    EXPECT_NE (slider, nullptr) << id;
    return *slider;
}

// What takes the keyboard focus on a click, but text fields.
void collectClickFocusTakers (juce::Component& component, const juce::String& path, juce::StringArray& takers)
{
    const auto name = path + "/" + typeid (component).name() + ":" + component.getComponentID();
    if (dynamic_cast<juce::TextEditor*> (&component) == nullptr && component.getMouseClickGrabsKeyboardFocus())
        takers.add (name);

    for (auto* child : component.getChildren())
        collectClickFocusTakers (*child, name, takers);
}

struct EditorHeldByAHost;

struct HostStepCase
{
    const char* description;
    std::function<void (EditorHeldByAHost&)> step;
};

struct EditorHeldByAHost : EditorTest, ::testing::WithParamInterface<HostStepCase>
{
    void chooseMenuItem (int itemId) { inspect().chooseFromContextMenu (itemId); }

    juce::Component otherWindow;
};

// A click on the plug-in takes the keyboard from the host only in a text field, so the host's
// shortcuts (space for the transport) keep working.
TEST_P (EditorHeldByAHost, OnlyTextFieldsTakeTheKeyboardFocusOnAClick)
{
    open();
    GetParam().step (*this);

    juce::StringArray takers;
    collectClickFocusTakers (*editor, {}, takers);
    EXPECT_TRUE (takers.isEmpty()) << takers.size() << " take the focus:\n" << takers.joinIntoString ("\n");
}

// The twelve bars show their values in the plain font of height 10.5.
TEST_P (EditorHeldByAHost, EveryBarShowsItsValueInTheBarFont)
{
    open();
    GetParam().step (*this);

    juce::StringArray bars { "control.pickHard", "control.xover1", "control.xover2", "control.xover3" };
    for (int spring = 1; spring <= 4; ++spring)
        bars.addArray ({ "control.level" + juce::String (spring), "control.decayMul" + juce::String (spring) });

    for (const auto& id : bars)
    {
        SCOPED_TRACE (id);
        int textBoxes = 0;
        for (auto* child : sliderWithId (*editor, id).getChildren())
        {
            if (auto* textBox = dynamic_cast<juce::Label*> (child))
            {
                ++textBoxes;
                EXPECT_FLOAT_EQ (textBox->getFont().getHeight(), 10.5f);
                EXPECT_EQ (textBox->getFont().getStyleFlags(), juce::Font::plain);
            }
        }
        EXPECT_EQ (textBoxes, 1);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Steps, EditorHeldByAHost,
    ::testing::Values (
        HostStepCase { "placed_in_the_hosts_window", [] (EditorHeldByAHost&) {} },
        HostStepCase { "moved_into_another_window", [] (EditorHeldByAHost& test) { test.otherWindow.addAndMakeVisible (*test.editor); } },
        HostStepCase { "after_a_skin_change", [] (EditorHeldByAHost& test) { test.chooseMenuItem (TidewinderEditor::firstSkinItemId + 1); } },
        HostStepCase { "after_a_zoom_change", [] (EditorHeldByAHost& test) { test.chooseMenuItem (velk_ui::ZoomSettings::firstMenuItemId + 4); } },
        HostStepCase { "after_a_program_change", [] (EditorHeldByAHost& test)
                       {
                           test.inspect().chooseFactoryProgram (5);
                           test.inspect().tickThrice();
                       } }),
    testing::CaseName {});

// The rows of a picture's area that hold white ink: the bar text.
int inkRows (const juce::Image& image, juce::Rectangle<int> area)
{
    int rows = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        bool ink = false;
        for (int x = area.getX(); x < area.getRight() && ! ink; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            ink = std::min ({ c.getRed(), c.getGreen(), c.getBlue() }) > 170;
        }
        rows += ink ? 1 : 0;
    }
    return rows;
}

// "0.0 dB" in spring 1's level bar, as a person sees it in the whole editor and in the panel alone.
TEST_F (EditorTest, TheBarTextOfTheWholeEditorIsAsTallAsInTheTankPanelAlone)
{
    auto& editor = open();
    const auto whole = testing::paintToImage (editor);

    testing::TankPanelFixture alone;
    alone.panel.update (testing::tankSnapshot (1));
    const auto panel = testing::paintToImage (alone.panel);

    const juce::Rectangle<int> levelBar (114, 40, 62, 18);
    const auto expected = inkRows (panel, levelBar);
    EXPECT_GE (expected, 5);
    EXPECT_EQ (inkRows (whole, levelBar + juce::Point<int> (662, 54)), expected);
}

struct DragCase
{
    const char* description;
    const char* control;
    const char* parameter;
    juce::Point<float> press; // in the control
};

struct ClosingDuringADrag : EditorTest, ::testing::WithParamInterface<DragCase>
{
};

// The host hears the end of the gesture the drag began, once, when the editor closes before the
// mouse is released.
TEST_P (ClosingDuringADrag, EndsTheGestureOfTheControl)
{
    open();
    auto& slider = sliderWithId (*editor, GetParam().control);
    const auto press = GetParam().press;

    testing::HostGestureLog log (processor);
    slider.mouseDown (testing::mouseEventAt (slider, press, testing::leftButton));
    slider.mouseDrag (testing::mouseEventAt (slider, press.translated (9.0f, -30.0f), testing::leftButton, 1, true));
    ASSERT_TRUE (log.events.contains ("begin " + juce::String (GetParam().parameter)));

    editor.reset();

    const auto own = log.of (GetParam().parameter);
    EXPECT_TRUE (own.startsWith ("begin ")) << own;
    EXPECT_TRUE (own.endsWith (" end")) << own;
    EXPECT_EQ (own.indexOf ("end"), own.lastIndexOf ("end")) << own;
}

INSTANTIATE_TEST_SUITE_P (Controls, ClosingDuringADrag,
                          ::testing::Values (DragCase { "knob", "control.decay", "decay", { 45.0f, 30.0f } },
                                             DragCase { "tank_bar", "control.level1", "level1", { 20.0f, 9.0f } },
                                             DragCase { "pick_hardness_bar", "control.pickHard", "pickHard", { 20.0f, 11.0f } }),
                          testing::CaseName {});

} // namespace
} // namespace tidewinder
