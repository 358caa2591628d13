#include "editor/helix_view.h"

#include "ui_kit/skins.h"

#include <algorithm>

namespace tidewinder
{

HelixView::HelixView (TidewinderProcessor& p) : processor (p) {}
HelixView::~HelixView() = default;

void HelixView::update (const DisplaySnapshot& newSnapshot)
{
    snapshot = newSnapshot;
    selectSpring (selected);
}

void HelixView::selectSpring (int requested)
{
    const auto r = std::clamp (requested, -1, 3);
    const auto n = std::clamp ((int) snapshot.springCount, 1, 4);
    const auto now = r < n ? r : 0;
    const auto changed = now != selected;
    selected = now;
    repaint();
    if (changed && onSpringSelected)
        onSpringSelected (selected);
}

void HelixView::refreshSkin() { repaint(); }

void HelixView::paint (juce::Graphics& g)
{
    const auto& skin = velk_ui::skinOf (*this);
    g.setColour (skin.panel);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    g.setColour (skin.accent);
    g.drawHorizontalLine (getHeight() / 2, 20.0f, (float) getWidth() - 20.0f);
    (void) processor;
}

} // namespace tidewinder
