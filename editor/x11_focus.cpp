// The framework's X11 layer is reached as its own modules reach it: with the X headers, which this
// file alone includes (it is compiled without the plug-in's precompiled header for that).
#if defined(__linux__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "editor/x11_focus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX

namespace tidewinder::x11
{
namespace
{

constexpr long keyEvents = KeyPressMask | KeyReleaseMask;

juce::X11Symbols& symbols()
{
    return *juce::X11Symbols::getInstance();
}

::Display* display()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}

FocusFilter& installedFilter()
{
    static FocusFilter filter = nullptr;
    return filter;
}

juce::X11Symbols::XSetInputFocus& frameworksFocusCall()
{
    static juce::X11Symbols::XSetInputFocus call = nullptr;
    return call;
}

void filteredFocusCall (::Display* d, ::Window target, int revertTo, ::Time time)
{
    if (installedFilter() == nullptr || installedFilter() (target))
        frameworksFocusCall() (d, target, revertTo, time);
}

} // namespace

Window focusedWindow()
{
    ::Window focused = None;
    int revertTo = 0;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    symbols().xGetInputFocus (display(), &focused, &revertTo);
    return focused <= PointerRoot || focused == symbols().xDefaultRootWindow (display()) ? 0 : focused;
}

bool isInside (Window window, Window top)
{
    return window != 0 && top != 0 && (window == top || juce::XWindowSystem::getInstance()->isParentWindowOf (top, window));
}

namespace
{

// Calls on a window that may have gone meanwhile: inside a plug-in the framework leaves X errors to
// the host, which may end the process on one, so the errors of the calls made in its lifetime are
// caught (and those of other connections passed on to the host's handler).
class TrappedErrors
{
public:
    TrappedErrors()
    {
        symbols().xSync (display(), False);
        trapped = display();
        anyFailed = false;
        hostsHandler = symbols().xSetErrorHandler (&handle);
    }

    ~TrappedErrors()
    {
        symbols().xSync (display(), False);
        symbols().xSetErrorHandler (hostsHandler);
        trapped = nullptr;
    }

    // Whether a call has failed so far.
    bool failed() const
    {
        symbols().xSync (display(), False);
        return anyFailed;
    }

private:
    static int handle (::Display* d, XErrorEvent* error)
    {
        if (d == trapped)
        {
            anyFailed = true;
            return 0;
        }
        return hostsHandler == nullptr ? 0 : hostsHandler (d, error);
    }

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    static inline ::Display* trapped = nullptr;
    static inline XErrorHandler hostsHandler = nullptr;
    static inline bool anyFailed = false;
};

} // namespace

Window topLevelOf (Window window)
{
    const TrappedErrors trap;
    for (;;)
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (! symbols().xQueryTree (display(), window, &root, &parent, &children, &count))
            return 0;
        if (children != nullptr)
            symbols().xFree (children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

bool focus (Window window)
{
    const TrappedErrors trap;
    frameworksFocusCall() (display(), window, RevertToParent, CurrentTime);
    return ! trap.failed();
}

void selectKeys (Window window, bool select)
{
    const TrappedErrors trap;
    XWindowAttributes attributes {};
    if (symbols().xGetWindowAttributes (display(), window, &attributes))
        symbols().xSelectInput (display(), window,
                                select ? attributes.your_event_mask | keyEvents : attributes.your_event_mask & ~keyEvents);
}

// Through the event the framework takes for its window gaining the focus: it marks its application
// active, then finds the window without the focus and does nothing more. The event comes after the
// focus-out of any focus change asked for before.
void reportActive (Window window)
{
    XEvent event {};
    event.xfocus.type = FocusIn;
    event.xfocus.display = display();
    event.xfocus.window = window;
    event.xfocus.mode = NotifyNormal;
    event.xfocus.detail = NotifyNonlinear;

    const TrappedErrors trap;
    symbols().xSendEvent (display(), window, False, FocusChangeMask, &event);
}

// The framework fills its table when its window system starts, which it has by the time an editor
// has a window; every editor of the plug-in shares the table.
void filterFocusRequests (FocusFilter filter)
{
    auto& call = symbols().xSetInputFocus;
    if (filter != nullptr && call != &filteredFocusCall)
    {
        frameworksFocusCall() = call;
        call = &filteredFocusCall;
    }
    else if (filter == nullptr && call == &filteredFocusCall)
    {
        call = frameworksFocusCall();
    }
    installedFilter() = filter;
}

} // namespace tidewinder::x11

#endif
