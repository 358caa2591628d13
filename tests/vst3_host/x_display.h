#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX

namespace tidewinder::host
{

// The X server through a connection of the test's own. Tests beside this one put windows on the
// same display at the same time: ask only about windows of your own.
class XDisplay
{
public:
    using Window = unsigned long;

    XDisplay();
    ~XDisplay();

    // Whether the display could be opened.
    bool isOpen() const { return display != nullptr; }

    // The X window of a component on the desktop.
    static Window windowOf (juce::Component& component);

    // How many windows there are of the window and those inside it.
    int windowsInside (Window top) const;

private:
    void* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XDisplay)
};

} // namespace tidewinder::host

#endif
