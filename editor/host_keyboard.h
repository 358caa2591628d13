#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tidewinder
{

// Keeps the host's keyboard with the host while the plug-in's editor sits in the host's window on
// Linux. The framework's X11 window there takes the X keyboard focus on every press in it, whatever
// the component under the pointer asks, and selects every key event, so the host's shortcuts (the
// space bar for its transport) would stop once the musician has touched the editor.
//
// The editor uses the keys while one of its components holds the framework's keyboard focus (a text
// field, or a widget reached from one with Tab) and while one of its popups is open: a menu, a list, a
// field or the about panel inside it, and the windows of their own that the musician opens from it
// (the context menu, the preset dialogs and their prompts). Only then does its window hold the X
// keyboard focus and select key events: a request for the focus at any other time is withheld, and
// keys typed while the host holds the focus reach the host wherever the pointer is. A popup gets the
// keys as it opens: a menu reads them through the editor's window, a dialog through its own. Once the
// editor no longer uses the keys, the focus goes back to the window that held it before the editor
// took it (never a window of another editor of the plug-in), if the focus is still the plug-in's; a
// dialog gives it back before its window goes, so a window manager has none to hand on. While the
// editor uses the keys, a window manager that focuses the host's window for a press in the editor
// (click-to-focus) does not close the popup or field under the press: the editor's window takes the
// focus back before the framework looks.
//
// The framework reaches Xlib through a table of function pointers of its own, which every editor of the
// plug-in shares; the layer stands between it and the focus calls for the editors' windows. The
// standalone program's window is its own and keeps the framework's behaviour; elsewhere than on Linux
// this does nothing. Message thread only.
class HostKeyboard
{
public:
    explicit HostKeyboard (juce::AudioProcessorEditor& editor);
    // Hands the keys back while the editor's window is still there.
    ~HostKeyboard();

    struct Embedding;

private:
    std::unique_ptr<Embedding> embedding;

    JUCE_DECLARE_NON_COPYABLE (HostKeyboard)
};

} // namespace tidewinder
