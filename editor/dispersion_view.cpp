/*
 * Labels and lays out a plot of group delay against frequency for up to four springs. update()
 * takes in each snapshot but recomputes curves, texts and layout only when the curve key no longer
 * holds or the bands mode flips. One emphasised spring, the hovered chip's or else the selected
 * one, decides the readout texts and the colour and place of the fc label, so followEmphasis() has
 * to run before those are refreshed. frequencyX() and delayY() turn values into pixels, and
 * xToFrequency() leads back.
 */
#include "editor/dispersion_view.h"

#include "editor/spring_colour.h"
#include "editor/text_label.h"
#include "engine/bands.h"
#include "ui_kit/colour_contrast.h"
#include "ui_kit/velk_look_and_feel.h"

#include <cmath>

namespace tidewinder
{

namespace
{
    constexpr float plotLeft = 58.0f, plotTop = 52.0f;
    // decadeSpan is the ratio of the axis ends, 20000 / 100, not a number of decades.
    constexpr double lowestShown = 100.0, decadeSpan = 200.0; // the axis runs from 100 Hz to 20 kHz
    constexpr double longestShown = 0.12;                      // s

    // The tick labels of the grid's frequencies, and of its delays (ms, 30 apart).
    constexpr const char* frequencyTicks[] = { "100", "200", "500", "1k", "2k", "5k", "10k", "20k" };
    constexpr const char* delayTicks[] = { "0", "30", "60", "90", "120" };

    void addTextLabel (juce::Component& parent, juce::Label& label, float height, int style = juce::Font::plain)
    {
        styleTextLabel (label, height, style);
        parent.addAndMakeVisible (label);
    }
}

DispersionView::DispersionView()
{
    setComponentID ("dispersionView");
    setTooltip ("How long each frequency takes to cross the spring, from the springs' real geometry. The rising "
                "curve is the drip: lows arrive first, higher notes later, until the transition (fc). Above fc "
                "the fast, bright echoes take over. Wire Gauge and Coil Radius move fc; Length and Twist move "
                "the delays. In Bands mode, drag a crossover line to move where the bands divide.");

    titleLabel.setText ("DISPERSION   how long each frequency takes to cross each spring", juce::dontSendNotification);
    addTextLabel (*this, titleLabel, 11.0f, juce::Font::bold);
    addTextLabel (*this, fcLabel, 10.5f, juce::Font::bold);
    addTextLabel (*this, echoLabel, 10.5f);
    xAxisLabel.setText ("Frequency (Hz)", juce::dontSendNotification);
    xAxisLabel.setJustificationType (juce::Justification::centred);
    addTextLabel (*this, xAxisLabel, 10.0f);
    legendLabel.setText ("solid: drip   dashed: echoes   numbers: springs", juce::dontSendNotification);
    addTextLabel (*this, legendLabel, 10.0f);
    addTextLabel (*this, hoverLabel, 10.0f);
    hoverLabel.setVisible (false);

    for (int i = 0; i < 4; ++i)
    {
        auto& chip = chips[(size_t) i];
        addTextLabel (*this, chip, 9.5f, juce::Font::bold);
        chip.setText (juce::String (i + 1), juce::dontSendNotification);
        chip.setBorderSize (juce::BorderSize<int> (0));
        chip.setJustificationType (juce::Justification::centred);
        chip.setTooltip ("Hover to emphasise spring " + juce::String (i + 1) + ".");
    }

    // resized() places tick label t at gridFrequencies[t], so the two lists must be equally long.
    static_assert (std::size (frequencyTicks) == std::size (gridFrequencies));
    for (const auto* text : frequencyTicks)
    {
        auto* label = xTickLabels.add (new juce::Label ({}, text));
        label->setJustificationType (juce::Justification::centred);
        addTextLabel (*this, *label, 10.0f);
    }
    for (const auto* text : delayTicks)
    {
        auto* label = yTickLabels.add (new juce::Label ({}, text));
        label->setJustificationType (juce::Justification::centredRight);
        addTextLabel (*this, *label, 10.0f);
    }

    // Comes last because it colours the tick labels created above.
    refreshSkin();
}

DispersionView::~DispersionView() = default;

//==============================================================================
juce::Rectangle<float> DispersionView::plotArea() const
{
    // The margins are 58 px left, 22 px right and 52 px above and below; the other methods repeat
    // the resulting 80 and 104.
    return { plotLeft, plotTop, (float) getWidth() - 80.0f, (float) getHeight() - 104.0f };
}

float DispersionView::frequencyX (double hz) const
{
    // Logarithmic: 1 kHz lies ln 10 / ln 200 = 43 % of the way across, at x = 275 in a view 580 px
    // wide. Nothing is clamped, so a frequency outside the axis lands outside the plot.
    return plotLeft + ((float) getWidth() - 80.0f) * (float) (std::log (hz / lowestShown) / std::log (decadeSpan));
}

float DispersionView::delayY (double seconds) const
{
    const auto h = (float) getHeight();
    // Delays beyond 120 ms are held at the top edge. In a view 304 px high, 60 ms lies at 252 -
    // 100 = 152.
    return (h - 52.0f) - (h - 104.0f) * (float) std::clamp (seconds / longestShown, 0.0, 1.0);
}

juce::Point<float> DispersionView::toPlotPoint (CurvePoint point) const
{
    return { frequencyX (point.frequency), delayY (point.delay) };
}

float DispersionView::xToFrequency (float x) const
{
    const auto width = (float) getWidth() - 80.0f;
    // The clamp keeps the result within 100 Hz to 20 kHz, and a plot without width gives 100 Hz.
    // Halfway across is 100 x sqrt (200), about 1414 Hz.
    const auto t = width > 0.0f ? std::clamp ((x - plotLeft) / width, 0.0f, 1.0f) : 0.0f;
    return (float) (lowestShown * std::pow (decadeSpan, (double) t));
}

juce::Colour DispersionView::springColour (int spring)
{
    return springColourOnPanel (velk_ui::skinOf (*this), spring);
}

int DispersionView::shownSpringCount() const
{
    return std::clamp ((int) snapshot.springCount, 0, 4);
}

int DispersionView::crossoverCount() const
{
    const int count = shownSpringCount();
    // Lines divide neighbouring bands, so four springs have three and a single spring has none.
    return hasSnapshot && snapshot.bandsMode && count >= 2 ? count - 1 : 0;
}

float DispersionView::crossoverFrequency (int line) const
{
    if (line < 0 || line >= crossoverCount())
        return 0.0f;

    // The upper edge of the band below the line.
    const int count = shownSpringCount();
    // Springs need not be numbered in band order, so the one that plays the band below the line is
    // looked up.
    for (int s = 0; s < count; ++s)
        if (bandOfSpring (count, s) == line)
            return (float) snapshot.bandHigh[(size_t) s];

    return 0.0f;
}

float DispersionView::crossoverX (int line) const
{
    if (line < 0 || line >= crossoverCount())
        return -1.0f;

    return frequencyX (crossoverFrequency (line));
}

//==============================================================================
void DispersionView::update (const DisplaySnapshot& newSnapshot)
{
    // Read before the snapshot is overwritten, since the comparison below needs the old mode.
    const bool previousBandsMode = snapshot.bandsMode;
    snapshot = newSnapshot;
    hasSnapshot = true;

    const int count = snapshot.springCount;
    if (selectedSpring >= count)
        selectedSpring = 0;
    if (hoveredChip >= count)
        hoveredChip = -1;
    // Settled before the rebuild, because updateReadout() and resized() both read the emphasised
    // spring.
    followEmphasis();

    const int possibleLines = snapshot.bandsMode && count > 1 ? count - 1 : 0;
    // A drag cannot outlast its line, which goes when springs are removed or Bands mode ends.
    if (draggedLine >= possibleLines)
        endCrossoverDrag();
    if (possibleLines == 0)
        setMouseCursor (juce::MouseCursor::NormalCursor);

    // The key ignores the mode flag, so a flip is tested separately. The curves come first in the
    // rebuild: the readout and the fc label's position are taken from them.
    if (snapshot.bandsMode != previousBandsMode || ! curveKey.holdsFor (snapshot))
    {
        curveKey = CurveKey::of (snapshot);
        computeCurves();
        updateReadout();
        resized();
        repaint();
    }

    // The curves can change under a resting pointer, so its last position is applied again.
    setHoverPosition (hoverPosition);
}

void DispersionView::computeCurves()
{
    for (int i = 0; i < 4; ++i)
        computeSpringCurves (snapshot, i, curves[(size_t) i]);
}

void DispersionView::setSelectedSpring (int spring)
{
    // A negative index selects the first spring and one too high the last: with two springs, 3
    // becomes 1.
    selectedSpring = spring < 0 ? 0 : std::min (spring, std::max (shownSpringCount() - 1, 0));
    showEmphasis();
    updateTooltip();
    repaint();
}

void DispersionView::setCrossoverDefault (int line, float hz)
{
    if (line >= 0 && line < 3)
        crossoverDefaults[line] = hz;
}

void DispersionView::followEmphasis()
{
    // Hovering overrides the selection without changing it. The clamp keeps the index inside the
    // four curve sets.
    emphasisedSpring = std::clamp (hoveredChip >= 0 ? hoveredChip : selectedSpring, 0, 3);
}

void DispersionView::showEmphasis()
{
    followEmphasis();
    updateReadout();
    refreshSkin();
    resized();
}

void DispersionView::updateReadout()
{
    const auto& emphasised = curves[(size_t) emphasisedSpring];
    const auto fc = emphasised.transitionFrequency;
    // The frequency is 0 for a spring outside the model; both texts then stay as they are.
    if (! (fc > 0.0f))
        return;

    fcLabel.setText ("fc " + juce::String (fc / 1000.0f, 2) + " kHz", juce::dontSendNotification);

    // A spring whose drip ends at or below 1 kHz has no 1 kHz echo to time.
    const auto period = emphasised.echoPeriod;
    echoLabel.setText (period > 0.0f ? "1 kHz echo every " + juce::String (period * 1000.0f, 1) + " ms"
                                     : "No 1 kHz echo on spring " + juce::String (emphasisedSpring + 1)
                                           + ": its drip stops short of 1 kHz",
                       juce::dontSendNotification);
}

//==============================================================================
void DispersionView::resized()
{
    // Also called when the snapshot or the emphasis changes, because the chips and the fc label
    // move with them.
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const int plotBottom = juce::roundToInt (h - 52.0f);
    const int plotWidth = juce::roundToInt (w - 80.0f);
    const int count = shownSpringCount();

    titleLabel.setBounds (10, 6, getWidth() - 20, 18);
    echoLabel.setBounds (10, 24, getWidth() - 20, 16);

    // Each label is 36 px wide, so starting 18 px to the left centres it on its frequency.
    for (int t = 0; t < xTickLabels.size(); ++t)
        xTickLabels[t]->setBounds (juce::roundToInt (frequencyX (gridFrequencies[t])) - 18, plotBottom + 2, 36, 14);
    xAxisLabel.setBounds ((int) plotLeft, plotBottom + 16, plotWidth, 14);

    for (int i = 0; i < yTickLabels.size(); ++i)
        yTickLabels[i]->setBounds (22, juce::roundToInt ((h - 52.0f) - (h - 104.0f) * (float) i / 4.0f) - 7, 32, 14);

    legendLabel.setBounds (10, getHeight() - 20, getWidth() - 20, 14);

    // Right-aligned on the plot's right edge, 18 pixels apart.
    for (int i = 0; i < 4; ++i)
    {
        auto& chip = chips[(size_t) i];
        chip.setVisible (i < count);
        // At a width of 600 with three springs, the chips start at 528, 546 and 564, and the last
        // ends on the plot's right edge, 578.
        chip.setBounds (juce::roundToInt (w - 22.0f) + 4 + 18 * (i - count), 26, 14, 12);
    }

    hoverLabel.setBounds (61, 70, plotWidth - 6, 16);

    // Ends 3 pixels left of the fc line, kept clear of the chips.
    const auto fc = curves[(size_t) emphasisedSpring].transitionFrequency;
    if (fc > 0.0f)
    {
        const int lineX = juce::roundToInt (frequencyX (fc));
        // The label stays inside the plot on the left and ends at least 10 px before the first
        // chip on the right. At a width of 600 with four springs, it starts at 408 at most and
        // ends at 500, with the chips from 510.
        const int left = lineX - 95 < (int) plotLeft ? (int) plotLeft
                                                     : std::min ((int) (w - 22.0f) - 18 * count - 98, lineX - 95);
        fcLabel.setBounds (left, 54, 92, 14);
        fcLabel.setJustificationType (juce::Justification::centredRight);
    }
}

void DispersionView::refreshSkin()
{
    const auto& skin = velk_ui::skinOf (*this);

    for (auto* label : { &titleLabel, &echoLabel, &xAxisLabel, &legendLabel })
        label->setColour (juce::Label::textColourId, skin.text);
    for (auto* tick : xTickLabels)
        tick->setColour (juce::Label::textColourId, skin.text);
    for (auto* tick : yTickLabels)
        tick->setColour (juce::Label::textColourId, skin.text);

    hoverLabel.setColour (juce::Label::textColourId, skin.textStrong);
    // The hover text lies over the plot, so a panel-coloured ground sets it off from the curves.
    hoverLabel.setColour (juce::Label::backgroundColourId, skin.panel);

    for (int i = 0; i < 4; ++i)
    {
        auto& chip = chips[(size_t) i];
        // The spring's colour is adjusted toward a contrast of 4.5 against the panel, as small
        // text needs.
        const auto colour = velk_ui::adjustForContrast (skin.panel, 4.5, springColour (i));
        chip.setColour (juce::Label::textColourId, colour);
        chip.setColour (juce::Label::outlineColourId, colour);
        chip.setColour (juce::Label::backgroundColourId, skin.panel);
    }

    // Adjusted just as the chips are, so the fc text matches the chip of its spring. It depends on
    // the emphasis, which is why showEmphasis() calls this method too.
    fcLabel.setColour (juce::Label::textColourId,
                       velk_ui::adjustForContrast (skin.panel, 4.5, springColour (emphasisedSpring)));
    // Setting colours redraws the labels alone; what the view paints itself needs this call.
    repaint();
}

} // namespace tidewinder
