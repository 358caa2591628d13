#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velk_ui
{

// A transparent cover over a whole component that claims right clicks, except those on a text
// editor, and reports them with their screen position. Every other mouse action (moves, hover,
// tooltips, left clicks, the wheel) goes to the components below. Add it as the last child.
class ContextMenuCatcher : public juce::Component
{
public:
    std::function<void (juce::Point<int> screenPosition)> onContextMenu;

    void mouseDown (const juce::MouseEvent& event) override;
    void parentHierarchyChanged() override;
    bool hitTest (int x, int y) override;
    void parentSizeChanged() override;

private:
    void coverParent();

    // Set while hitTest asks the parent what lies below, which calls hitTest again.
    bool busy = false;
};

} // namespace velk_ui
