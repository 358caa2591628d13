#include "tests/vst3_host/x_display.h"

#if JUCE_LINUX

// After the framework's headers: Xlib's macros (None, Bool, Status) would clash with them.
 #include <X11/Xlib.h>

namespace tidewinder::host
{
namespace
{

::Display* asDisplay (void* display)
{
    return static_cast<::Display*> (display);
}

} // namespace

XDisplay::XDisplay()
    : display (XOpenDisplay (nullptr))
{
}

XDisplay::~XDisplay()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

XDisplay::Window XDisplay::windowOf (juce::Component& component)
{
    return (Window) (juce::pointer_sized_uint) component.getWindowHandle();
}

int XDisplay::windowsInside (Window top) const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    int total = 1;
    if (XQueryTree (asDisplay (display), top, &root, &parent, &children, &count) != 0)
    {
        for (unsigned i = 0; i < count; ++i)
            total += windowsInside (children[i]);
        if (children != nullptr)
            XFree (children);
    }
    return total;
}

} // namespace tidewinder::host

#endif
