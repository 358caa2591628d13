// The framework's X11 layer is reached as its own modules reach it: with the X headers, which this
// file alone includes (it is compiled without the plug-in's precompiled header for that).
#if defined(__linux__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "editor/x11_focus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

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

struct Filters
{
    FocusFilter allow = nullptr;
    FocusReclaim reclaim = nullptr;
    // The framework's own entries, while the filters stand in them.
    juce::X11Symbols::XSetInputFocus setFocus = nullptr;
    juce::X11Symbols::XGetInputFocus getFocus = nullptr;
};

Filters& filters()
{
    static Filters installed;
    return installed;
}

juce::X11Symbols::XSetInputFocus frameworksFocusCall()
{
    return filters().setFocus != nullptr ? filters().setFocus : symbols().xSetInputFocus;
}

juce::X11Symbols::XGetInputFocus frameworksFocusQuery()
{
    return filters().getFocus != nullptr ? filters().getFocus : symbols().xGetInputFocus;
}

Window asFocusedWindow (::Window focused)
{
    return focused <= PointerRoot || focused == symbols().xDefaultRootWindow (display()) ? 0 : focused;
}

void filteredFocusCall (::Display* d, ::Window target, int revertTo, ::Time time)
{
    if (filters().allow == nullptr || filters().allow (target))
        frameworksFocusCall() (d, target, revertTo, time);
}

void filteredFocusQuery (::Display* d, ::Window* focused, int* revertTo)
{
    frameworksFocusQuery() (d, focused, revertTo);
    if (filters().reclaim == nullptr)
        return;

    if (const auto taker = filters().reclaim (asFocusedWindow (*focused)); taker != 0)
    {
        frameworksFocusCall() (d, taker, RevertToParent, CurrentTime);
        frameworksFocusQuery() (d, focused, revertTo);
    }
}

} // namespace

Window focusedWindow()
{
    ::Window focused = None;
    int revertTo = 0;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    frameworksFocusQuery() (display(), &focused, &revertTo);
    return asFocusedWindow (focused);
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

bool isPressedIn (Window window)
{
    const TrappedErrors trap;
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    XWindowAttributes attributes {};
    return symbols().xQueryPointer (display(), window, &root, &child, &rootX, &rootY, &x, &y, &buttons)
           && (buttons & (Button1Mask | Button2Mask | Button3Mask)) != 0
           && symbols().xGetWindowAttributes (display(), window, &attributes)
           && x >= 0 && y >= 0 && x < attributes.width && y < attributes.height;
}

// The framework fills its table when its window system starts, which it has by the time an editor
// has a window; every editor of the plug-in shares the table.
void filterFocus (FocusFilter allow, FocusReclaim reclaim)
{
    auto& installed = filters();
    auto& table = symbols();
    const auto filtering = allow != nullptr || reclaim != nullptr;
    if (filtering && installed.setFocus == nullptr)
    {
        installed.setFocus = std::exchange (table.xSetInputFocus, &filteredFocusCall);
        installed.getFocus = std::exchange (table.xGetInputFocus, &filteredFocusQuery);
    }
    else if (! filtering && installed.setFocus != nullptr)
    {
        table.xSetInputFocus = std::exchange (installed.setFocus, nullptr);
        table.xGetInputFocus = std::exchange (installed.getFocus, nullptr);
    }
    installed.allow = allow;
    installed.reclaim = reclaim;
}

} // namespace tidewinder::x11

#endif
