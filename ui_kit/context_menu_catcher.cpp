#include "ui_kit/context_menu_catcher.h"

namespace velk_ui
{

void ContextMenuCatcher::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu() && onContextMenu)
        onContextMenu (event.getScreenPosition());
}

void ContextMenuCatcher::parentHierarchyChanged()
{
    coverParent();
}

void ContextMenuCatcher::parentSizeChanged()
{
    coverParent();
}

void ContextMenuCatcher::coverParent()
{
    if (auto* parent = getParentComponent())
        setBounds (0, 0, parent->getWidth(), parent->getHeight());
}

bool ContextMenuCatcher::hitTest (int x, int y)
{
    if (busy)
        return false;

    // Only a press of the popup-menu button reaches the catcher, so hovering and tooltips below
    // it are never disturbed.
    const auto mods = juce::ModifierKeys::currentModifiers;
    if (! mods.isAnyMouseButtonDown() || ! mods.isPopupMenu())
        return false;

    auto* parent = getParentComponent();
    if (parent == nullptr)
        return true;

    const juce::ScopedValueSetter<bool> probing (busy, true);
    auto* below = parent->getComponentAt (parent->getLocalPoint (this, juce::Point<int> (x, y)));

    // Text editors keep their own context menu.
    for (auto* c = below; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<juce::TextEditor*> (c) != nullptr)
            return false;

    return true;
}

} // namespace velk_ui
