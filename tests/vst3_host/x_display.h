#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX

 #include <cstdint>
 #include <vector>

namespace tidewinder::host
{

// The X server through a connection of the test's own: the window tree, the keyboard focus, what
// the screen shows, and the real pointer and buttons, driven through the XTEST extension as a
// person would move them. Tests beside this one put windows on the same display at the same time:
// ask only about windows of your own. Each input call returns once the server has acted on it.
class XDisplay
{
public:
    using Window = unsigned long;

    static constexpr int leftButton = 1, wheelUp = 4;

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

    Window focus() const;
    void focusOn (Window window);

    // Where the keyboard focus has been, since watchFocusInside, as to the windows inside the watched
    // one (not the watched window itself). The X server reports every move, so none is missed,
    // however soon the focus moved on.
    enum class FocusInside
    {
        never,    // it stayed out of them
        now,      // it went into one and is there
        cameBack, // it went into one and came back to the watched window
        wentOn,   // it went into one and on to a window outside the watched one
    };

    void watchFocusInside (Window top);
    FocusInside focusInside();

    // Puts a top-level window above its siblings.
    void raise (Window window);

    // The top-level window under the pointer; 0 over the bare root.
    Window topLevelUnderPointer() const;

    void movePointer (juce::Point<int> screenPosition);
    void pressButton (int button);
    void releaseButton (int button);

    // The colours of an area of the screen, row by row; empty where the area leaves the screen.
    std::vector<std::uint32_t> pixels (juce::Rectangle<int> screenArea) const;

private:
    void sync() const;

    void* display = nullptr;
    bool hasXTest = false;
    Window watched = 0;
    FocusInside path = FocusInside::never;

    JUCE_DECLARE_NON_COPYABLE (XDisplay)
};

} // namespace tidewinder::host

#endif
