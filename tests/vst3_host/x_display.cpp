/*
 * Plays the user at the real pointer and keyboard and looks at the result, over an X connection of
 * its own. Input goes out through the XTest extension; windows, focus and pixels are read back
 * from the server. Calls that change something end in sync(), so the server has handled them by
 * the time they return. events() reports on windows passed to watch() beforehand. The methods hand
 * the connection to Xlib unchecked, so they need one that opened.
 */
#include "tests/vst3_host/x_display.h"

#if JUCE_LINUX

// After the framework's headers: Xlib's macros (None, Bool, Status) would clash with them.
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
 #include <X11/extensions/XTest.h>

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
    // A null name opens the display given by the DISPLAY variable, and the result is null when
    // that fails. The extension is then not queried, and hasXTest stays false.
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    hasXTest = display != nullptr && XTestQueryExtension (asDisplay (display), &eventBase, &errorBase, &major, &minor);
}

XDisplay::~XDisplay()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

XDisplay::Window XDisplay::windowOf (juce::Component& component)
{
    // The handle is a window number carried in a pointer, so it is turned back into an integer of
    // pointer size first.
    return (Window) (juce::pointer_sized_uint) component.getWindowHandle();
}

int XDisplay::windowsInside (Window top) const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // Starts at 1 for the window itself: a window with two childless children gives 3.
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

void XDisplay::raise (Window window)
{
    XRaiseWindow (asDisplay (display), window);
    sync();
}

XDisplay::Window XDisplay::topLevelUnderPointer() const
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned buttons = 0;
    XQueryPointer (asDisplay (display), DefaultRootWindow (asDisplay (display)), &root, &child, &rootX, &rootY, &x, &y,
                   &buttons);
    // The direct child of the root under the pointer, or 0 over the bare root. A window manager
    // that frames windows makes this the frame, not the application's window.
    return child;
}

std::vector<XDisplay::Window> XDisplay::shownTopLevels() const
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> shown;
    if (XQueryTree (asDisplay (display), DefaultRootWindow (asDisplay (display)), &root, &parent, &children, &count) == 0)
        return shown;

    for (unsigned i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        // Viewable means mapped along with all its ancestors. The server lists children from the
        // bottom of the stack up, so raising a window changes the order of the result.
        if (XGetWindowAttributes (asDisplay (display), children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            shown.push_back (children[i]);
    }
    if (children != nullptr)
        XFree (children);
    return shown;
}

XDisplay::Window XDisplay::innermostWindowAt (Window top, juce::Point<int> screenPosition) const
{
    const auto root = DefaultRootWindow (asDisplay (display));
    for (Window window = top;;)
    {
        Window child = 0;
        int x = 0, y = 0;
        // Each step asks which child of the current window holds the point and goes down into it.
        // When there is none, the current window is the innermost, which may be top itself.
        if (XTranslateCoordinates (asDisplay (display), root, window, screenPosition.x, screenPosition.y, &x, &y, &child) == 0
            || child == 0)
            return window;
        window = child;
    }
}

void XDisplay::movePointer (juce::Point<int> screenPosition)
{
    // Screen -1 means the one the pointer is on. The last argument is a delay in milliseconds, and
    // CurrentTime is 0, so the event goes out at once.
    XTestFakeMotionEvent (asDisplay (display), -1, screenPosition.x, screenPosition.y, CurrentTime);
    sync();
}

void XDisplay::pressButton (int button)
{
    XTestFakeButtonEvent (asDisplay (display), (unsigned) button, True, CurrentTime);
    sync();
}

void XDisplay::releaseButton (int button)
{
    XTestFakeButtonEvent (asDisplay (display), (unsigned) button, False, CurrentTime);
    sync();
}

void XDisplay::pressKey (const char* name)
{
    fakeKey (name, true);
}

void XDisplay::releaseKey (const char* name)
{
    fakeKey (name, false);
}

void XDisplay::tapKey (const char* name)
{
    pressKey (name);
    releaseKey (name);
}

void XDisplay::fakeKey (const char* name, bool down)
{
    // A keycode names a key, not a character, and no Shift is sent: "A" would press the same key
    // as "a". The code is 0 when the keyboard map has no key for the name.
    const auto code = XKeysymToKeycode (asDisplay (display), XStringToKeysym (name));
    jassert (code != 0);
    XTestFakeKeyEvent (asDisplay (display), code, down ? True : False, CurrentTime);
    sync();
}

XDisplay::Window XDisplay::inputFocus() const
{
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus (asDisplay (display), &focus, &revertTo);
    // None (0) and PointerRoot (1) are special focus states rather than windows, so both come back
    // as 0.
    return focus > PointerRoot ? focus : 0;
}

void XDisplay::focus (Window window)
{
    // The window must be viewable, or the server reports an error. If it is later unmapped, the
    // focus falls to its nearest viewable ancestor.
    XSetInputFocus (asDisplay (display), window, RevertToParent, CurrentTime);
    sync();
}

void XDisplay::watch (Window window)
{
    // Replaces what this connection had selected on the window; other clients' selections stay as
    // they are.
    XSelectInput (asDisplay (display), window, FocusChangeMask | StructureNotifyMask);
    sync();
}

std::vector<XDisplay::Event> XDisplay::events()
{
    // Brings in what the server has sent so far, so that the loop below finds it. Events keep
    // their order of arrival, and kinds other than these two are dropped.
    sync();
    std::vector<Event> seen;
    while (XPending (asDisplay (display)) > 0)
    {
        XEvent event {};
        XNextEvent (asDisplay (display), &event);
        if (event.type == FocusIn)
            seen.push_back ({ Happening::focusIn, event.xfocus.window });
        else if (event.type == UnmapNotify && event.xunmap.event == event.xunmap.window)
            seen.push_back ({ Happening::unmapped, event.xunmap.window });
    }
    return seen;
}

bool XDisplay::isInside (Window window, Window top) const
{
    while (window != 0)
    {
        if (window == top)
            return true;

        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree (asDisplay (display), window, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree (children);
        // Climbs one parent at a time and ends below the root, so a window counts as inside itself
        // and its ancestors, but not inside the root.
        window = parent == root ? 0 : parent;
    }
    return false;
}

std::vector<std::uint32_t> XDisplay::pixels (juce::Rectangle<int> screenArea) const
{
    // Reading from the root gives what the screen shows, overlapping windows included. The area
    // must lie within the screen.
    auto* image = XGetImage (asDisplay (display), DefaultRootWindow (asDisplay (display)), screenArea.getX(),
                             screenArea.getY(), (unsigned) screenArea.getWidth(), (unsigned) screenArea.getHeight(),
                             AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};

    std::vector<std::uint32_t> colours;
    colours.reserve ((size_t) (screenArea.getWidth() * screenArea.getHeight()));
    for (int y = 0; y < screenArea.getHeight(); ++y)
        for (int x = 0; x < screenArea.getWidth(); ++x)
            colours.push_back ((std::uint32_t) XGetPixel (image, x, y));

    XDestroyImage (image);
    return colours;
}

void XDisplay::sync() const
{
    // False keeps the queued events; True would throw away focus and unmap events before events()
    // could read them.
    XSync (asDisplay (display), False);
}

} // namespace tidewinder::host

#endif
