// The editor as JUCE's VST3 wrapper holds it: inside a desktop window of the wrapper's own, which
// comes to the front on every click inside it and then hands its keyboard focus to the first
// component that wants it. A click on the plug-in takes the keyboard from the host only in a text
// field, so the host's shortcuts keep working.
#include "tests/editor/editor_fixture.h"
#include "tests/support/case_names.h"
#include "tests/ui_kit/desktop_test_support.h"

namespace tidewinder
{
namespace
{

class EditorInAWrapperWindow : public velk_ui::test::DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;

        editor = std::make_unique<TidewinderEditor> (processor);
        wrapper.setBroughtToFrontOnMouseClick (true);
        wrapper.setOpaque (true);
        wrapper.setSize (editor->getWidth(), editor->getHeight());
        wrapper.addAndMakeVisible (*editor);
        wrapper.addToDesktop (0);
        wrapper.setVisible (true);
    }

    void TearDown() override
    {
        editor.reset();
        if (wrapper.isOnDesktop())
            wrapper.removeFromDesktop();
        DesktopTest::TearDown();
    }

    // A press and a release at a point of the editor (zoom 1: design-canvas units), through the
    // window as the system delivers them; each click a second after the last, so none is the second
    // of a double-click.
    void click (juce::Point<int> at)
    {
        time += 1000;
        testing::sendPointer (wrapper, at.toFloat(), testing::leftButton, time);
        testing::sendPointer (wrapper, at.toFloat(), {}, time + 60);
    }

    bool focusIsInTheEditor() const
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr && (focused == editor.get() || editor->isParentOf (focused));
    }

    // What holds the keyboard focus, for the failure message.
    static std::string focusOwner()
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused == nullptr ? "nothing"
                                  : typeid (*focused).name() + std::string (" ") + focused->getComponentID().toStdString();
    }

    testing::ScopedTemporaryHome home;
    TidewinderProcessor processor;
    juce::Component wrapper;
    std::unique_ptr<TidewinderEditor> editor;
    juce::int64 time = juce::Time::currentTimeMillis();
};

struct ClickCase
{
    const char* description;
    juce::Point<int> at;
};

// In the editor at zoom 1. The knob grid's "decay" cell is (430, 355, 91, 85), its caption 16 high;
// the tank panel lies at (662, 54).
const ClickCase clicksOutsideTextFields[] = {
    { "decay knob", { 475, 396 } },
    { "bands button", { 802, 68 } },
    { "spring 1 mute button", { 918, 103 } },
    { "kick button", { 609, 71 } },
    { "header background", { 320, 40 } },
    { "knob panel background", { 982, 500 } },
};

struct ClicksOutsideTextFields : EditorInAWrapperWindow, ::testing::WithParamInterface<ClickCase>
{
};

TEST_P (ClicksOutsideTextFields, LeaveTheKeyboardFocusOutsideTheEditor)
{
    click (GetParam().at);
    EXPECT_FALSE (focusIsInTheEditor()) << focusOwner() << " took the keyboard focus";
}

INSTANTIATE_TEST_SUITE_P (Places, ClicksOutsideTextFields, ::testing::ValuesIn (clicksOutsideTextFields),
                          testing::CaseName {});

// The framework hands the focus into a window that gains the system's focus, as when the musician
// clicks the plug-in's window or the host gives it the keyboard.
TEST_F (EditorInAWrapperWindow, TheWindowGainingTheSystemsFocusLeavesItOutsideTheEditor)
{
    wrapper.getPeer()->handleFocusGain();
    EXPECT_FALSE (focusIsInTheEditor()) << focusOwner() << " took the keyboard focus";
}

// A value text opens for typing on a click and takes the keys; Return closes it with the typed value,
// and the keys go back to the host. A knob's value text lies below the knob; a bar's covers the bar.
struct ValueTextCase
{
    const char* description;
    juce::Point<int> at;
    const char* parameter;
    const char* typed;
    float value;
};

const ValueTextCase valueTexts[] = {
    { "decay knob value", { 475, 431 }, "decay", "2.5", 2.5f },
    { "spring 1 level bar", { 807, 103 }, "level1", "-6", -6.0f },
};

struct AClickedValueText : EditorInAWrapperWindow, ::testing::WithParamInterface<ValueTextCase>
{
};

TEST_P (AClickedValueText, TakesTheKeysUntilItIsClosed)
{
    auto* parameter = processor.parameters.getParameter (GetParam().parameter);

    // Another test's window on the same display may take the system's focus from the wrapper's
    // window in the middle of the click; the text field then cannot take it.
    for (int attempt = 0; attempt < 3 && ! focusIsInTheEditor(); ++attempt)
        click (GetParam().at);
    ASSERT_TRUE (focusIsInTheEditor()) << focusOwner() << " holds the keyboard focus";
    auto* field = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
    ASSERT_NE (field, nullptr) << focusOwner() << " holds the keyboard focus";

    field->setText (GetParam().typed);
    // The field hears its Return key through a message.
    wrapper.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    velk_ui::test::runPendingMessages();

    const auto typedValue = [parameter] { return parameter->convertFrom0to1 (parameter->getValue()); };
    EXPECT_NEAR (typedValue(), GetParam().value, 0.01f);
    EXPECT_FALSE (focusIsInTheEditor()) << focusOwner() << " kept the keyboard focus";
    for (const auto key : { juce::KeyPress::upKey, juce::KeyPress::downKey })
        wrapper.getPeer()->handleKeyPress (juce::KeyPress (key));
    EXPECT_NEAR (typedValue(), GetParam().value, 0.01f);
}

INSTANTIATE_TEST_SUITE_P (ValueTexts, AClickedValueText, ::testing::ValuesIn (valueTexts), testing::CaseName {});

// A widget can still be chosen by keyboard (or by a screen reader); a click elsewhere takes the keys
// back from it.
TEST_F (EditorInAWrapperWindow, AClickTakesTheKeysFromAWidgetChosenByKeyboard)
{
    auto* kick = TidewinderEditorInspector { *editor }.content().findChildWithID ("control.kick");
    ASSERT_NE (kick, nullptr);

    // As above, the system's focus may be away for a moment.
    for (int attempt = 0; attempt < 3 && ! kick->hasKeyboardFocus (false); ++attempt)
        kick->grabKeyboardFocus();
    ASSERT_TRUE (kick->hasKeyboardFocus (false)) << focusOwner() << " holds the keyboard focus";

    click ({ 475, 396 });
    EXPECT_FALSE (focusIsInTheEditor()) << focusOwner() << " kept the keyboard focus";
}

// The about box opens without taking the keys from the host (Return would open a link), and closes
// on a click beside it.
TEST_F (EditorInAWrapperWindow, TheAboutBoxOpensWithoutTheKeyboardFocus)
{
    click ({ 971, 22 });
    auto* box = TidewinderEditorInspector { *editor }.aboutCallOut();
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->isCurrentlyModal());
    EXPECT_FALSE (focusIsInTheEditor()) << focusOwner() << " took the keyboard focus";

    click ({ 300, 500 });
    velk_ui::test::runPendingMessages();
    EXPECT_EQ (TidewinderEditorInspector { *editor }.aboutCallOut(), nullptr);
}

} // namespace
} // namespace tidewinder
