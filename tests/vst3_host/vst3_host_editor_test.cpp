// The plug-in's own editor in a host window, opened, resized, closed and opened again while the
// audio thread plays. Linux: the editor sits in an X window embedded into the host's.
#include "tests/vst3_host/hosted_tidewinder.h"

#if JUCE_LINUX

 #include "tests/ui_kit/desktop_test_support.h"
 #include "tests/ui_kit/temporary_home.h"
 #include "tests/vst3_host/host_message_loop.h"
 #include "tests/vst3_host/x_display.h"

 #include <atomic>
 #include <cmath>
 #include <thread>

namespace tidewinder::host
{
namespace
{

// The audio thread of a host: blocks of silence at about the pace of real time until it is stopped.
class RunningAudio
{
public:
    explicit RunningAudio (juce::AudioPluginInstance& plugin)
        : thread ([this, &plugin]
                  {
                      juce::AudioBuffer<float> block (2, blockSize);
                      juce::MidiBuffer midi;
                      while (! stop.load())
                      {
                          block.clear();
                          plugin.processBlock (block, midi);
                          ++blocks;
                          std::this_thread::sleep_for (std::chrono::milliseconds (10));
                      }
                  })
    {
    }

    ~RunningAudio()
    {
        stop.store (true);
        thread.join();
    }

    std::atomic<int> blocks { 0 };

private:
    std::atomic<bool> stop { false };
    std::thread thread;
};

// The host window and the windows inside it, counted through an X connection of the test's own.
// Other tests put windows of their own on the same display at the same time: only this subtree is ours.
int windowsInside (juce::Component& hostWindow)
{
    const XDisplay x;
    return x.isOpen() ? x.windowsInside (XDisplay::windowOf (hostWindow)) : -1;
}

// The window count once the X server has done what it was asked: the same in two counts 100 ms apart.
int settledWindowCount (juce::Component& hostWindow)
{
    int previous = windowsInside (hostWindow);
    for (int tries = 0; tries < 50; ++tries)
    {
        runMessagesFor (100);
        const auto now = windowsInside (hostWindow);
        if (now == previous)
            break;
        previous = now;
    }
    return previous;
}

using HostedEditor = velk_ui::test::DesktopTest;

TEST_F (HostedEditor, OpensResizesClosesAndOpensAgainWhileTheAudioRuns)
{
    HostedTidewinder hosted;
    RunningAudio audio (hosted.plugin());

    juce::Component window;
    window.setSize (2000, 1400);
    window.addToDesktop (0);
    window.setVisible (true);

    int windowsAfterClosing[2] = {};
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round == 0 ? "first opening" : "second opening");
        std::unique_ptr<juce::AudioProcessorEditor> editor (hosted.plugin().createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (dynamic_cast<juce::GenericAudioProcessorEditor*> (editor.get()), nullptr);

        window.addAndMakeVisible (*editor);
        const int blocksAtOpening = audio.blocks.load();
        runMessagesFor (300);
        EXPECT_EQ (editor->getWidth(), 1000);
        EXPECT_EQ (editor->getHeight(), 690);
        const auto windowsOpen = settledWindowCount (window);

        // The plug-in's editor takes the size and keeps it as its zoom.
        editor->setSize (1400, 966);
        runMessagesFor (300);
        EXPECT_EQ (editor->getWidth(), 1400);
        const auto state = pluginState (hosted.plugin());
        ASSERT_NE (state, nullptr);
        EXPECT_DOUBLE_EQ (state->getDoubleAttribute ("editorZoom"), 1.4);

        editor->setSize (1000, 690);
        EXPECT_TRUE (runMessagesUntil ([&] { return audio.blocks.load() >= blocksAtOpening + 10; }, 20000))
            << "the audio thread played while the editor was open";
        editor.reset();
        runMessagesFor (200);

        windowsAfterClosing[round] = settledWindowCount (window);
        EXPECT_GT (windowsOpen, windowsAfterClosing[round]);
        EXPECT_EQ (hosted.plugin().getActiveEditor(), nullptr);
    }

    // Whatever the plug-in's first opening set up for good, a closed editor leaves no window behind.
    EXPECT_EQ (windowsAfterClosing[1], windowsAfterClosing[0]);
}

// Some hosts size the plug-in's window freely, without asking the plug-in first: the editor then
// shows its whole canvas, scaled by the window's height where the window is lower than the aspect
// ratio makes it, and keeps that scale as its zoom.
TEST_F (HostedEditor, ShowsItsWholeCanvasInAWindowTheHostSizesFreely)
{
    // The editor keeps the last zoom in the user's settings; the other tests open theirs at 100%.
    const velk_ui::test::ScopedTemporaryHome home;
    HostedTidewinder hosted;
    juce::Component window;
    window.setSize (1600, 1100);
    window.addToDesktop (0);
    window.setVisible (true);
    std::unique_ptr<juce::AudioProcessorEditor> editor (hosted.plugin().createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    window.addAndMakeVisible (*editor);
    runMessagesFor (300);

    // The host's editor embeds the plug-in's window in a component of its own (the framework's X
    // embedding), which gives that window its own size.
    ASSERT_EQ (editor->getNumChildComponents(), 1);
    auto* embedding = editor->getChildComponent (0);
    const struct
    {
        int width, height;
        double zoom;
    } sizes[] = { { 1500, 950, 950.5 / 690.0 }, { 1400, 690, 690.5 / 690.0 } };

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (juce::String (size.width) + " x " + juce::String (size.height));
        embedding->setSize (size.width, size.height);
        EXPECT_TRUE (runMessagesUntil ([&]
                                       {
                                           const auto state = pluginState (hosted.plugin());
                                           return state != nullptr && std::abs (state->getDoubleAttribute ("editorZoom") - size.zoom) < 1.0e-6;
                                       },
                                       20000))
            << "the plug-in keeps the zoom " << pluginState (hosted.plugin())->getDoubleAttribute ("editorZoom");
    }
}

} // namespace
} // namespace tidewinder::host

#endif
