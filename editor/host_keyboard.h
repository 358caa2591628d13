#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tidewinder
{

// Keeps the host's keyboard with the host while the plug-in's editor sits in the host's window on
// Linux. The framework's X11 window there takes the X keyboard focus on every press in it, whatever
// the component under the pointer asks, and selects every key event, so the host's shortcuts (the
// space bar for its transport) stop once the musician has touched the editor.
//
// The plug-in's window therefore holds the X keyboard focus only while the editor uses the keys: while
// one of its components holds the framework's keyboard focus (a text field, or a widget reached from one
// with Tab) or one of its menus or fields is modal. A request for the focus at any other time is
// withheld, and the window selects no key events, so keys typed while the host holds the focus reach
// the host wherever the pointer is. Once the editor no longer uses the keys, the focus goes back to the
// window that held it before the plug-in took it, if that window is still there. A menu that opens in
// the editor gets the focus for its window as it opens.
//
// The framework reaches Xlib through a table of function pointers of its own, which every editor of
// the plug-in shares; the layer stands between it and the focus calls for the editors' windows. The
// preset dialogs and the context menu are windows of their own, and the standalone program's window
// is its own; they keep the framework's behaviour. Elsewhere than on Linux this does nothing.
// Message thread only.
class HostKeyboard
{
public:
    explicit HostKeyboard (juce::AudioProcessorEditor& editor);
    ~HostKeyboard();

    struct Embedding;

private:
    std::unique_ptr<Embedding> embedding;

    JUCE_DECLARE_NON_COPYABLE (HostKeyboard)
};

} // namespace tidewinder
