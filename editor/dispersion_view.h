#pragma once

#include "editor/dispersion_curves.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace tidewinder
{

// The plot of how long each frequency takes to cross each spring: group delay (0 to 120 ms) over
// frequency (100 Hz to 20 kHz, logarithmic). Each spring of the running model has its solid drip
// and its dashed echoes; the emphasised spring (the hovered legend chip, else the selected spring)
// is drawn thicker with its middle branch, a dashed line at its transition frequency and two
// readouts. Hovering the plot reads the emphasised spring's delay under the mouse. In Bands mode the
// crossovers are lines that can be dragged, or reset by a double-click; the view reports those
// gestures through its callbacks and draws the lines where the snapshots' band edges put them.
// Message thread only.
class DispersionView : public juce::Component,
                       public juce::SettableTooltipClient
{
public:
    DispersionView();
    ~DispersionView() override;

    // Takes the newest snapshot; the curves are computed again only when what they depend on changed.
    void update (const DisplaySnapshot& snapshot);

    // The coil view's selection: -1 (all springs) selects the first, beyond the count the last.
    void setSelectedSpring (int spring);

    // Where a double-click puts crossover line 0, 1 or 2 back (Hz); other indices are ignored.
    void setCrossoverDefault (int line, float hz);

    // Applies the current skin's colours to the children and repaints.
    void refreshSkin();

    // Ends a crossover drag in progress, reporting its end; nothing when none is.
    void endCrossoverDrag();

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Every started gesture is ended exactly once.
    std::function<void (int line)> onCrossoverDragStarted;
    std::function<void (int line)> onCrossoverDragEnded;
    std::function<void (int line, float hz)> onCrossoverDragged;

    std::array<juce::Label, 4> chips; // legend chips "1" to "4"
    juce::Label hoverLabel;           // the hover readout inside the plot
    juce::Label titleLabel, fcLabel, echoLabel, xAxisLabel;
    juce::OwnedArray<juce::Label> xTickLabels, yTickLabels;
    juce::Label legendLabel;

private:
    friend struct DispersionViewInspector; // read-only view for the tests

    // The frequencies of the grid's vertical lines and of the tick labels under them, Hz.
    static constexpr double gridFrequencies[] = { 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 };

    // Plot geometry: the plot is (58, 52, w - 80, h - 104).
    juce::Rectangle<float> plotArea() const;
    float frequencyX (double hz) const;
    float delayY (double seconds) const;
    juce::Point<float> toPlotPoint (CurvePoint point) const;
    float xToFrequency (float x) const; // clamped to the plot: 100 Hz to 20 kHz

    // A spring's colour, readable as a line on the panel.
    juce::Colour springColour (int spring);

    // The snapshot's spring count, kept within 0..4.
    int shownSpringCount() const;

    // Bands mode only: one line between each two neighbouring bands.
    int crossoverCount() const;
    float crossoverFrequency (int line) const; // the band edge; 0 for an invalid line
    float crossoverX (int line) const;         // unclamped; -1 for an invalid line

    void computeCurves();
    void followEmphasis(); // the hovered chip, else the selected spring
    void showEmphasis();   // follows it, with the readouts, colours and layout that depend on it
    void updateReadout();
    void updateTooltip();
    void setHoverPosition (juce::Point<float> position);
    int legendChipAt (juce::Point<float> position) const;
    int crossoverAt (juce::Point<float> position) const;

    void paintGrid (juce::Graphics& g);
    void paintCrossovers (juce::Graphics& g);
    void paintSpring (juce::Graphics& g, int spring, float dim);
    void paintCurve (juce::Graphics& g, const std::vector<CurvePoint>& points, juce::Colour colour,
                     float thickness, bool dashed);

    int emphasisedSpring = 0;
    int selectedSpring = 0;
    int hoveredChip = -1;
    juce::Point<float> hoverPosition;
    bool mouseInside = false;
    int draggedLine = -1;
    float crossoverDefaults[3] = { 600.0f, 2400.0f, 6000.0f };
    DisplaySnapshot snapshot;
    bool hasSnapshot = false;
    CurveKey curveKey;
    std::array<SpringCurves, 4> curves;

    // Reused by every curve painted, so painting does not allocate once they have grown.
    juce::Path curvePath, strokedPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DispersionView)
};

} // namespace tidewinder
