#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX

 #include <cstdint>
 #include <vector>

namespace tidewinder::host
{

// The X server through a connection of the test's own: the window tree, what the screen shows, and the real pointer and buttons, driven through the XTEST extension as a
// person would move them. Tests beside this one put windows on the same display at the same time:
// ask only about windows of your own. Each input call returns once the server has acted on it.
class XDisplay
{
public:
    using Window = unsigned long;

    static constexpr int leftButton = 1;
    static constexpr int rightButton = 3;

    XDisplay();
    ~XDisplay();

    // Whether the display could be opened.
    bool isOpen() const { return display != nullptr; }

    // Whether the pointer and buttons can be driven.
    bool canFakeInput() const { return hasXTest; }

    // The X window of a component on the desktop.
    static Window windowOf (juce::Component& component);

    // How many windows there are of the window and those inside it.
    int windowsInside (Window top) const;

    // Puts a top-level window above its siblings.
    void raise (Window window);

    // The top-level window under the pointer; 0 over the bare root.
    Window topLevelUnderPointer() const;

    // The top-level windows that are shown (menus and dialogs among them), bottom to top.
    std::vector<Window> shownTopLevels() const;

    // The innermost window inside a window under a point of the screen: a plug-in's own window
    // inside a host's.
    Window innermostWindowAt (Window top, juce::Point<int> screenPosition) const;

    void movePointer (juce::Point<int> screenPosition);
    void pressButton (int button);
    void releaseButton (int button);

    // Keys by their X names ("Down", "space", "Return", "5", "minus", "Alt_L"). They go to the
    // window that holds the keyboard focus, as a person's typing does.
    void pressKey (const char* name);
    void releaseKey (const char* name);
    void tapKey (const char* name);

    // The window that holds the keyboard focus; 0 when none does.
    Window inputFocus() const;
    // Gives a window the keyboard focus, as a window manager does for a press in it.
    void focus (Window window);

    // What becomes of watched windows, in the X server's order: the keyboard focus coming into one
    // (or into a window inside it), one being unmapped.
    enum class Happening
    {
        focusIn,
        unmapped,
    };

    struct Event
    {
        Happening what;
        Window window;
    };

    void watch (Window window);
    // The events of the watched windows since the last call.
    std::vector<Event> events();

    // Whether a window lies inside another (or is that window).
    bool isInside (Window window, Window top) const;

    // The colours of an area of the screen, row by row; empty where the area leaves the screen.
    std::vector<std::uint32_t> pixels (juce::Rectangle<int> screenArea) const;

private:
    void sync() const;
    void fakeKey (const char* name, bool down);

    void* display = nullptr;
    bool hasXTest = false;

    JUCE_DECLARE_NON_COPYABLE (XDisplay)
};

} // namespace tidewinder::host

#endif
