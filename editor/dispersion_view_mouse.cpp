/*
 * Turns mouse events into three results: the emphasised spring, the delay readout under the
 * pointer and the crossover gestures sent out through the callbacks. Movement goes through
 * setHoverPosition, which tests the legend chips and then lets updateTooltip decide whether the
 * readout shows. A press on a crossover line stores its index in draggedLine, which marks the
 * gesture as open until endCrossoverDrag clears it. A drag or a double-click does not move a line
 * here; it only reports a frequency.
 */
#include "editor/dispersion_view.h"
#include "editor/format_frequency.h"

#include <algorithm>
#include <utility>

namespace tidewinder
{

namespace
{
    constexpr float lineReach = 6.0f; // pixels either side of a crossover line that grab it

    bool isLeftClick (const juce::MouseEvent& event)
    {
        return event.mods.isLeftButtonDown() && ! event.mods.isRightButtonDown();
    }

    // The delay of a branch sorted by rising frequency, interpolated linearly in frequency and held
    // at either end.
    float delayAt (const std::vector<CurvePoint>& branch, float frequency)
    {
        // The branch must hold at least one point, which updateTooltip checks before it calls. The
        // search finds the first point at or above the frequency: between 1000 Hz at 0.040 s and
        // 2000 Hz at 0.060 s, 1500 Hz gives t = 0.5 and so 0.050 s.
        const auto next = std::lower_bound (branch.begin(), branch.end(), frequency,
                                            [] (const CurvePoint& p, float f) { return p.frequency < f; });
        if (next == branch.begin())
            return branch.front().delay;
        if (next == branch.end())
            return branch.back().delay;

        const auto& before = *(next - 1);
        const auto span = next->frequency - before.frequency;
        const auto t = span > 0.0f ? (frequency - before.frequency) / span : 0.0f;
        return before.delay + (next->delay - before.delay) * t;
    }
}

int DispersionView::legendChipAt (juce::Point<float> position) const
{
    const int count = shownSpringCount();
    for (int i = 0; i < count; ++i)
        if (chips[(size_t) i].getBounds().toFloat().contains (position))
            return i;

    return -1;
}

int DispersionView::crossoverAt (juce::Point<float> position) const
{
    // The plot starts 52 pixels from the top and ends 52 from the bottom, and both borders count
    // as hits. Where two lines are within reach, the lower index wins.
    if (position.y < 52.0f || position.y > (float) getHeight() - 52.0f)
        return -1;

    for (int line = 0; line < crossoverCount(); ++line)
        if (std::abs (position.x - crossoverX (line)) <= lineReach)
            return line;

    return -1;
}

void DispersionView::setHoverPosition (juce::Point<float> position)
{
    hoverPosition = position;
    const int chip = mouseInside ? legendChipAt (position) : -1;

    // The emphasis must be settled before updateTooltip runs, because the readout is taken from
    // the emphasised spring's curves.
    if (chip != hoveredChip)
    {
        hoveredChip = chip;
        showEmphasis();
    }

    updateTooltip();
    repaint();
}

void DispersionView::updateTooltip()
{
    const auto x = hoverPosition.x;
    const auto y = hoverPosition.y;
    // The left and top borders belong to the plot, the right and bottom ones do not: at a width of
    // 680, x runs from 58 to just under 658.
    const bool overPlot = x >= 58.0f && x < (float) getWidth() - 22.0f && y >= 52.0f && y < (float) getHeight() - 52.0f;

    if (! (mouseInside && overPlot && hoveredChip < 0 && crossoverAt (hoverPosition) < 0 && draggedLine < 0))
    {
        hoverLabel.setVisible (false);
        return;
    }

    hoverLabel.setVisible (true);
    const auto frequency = xToFrequency (x);
    const auto& emphasised = curves[(size_t) emphasisedSpring];
    // A frequency exactly at the transition still reads the drip.
    const bool onEchoes = frequency > emphasised.transitionFrequency;
    const auto& branch = onEchoes ? emphasised.echoes : emphasised.drip;

    if (branch.empty())
    {
        hoverLabel.setVisible (false);
        return;
    }

    hoverLabel.setText (formatFrequency (frequency) + "  spring " + juce::String (emphasisedSpring + 1)
                            + (onEchoes ? "  echo " : "  ") + juce::String (delayAt (branch, frequency) * 1000.0f, 1)
                            + " ms",
                        juce::dontSendNotification);
}

void DispersionView::endCrossoverDrag()
{
    if (draggedLine < 0)
        return;

    // The index is cleared before the callback runs, so a callback that leads back here returns at
    // the guard and the end is reported once.
    const int line = std::exchange (draggedLine, -1);
    if (onCrossoverDragEnded)
        onCrossoverDragEnded (line);
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void DispersionView::mouseMove (const juce::MouseEvent& event)
{
    const auto position = event.position;
    mouseInside = true;
    setHoverPosition (position);
    setMouseCursor (crossoverAt (position) >= 0 && legendChipAt (position) < 0 ? juce::MouseCursor::LeftRightResizeCursor
                                                                               : juce::MouseCursor::NormalCursor);
}

void DispersionView::mouseExit (const juce::MouseEvent&)
{
    mouseInside = false;
    if (hoveredChip != -1)
    {
        hoveredChip = -1;
        showEmphasis();
    }

    hoverLabel.setVisible (false);
    repaint();
    if (draggedLine < 0)
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

void DispersionView::mouseDown (const juce::MouseEvent& event)
{
    if (! isLeftClick (event))
        return;

    // Closes a gesture whose release never arrived, so that a new start cannot overwrite its
    // index.
    endCrossoverDrag();
    draggedLine = legendChipAt (event.position) < 0 ? crossoverAt (event.position) : -1;
    hoverLabel.setVisible (false);

    if (draggedLine >= 0)
    {
        if (onCrossoverDragStarted)
            onCrossoverDragStarted (draggedLine);
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
        repaint();
    }
}

void DispersionView::mouseDrag (const juce::MouseEvent& event)
{
    // The line moves once the new band edges come back in a later snapshot.
    if (draggedLine >= 0 && onCrossoverDragged)
        onCrossoverDragged (draggedLine, xToFrequency (event.position.x));
}

void DispersionView::mouseUp (const juce::MouseEvent& event)
{
    endCrossoverDrag();
    // The press hid the readout and ending the drag reset the cursor; handling the release as a
    // move works out both again.
    mouseMove (event);
}

void DispersionView::mouseDoubleClick (const juce::MouseEvent& event)
{
    const int line = crossoverAt (event.position);
    if (line < 0 || legendChipAt (event.position) >= 0 || event.mods.isRightButtonDown())
        return;

    // The reset is a complete gesture of its own, with draggedLine left at -1, so a drag still
    // open has to end first.
    endCrossoverDrag();
    if (onCrossoverDragStarted)
        onCrossoverDragStarted (line);
    if (onCrossoverDragged)
        onCrossoverDragged (line, crossoverDefaults[line]);
    if (onCrossoverDragEnded)
        onCrossoverDragEnded (line);
}

} // namespace tidewinder
