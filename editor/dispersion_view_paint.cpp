/*
 * Draws the plot from the stored snapshot, the computed curves and the hover state, back to front:
 * panel, axis title, grid, springs, crossover lines, transition line and hover line. Everything
 * after the grid is clipped to the plot. Each spring goes through paintSpring, which picks colours
 * and widths for its branches and passes them to paintCurve. In Bands mode a spring is painted
 * twice, first faint and then at full strength under a narrower clip.
 */
#include "editor/dispersion_view.h"
#include "editor/format_frequency.h"
#include "editor/view_panel.h"
#include "ui_kit/colour_contrast.h"
#include "ui_kit/velk_look_and_feel.h"

namespace tidewinder
{

namespace
{
    constexpr double gridDelays[] = { 0.0, 0.03, 0.06, 0.09, 0.12 };

    constexpr float dimOutsideBand = 0.22f;

    // Rounds to the nearest step and stops at 255, so a factor above 1 cannot wrap round in the
    // cast. A full alpha of 255 dimmed by 0.22 becomes 56.
    juce::uint8 scaledAlpha (juce::uint8 alpha, float factor)
    {
        return (juce::uint8) std::min (255, juce::roundToInt ((float) alpha * factor));
    }
}

void DispersionView::paint (juce::Graphics& g)
{
    const auto& skin = velk_ui::skinOf (*this);
    const auto h = (float) getHeight();
    const auto plot = plotArea();

    paintViewPanel (g, skin, getLocalBounds().toFloat());

    {
        juce::Graphics::ScopedSaveState rotated (g);
        g.setColour (skin.text);
        g.setFont (velk_ui::skinFont (*this, velk_ui::FontOptions (10.0f)));
        // The origin moves to the middle of the plot's height and turns a quarter anticlockwise,
        // so a text box centred on the origin reads upwards. At a height of 304 the centre lies at
        // y = 152. The enclosing block ends the rotation before the grid is drawn.
        g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                            .translated (13.0f, 52.0f + (h - 104.0f) / 2.0f));
        g.drawText ("Delay (ms)", juce::Rectangle<float> (-50.0f, -7.0f, 100.0f, 14.0f), juce::Justification::centred,
                    false);
    }

    paintGrid (g);

    // Set after the grid, whose border and edge lines lie on the plot's rim where the clip could
    // cut them. It stays in force to the end of the method.
    juce::Graphics::ScopedSaveState clipped (g);
    g.reduceClipRegion (plot.toNearestInt());

    const int count = shownSpringCount();
    // Counts down so that the first spring is painted last and lies on top.
    for (int i = count - 1; i >= 0; --i)
    {
        if (! snapshot.bandsMode)
        {
            paintSpring (g, i, 1.0f);
            continue;
        }

        // Faint over the whole plot, full strength inside the spring's own band.
        paintSpring (g, i, dimOutsideBand);
        const auto low = snapshot.bandLow[(size_t) i];
        const auto high = snapshot.bandHigh[(size_t) i];
        // An edge of 0 means the band is open on that side and reaches the plot's border: low 0
        // with high 600 runs from the left border to 600 Hz.
        const auto left = low > 0.0 ? frequencyX (low) : plot.getX();
        const auto right = high > 0.0 ? frequencyX (high) : plot.getRight();

        juce::Graphics::ScopedSaveState band (g);
        // This narrows the plot's clip for one pass only; the saved state is restored at the end
        // of each turn, so the next spring's faint pass covers the whole plot again. The width is
        // at least one pixel, even when the two edges meet.
        g.reduceClipRegion (juce::roundToInt (left), (int) plot.getY(), juce::roundToInt (std::max (right - left, 1.0f)),
                            juce::roundToInt (h - 104.0f));
        paintSpring (g, i, 1.0f);
    }

    if (snapshot.bandsMode)
        paintCrossovers (g);

    const auto fc = curves[(size_t) emphasisedSpring].transitionFrequency;
    if (fc > 0.0f)
    {
        const auto x = frequencyX (fc);
        const float dashes[] = { 2.0f, 3.0f };
        // The cast selects the overload of withAlpha that takes 0 to 255; the other one takes a
        // float from 0 to 1.
        g.setColour (springColour (emphasisedSpring).withAlpha ((juce::uint8) 0xcc));
        g.drawDashedLine ({ x, plot.getY(), x, plot.getBottom() }, dashes, 2, 1.2f);
    }

    // updateTooltip sets the label's visibility, so the line and the readout appear and vanish
    // together.
    if (hoverLabel.isVisible())
    {
        g.setColour (skin.text.withAlpha ((juce::uint8) 0x80));
        g.fillRect (juce::Rectangle<float> (hoverPosition.x, plot.getY(), 1.0f, plot.getHeight()));
    }
}

void DispersionView::paintGrid (juce::Graphics& g)
{
    const auto& skin = velk_ui::skinOf (*this);
    const auto plot = plotArea();

    g.setColour (skin.outline.withAlpha ((juce::uint8) 0x99));
    for (const auto f : gridFrequencies)
        g.drawVerticalLine (juce::roundToInt (frequencyX (f)), plot.getY(), plot.getBottom());
    for (const auto d : gridDelays)
        g.drawHorizontalLine (juce::roundToInt (delayY (d)), plot.getX(), plot.getRight());

    g.setColour (skin.outline);
    g.drawRect (plot, 1.0f);
}

void DispersionView::paintCrossovers (juce::Graphics& g)
{
    const auto& skin = velk_ui::skinOf (*this);
    const auto plot = plotArea();

    for (int line = 0; line < crossoverCount(); ++line)
    {
        const auto x = crossoverX (line);
        g.setColour (line == draggedLine ? skin.accent : skin.text.withAlpha ((juce::uint8) 0x99));
        g.drawVerticalLine (juce::roundToInt (x), plot.getY(), plot.getBottom());
        // Grips on either side of the line's top.
        g.drawLine (x - 3.0f, plot.getY() + 2.0f, x - 3.0f, plot.getY() + 8.0f, 1.0f);
        g.drawLine (x + 3.0f, plot.getY() + 2.0f, x + 3.0f, plot.getY() + 8.0f, 1.0f);

        if (line != draggedLine)
            continue;

        // The value of the dragged line, kept inside the plot.
        const auto badgeX = std::max (std::min (x + 7.0f, plot.getRight() - 74.0f), plot.getX());
        const juce::Rectangle<float> badge { badgeX, 64.0f, 74.0f, 16.0f };
        g.setColour (skin.panel);
        g.fillRect (badge);
        g.setColour (velk_ui::adjustForContrast (skin.panel, 4.5, skin.accent));
        g.setFont (velk_ui::skinFont (*this, velk_ui::FontOptions (10.5f)));
        g.drawText (formatFrequency (crossoverFrequency (line)), badge, juce::Justification::centredLeft, true);
    }
}

void DispersionView::paintSpring (juce::Graphics& g, int spring, float dim)
{
    const auto& springCurves = curves[(size_t) spring];
    const bool emphasised = spring == emphasisedSpring;
    const auto base = springColour (spring);
    // The factors multiply: dimmed to 56, the echoes of a spring without emphasis are scaled again
    // by 0.8 and end at 45.
    const auto alpha = scaledAlpha (base.getAlpha(), dim);
    const auto thickness = emphasised ? 2.4f : 1.3f;

    paintCurve (g, springCurves.drip, base.withAlpha (alpha), thickness, false);
    if (emphasised)
        paintCurve (g, springCurves.middle, base.withAlpha (scaledAlpha (alpha, 0.55f)), 1.0f, false);
    paintCurve (g, springCurves.echoes, base.withAlpha (scaledAlpha (alpha, emphasised ? 1.0f : 0.8f)),
                0.8f * thickness, true);
}

void DispersionView::paintCurve (juce::Graphics& g, const std::vector<CurvePoint>& points, juce::Colour colour,
                                 float thickness, bool dashed)
{
    if (points.size() < 2)
        return;

    curvePath.clear();
    curvePath.startNewSubPath (toPlotPoint (points.front()));
    for (size_t i = 1; i < points.size(); ++i)
        curvePath.lineTo (toPlotPoint (points[i]));

    g.setColour (colour);
    if (! dashed)
    {
        g.strokePath (curvePath, juce::PathStrokeType (thickness, juce::PathStrokeType::curved,
                                                       juce::PathStrokeType::rounded));
        return;
    }

    const float dashes[] = { 5.0f, 3.0f };
    strokedPath.clear();
    // The dashes become a filled outline, not a stroke. Butt ends keep the gaps at their full 3
    // pixels, where rounded ends would grow into them by half the thickness on each side.
    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createDashedStroke (strokedPath, curvePath, dashes, 2);
    if (! strokedPath.isEmpty())
        g.fillPath (strokedPath);
}

} // namespace tidewinder
