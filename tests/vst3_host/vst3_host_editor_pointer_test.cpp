// The plug-in's editor in a host window under the real pointer, as a musician meets it in a host:
// clicks that leave the host its keyboard shortcuts, and a drag whose gesture the host hears end
// when the editor is closed in the middle of it. Linux: the editor sits in an X window embedded into
// the host's, and the plug-in's own copy of the framework is reached only through the X server.
#include "tests/vst3_host/hosted_tidewinder.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/ui_kit/desktop_test_support.h"
 #include "tests/vst3_host/host_message_loop.h"
 #include "tests/vst3_host/x_display.h"

 #include <algorithm>
 #include <functional>
 #include <map>

namespace tidewinder::host
{
namespace
{

// Under an emulator the plug-in takes its time over every event.
constexpr int patience = 20000;

// Places in the editor at zoom 1, where editor pixels are design-canvas pixels. The tank panel lies
// at (662, 54); the first knob cell of the grid, "decay", at (430, 355, 91, 85), its caption 16 high.
const juce::Rectangle<int> springOneMaterialBox { 690, 94, 80, 18 };
const juce::Rectangle<int> underSpringOneMaterial { 690, 113, 80, 30 }; // where the box's menu opens
const juce::Point<int> springOneLevel { 807, 103 };                     // the middle of its bar
const juce::Rectangle<int> decayValueBox { 438, 422, 74, 18 };          // at the foot of the knob's area
const juce::Point<int> decayKnob { 475, 396 };                          // the middle of the rotary part
const juce::Point<int> emptyFooter { 700, 672 };                        // below the views: nothing there

// What the host hears of the change gestures of each parameter, by host index. The VST3 host hands
// the plug-in's beginEdit and endEdit on to the instance's listeners on the message thread.
class HeardGestures : public juce::AudioProcessorListener
{
public:
    struct Count
    {
        int begins = 0, ends = 0, changes = 0;
    };

    Count of (const char* id) const
    {
        const auto found = counts.find (parameterIndex (id));
        return found != counts.end() ? found->second : Count {};
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++counts[index].changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++counts[index].begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++counts[index].ends; }

private:
    std::map<int, Count> counts;
};

// The plug-in's editor at zoom 1 in a host window of its own size, and the real pointer.
class EditorInAHost : public velk_ui::test::DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE (x.canFakeInput()) << "the X server has no XTEST: the pointer cannot be moved";
        ASSERT_TRUE (pointerTurn.enter (10 * 60 * 1000)) << "the other tests on this display let go of the pointer";

        hosted = std::make_unique<HostedTidewinder>();
        hosted->plugin().addListener (&heard);

        hostWindow.setSize (1000, 690);
        hostWindow.addToDesktop (0);
        hostWindow.setVisible (true);
        editor.reset (hosted->plugin().createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        hostWindow.addAndMakeVisible (*editor);
        host = XDisplay::windowOf (hostWindow);
        ASSERT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1000, 690)) << "the editor opened at zoom 1";

        // The plug-in's window is up once it shows the material box: more than one colour there.
        ASSERT_TRUE (runMessagesUntil ([this]
                                       {
                                           const auto box = screenPixels (springOneMaterialBox);
                                           return std::adjacent_find (box.begin(), box.end(), std::not_equal_to<>()) != box.end();
                                       },
                                       patience))
            << "the editor showed in the host window";
    }

    void TearDown() override
    {
        if (buttonHeld)
            x.releaseButton (XDisplay::leftButton);
        if (hosted != nullptr)
            hosted->plugin().removeListener (&heard);
        editor.reset();
        pointerTurn.exit();
        DesktopTest::TearDown();
    }

    // Tests beside this one put windows on the same display: ours goes on top before the test looks
    // at the screen or the pointer acts.
    void bringToFront()
    {
        x.raise (host);
    }

    std::vector<std::uint32_t> screenPixels (juce::Rectangle<int> editorArea)
    {
        bringToFront();
        return x.pixels (editorArea + editor->getScreenPosition());
    }

    // Moves the real pointer to a point of the editor, with the host window on top under it.
    void pointAt (juce::Point<int> editorPoint)
    {
        x.movePointer (editorPoint + editor->getScreenPosition());
        ASSERT_TRUE (runMessagesUntil ([this]
                                       {
                                           if (x.topLevelUnderPointer() == host)
                                               return true;
                                           bringToFront();
                                           return false;
                                       },
                                       patience))
            << "the host window lay under the pointer";
    }

    void press (juce::Point<int> editorPoint)
    {
        pointAt (editorPoint);
        x.pressButton (XDisplay::leftButton);
        buttonHeld = true;
    }

    void release()
    {
        x.releaseButton (XDisplay::leftButton);
        buttonHeld = false;
    }

    void click (juce::Point<int> editorPoint)
    {
        press (editorPoint);
        release();
    }

    // The host window takes the keyboard focus, just before a click, and the test watches where it
    // goes from there. Other tests may take it meanwhile: only a move into the host window's inner
    // windows, the plug-in's among them, tells of the plug-in.
    void giveTheHostTheFocus()
    {
        ASSERT_TRUE (runMessagesUntil ([this]
                                       {
                                           x.focusOn (host);
                                           return x.focus() == host;
                                       },
                                       patience))
            << "the host window took the focus";
        x.watchFocusInside (host);
    }

    // Once the editor has shown that the plug-in handled a click. A plug-in that takes the focus asks
    // for it as it handles the click, before it draws what the click changed, and the X server reports
    // the focus's moves to this connection before it hands over the pixels drawn after them. One that
    // hands the focus straight back to the host window leaves the host its shortcuts too.
    void expectTheHostKeptTheFocus (const char* click)
    {
        using Path = XDisplay::FocusInside;
        runMessagesUntil ([this] { return x.focusInside() != Path::now; }, patience);
        const auto path = x.focusInside();
        EXPECT_TRUE (path == Path::never || path == Path::cameBack)
            << click << " took the keyboard focus from the host window 0x" << std::hex << host
            << " for a window inside it and did not hand it back; the focus is now on 0x" << x.focus();
    }

    XDisplay x;
    // The display has one pointer: the tests that drive it take turns (held from SetUp to TearDown).
    juce::InterProcessLock pointerTurn { "tidewinder-pointer" + juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}) };
    std::unique_ptr<HostedTidewinder> hosted;
    HeardGestures heard;
    juce::Component hostWindow;
    XDisplay::Window host = 0;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool buttonHeld = false;
};

using ClickInTheEditor = EditorInAHost;

TEST_F (ClickInTheEditor, OnAMaterialBoxOpensItsMenuAndLeavesTheHostTheKeyboardFocus)
{
    const auto closed = screenPixels (underSpringOneMaterial);
    giveTheHostTheFocus();
    click (springOneMaterialBox.getCentre());
    ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (underSpringOneMaterial) != closed; }, patience))
        << "the material box opened its menu";

    expectTheHostKeptTheFocus ("a click on the material box");

    // A menu that closes itself when its plug-in lacks the focus leaves the musician nothing to choose.
    runMessagesFor (500);
    EXPECT_NE (screenPixels (underSpringOneMaterial), closed) << "the menu stayed open";

    click (emptyFooter);
    EXPECT_TRUE (runMessagesUntil ([&] { return screenPixels (underSpringOneMaterial) == closed; }, patience))
        << "a click beside the menu closed it";
}

TEST_F (ClickInTheEditor, OnAKnobsValueBoxLeavesTheHostTheKeyboardFocus)
{
    const auto before = screenPixels (decayValueBox);
    giveTheHostTheFocus();
    click (decayValueBox.getCentre());

    // The plug-in takes the X events in order, and the box shows when it has handled the click: it
    // opens for typing, or else shows the value that a turn of the wheel over it, after the click,
    // gave the knob.
    x.pressButton (XDisplay::wheelUp);
    x.releaseButton (XDisplay::wheelUp);
    ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (decayValueBox) != before; }, patience))
        << "the value box showed the click or the turn of the wheel";

    expectTheHostKeptTheFocus ("a click on the decay knob's value box");
}

struct DragCase
{
    const char* description;
    const char* parameter;
    juce::Point<int> pressAt;
    juce::Point<int> dragBy;
};

const DragCase dragCases[] = {
    { "decay knob", "decay", decayKnob, { 0, -24 } },               // a knob turns up as the pointer goes up
    { "spring 1 level bar", "level1", springOneLevel, { -20, 0 } }, // a bar follows the pointer sideways
};

class DragInTheEditor : public EditorInAHost,
                        public ::testing::WithParamInterface<DragCase>
{
};

// The host closes its plug-in window while the musician still holds the button down.
TEST_P (DragInTheEditor, ClosedInTheMiddleEndsTheGestureItBegan)
{
    const auto& drag = GetParam();
    press (drag.pressAt);
    const auto start = drag.pressAt + editor->getScreenPosition();
    for (int step = 1; step <= 4; ++step)
        x.movePointer (start + drag.dragBy * step / 4);
    ASSERT_TRUE (runMessagesUntil ([&] { return heard.of (drag.parameter).changes > 0; }, patience))
        << "the drag changed " << drag.parameter;

    editor.reset();
    runMessagesUntil ([&] { return heard.of (drag.parameter).ends > 0; }, patience);
    release();
    // Time for a second end, were there one, to come in.
    runMessagesFor (300);

    EXPECT_EQ (heard.of (drag.parameter).begins, 1) << drag.parameter;
    EXPECT_EQ (heard.of (drag.parameter).ends, 1) << "the host heard the end of the " << drag.parameter << " gesture";
}

INSTANTIATE_TEST_SUITE_P (Controls, DragInTheEditor, ::testing::ValuesIn (dragCases), testing::CaseName());

} // namespace
} // namespace tidewinder::host

#endif
