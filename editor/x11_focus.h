#pragma once

// The few X11 calls through which the editor keeps the host's keyboard with the host (see
// host_keyboard.h), made over the framework's own connection and its table of Xlib entry points.
// Linux only; message thread only.
namespace tidewinder::x11
{

using Window = unsigned long;

// The window that holds the X keyboard focus; 0 when no window does (None, PointerRoot or the root
// window: the keys then go to whatever lies under the pointer).
Window focusedWindow();

// Whether a window lies inside another (or is that window).
bool isInside (Window window, Window top);

// The top-level window that holds a window (the window itself when it is one); 0 when it has gone.
Window topLevelOf (Window window);

// Gives a window the keyboard focus, straight past the filter below; whether the window took it.
bool focus (Window window);

// Whether a window gets the key events that reach it.
void selectKeys (Window window, bool select);

// These may be given a window that has gone meanwhile: inside a plug-in the framework leaves X errors
// to the host, which may end the process on one, so they catch their errors.

// Tells the framework's window that its application is still the active one. The framework takes a
// focus-out from its window for the application going to the background, and then shows no tooltips
// and closes its menus and call-out boxes; the host holding the keys again is no such thing.
void reportActive (Window window);

// Whether a pointer button is held down over a window.
bool isPressedIn (Window window);

// Stands between the framework and its focus calls. `allow` decides, for each request of the
// framework's for the keyboard focus of a window, whether it goes ahead. `reclaim` is told, each time
// the framework looks at which window holds the focus, which one does (0 for none), and names a window
// to give the focus to before the framework reads it (0 for none). Null filters give the framework
// its own calls back.
using FocusFilter = bool (*) (Window target);
using FocusReclaim = Window (*) (Window focused);
void filterFocus (FocusFilter allow, FocusReclaim reclaim);

} // namespace tidewinder::x11
