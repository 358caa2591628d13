// The plug-in's editor in a host window under the real pointer, as a musician meets it in a host: a
// drag whose gesture the host hears end when the editor is closed in the middle of it. Linux: the
// editor sits in an X window embedded into the host's, and the plug-in's own copy of the framework
// is reached only through the X server.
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
const juce::Point<int> springOneLevel { 807, 103 }; // the middle of its bar
const juce::Point<int> decayKnob { 475, 396 };      // the middle of the rotary part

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
