#pragma once

// The plug-in's editor in a host window under the real pointer and keyboard, as a musician meets
// it in a host. Linux: the editor sits in an X window embedded into the host's, and the plug-in's
// own copy of the framework is reached only through the X server.
#include "tests/vst3_host/hosted_tidewinder.h"

#if JUCE_LINUX

 #include "tests/ui_kit/desktop_test_support.h"
 #include "tests/vst3_host/x_display.h"

 #include <map>
 #include <string>
 #include <vector>

namespace tidewinder::host
{

// Under an emulator the plug-in takes its time over every event.
constexpr int patience = 20000;

// What the host hears of the change gestures of each parameter, by host index. The VST3 host hands
// the plug-in's beginEdit, performEdit and endEdit on to the instance's listeners on the message
// thread, in the plug-in's order.
class HeardGestures : public juce::AudioProcessorListener
{
public:
    struct Count
    {
        int begins = 0, ends = 0, changes = 0;
        int changesOutsideAGesture = 0;
    };

    Count of (const char* id) const;
    // Every change the host heard, of any parameter.
    int changes() const;
    void forget() { counts.clear(); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

private:
    std::map<int, Count> counts;
};

// The keys that reach the host's window, as their text.
class HeardKeys : public juce::KeyListener
{
public:
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override;

    juce::StringArray keys;
};

// The plug-in's editor at zoom 1 in a host window of its own size, the real pointer and keyboard.
// The host's window holds the keyboard when the test starts, as a host's does while the musician works
// in it, and hears the keys that reach it. Places in the editor are editor pixels, which at zoom 1 are
// design-canvas pixels.
class EditorInAHost : public velk_ui::test::DesktopTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    juce::AudioProcessorParameter& parameter (const char* id);

    // Opens an instance's editor in a host window of the editor's size at zoom 1, where the window
    // stands, which hears the keys that reach it; waits until the editor shows there and finds the
    // plug-in's own window inside the host's; null after a failure.
    std::unique_ptr<juce::AudioProcessorEditor> openEditorIn (juce::Component& window, HeardKeys& keys,
                                                              juce::AudioPluginInstance& instance,
                                                              XDisplay::Window& pluginWindow);

    // Tests beside this one put windows on the same display: ours goes on top before the test looks
    // at the screen or the pointer acts.
    void bringToFront();
    std::vector<std::uint32_t> screenPixels (juce::Rectangle<int> editorArea);
    // What the area shows once it has stopped changing (the plug-in draws on its own timer).
    std::vector<std::uint32_t> settledPixels (juce::Rectangle<int> editorArea);

    // Moves the real pointer to a point of the editor, with the host window on top under it.
    void pointAt (juce::Point<int> editorPoint);
    // The same over another top-level window, on top under it.
    void pointAt (XDisplay::Window window, juce::Point<int> screenPosition);
    void press (juce::Point<int> editorPoint);
    void release();
    void click (juce::Point<int> editorPoint);

    // Taps each key in turn, as a person types, once the X server has given the keyboard focus to a
    // window inside the host's: the host's own, or the plug-in's while it uses the keys.
    void type (const std::vector<const char*>& keys) { typeInto (host, keys); }
    // The same into another top-level window (a dialog's, another program's).
    void typeInto (XDisplay::Window window, const std::vector<const char*>& keys);
    // The keys as a person types them, into whichever window holds the keyboard.
    void tapKeys (const std::vector<const char*>& keys);
    // Clicks `opener` and waits until a pop-up shows over `popupArea`; whether one did.
    bool openPopup (juce::Point<int> opener, juce::Rectangle<int> popupArea);
    // Clicks `opener` and, once a pop-up shows over `popupArea`, chooses the item `downs` places down
    // with the keys, the way a pop-up takes them: from the top of a menu (disabled items are passed
    // over), from the current item of a list. Whether the pop-up opened.
    bool chooseFromPopup (juce::Point<int> opener, juce::Rectangle<int> popupArea, int downs);

    // Whether the X keyboard focus lies in the host's window and not in the plug-in's inside it.
    bool hostHoldsTheKeyboard() const;
    // The host's window comes to hold the keyboard, and the keys typed next (the pointer left where it
    // is) reach it and change nothing in the plug-in.
    void expectTheKeysToReachTheHost();
    // Where the X keyboard focus is, for a failure message.
    std::string whereTheKeyboardIs() const;

    XDisplay x;
    // The display has one pointer: the tests that drive it take turns (held from SetUp to TearDown).
    juce::InterProcessLock pointerTurn { "tidewinder-pointer" + juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}) };
    std::unique_ptr<HostedTidewinder> hosted;
    HeardGestures heard;
    juce::Component hostWindow;
    HeardKeys hostKeys;
    XDisplay::Window host = 0;
    XDisplay::Window plugin = 0; // the plug-in's own window inside the host's
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool buttonHeld = false;
};

} // namespace tidewinder::host

#endif
