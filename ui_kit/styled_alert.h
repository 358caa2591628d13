#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velk_ui
{

// A modal dialog in the colours of the owner's skin, readable on light and dark panels alike. The
// first button (okText, the return key) returns 1; the second (cancelText, the escape key; left out
// when cancelText is empty) returns 0. With an initialName the dialog has a one-line text editor
// named "name" that starts with it and holds the keyboard focus, its text selected, when the dialog
// opens.
//
// Not yet shown: show it with enterModalState (true, callback, true), which deletes it when it is
// dismissed; the callback may read getTextEditorContents ("name").
juce::AlertWindow* createStyledAlert (juce::Component& owner, const juce::String& title, const juce::String& message,
                                      const juce::String& okText, const juce::String& cancelText,
                                      const juce::String* initialName);

} // namespace velk_ui
