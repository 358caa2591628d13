/*
 * Paints each knob from back to front with plain fills and strokes, so the order of the calls
 * decides what stays visible. Small helpers turn a centre, radius and angle into arcs, circles and
 * radial lines that share one angle convention. Body sizes scale with the radius, while many line
 * widths and offsets are fixed, and parts of the drawing reach beyond the radius, so callers need
 * to leave a margin.
 */
#include "ui_kit/knob_painters.h"

namespace velk_ui
{
namespace
{

using Point = juce::Point<float>;

// Rounded caps reach half the stroke width past each end of an arc.
juce::PathStrokeType roundedStroke (float width)
{
    return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

// Butt caps stop exactly at the end angle, which keeps the narrow gaps of the segment ring open.
juce::PathStrokeType buttStroke (float width)
{
    return { width, juce::PathStrokeType::curved, juce::PathStrokeType::butt };
}

juce::Path arc (Point centre, float radius, float from, float to)
{
    juce::Path path;
    path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    return path;
}

juce::Rectangle<float> circle (Point centre, float radius)
{
    // The bounding square: centre (50, 50) with radius 20 gives x 30, y 30 and sides of 40.
    return { centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius };
}

// A radial line along `angle` from distance `inner` to `outer`.
void drawSpoke (juce::Graphics& g, Point centre, float angle, float inner, float outer, float thickness,
                Point offset = {})
{
    g.drawLine ({ centre.getPointOnCircumference (inner, angle) + offset,
                  centre.getPointOnCircumference (outer, angle) + offset },
                thickness);
}

} // namespace

void drawKnobStyle0 (juce::Graphics& g, Point centre, float radius, float angle,
                     float startAngle, float endAngle, const Skin& skin)
{
    // At radius 40 the arc runs at 38 with a 5.6 wide stroke, so its outer edge is at 40.8. Below
    // a radius of about 14.3 the minimum width of 2 takes over.
    const auto arcRadius = 0.95f * radius;
    const auto stroke = roundedStroke (std::max (0.14f * radius, 2.0f));

    g.setColour (skin.track);
    g.strokePath (arc (centre, arcRadius, startAngle, endAngle), stroke);
    g.setColour (skin.accent);
    // Has the same radius and stroke as the track, so it covers the track up to the value.
    g.strokePath (arc (centre, arcRadius, startAngle, angle), stroke);

    const auto bodyRadius = 0.68f * radius;
    const auto body = circle (centre, bodyRadius);

    g.setColour (juce::Colours::black.withAlpha (0.25f));
    // Drawn before the body and shifted down, so just a crescent shows below it.
    g.fillEllipse (body.translated (0.0f, 1.2f));

    g.setGradientFill ({ skin.panel.brighter (0.14f), centre.x, centre.y - bodyRadius,
                         skin.panel.darker (0.18f), centre.x, centre.y + bodyRadius, false });
    g.fillEllipse (body);

    g.setColour (skin.outline);
    g.drawEllipse (body, 1.0f);

    // The ring is 1.2 smaller than the body and shares its top edge, so it meets the outline at
    // the top and sits 1.2 inside at the bottom. The floor of 0 stops a tiny knob from getting a
    // negative size.
    const auto ringSize = std::max (2.0f * bodyRadius - 1.2f, 0.0f);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawEllipse ({ body.getX() + 0.6f, body.getY(), ringSize, ringSize }, 1.0f);

    g.setColour (skin.thumb);
    drawSpoke (g, centre, angle, 0.34f * bodyRadius, 0.98f * bodyRadius, std::max (0.1f * radius, 2.0f));
}

void drawKnobStyle1 (juce::Graphics& g, Point centre, float radius, float angle,
                     float startAngle, const Skin& skin)
{
    const auto body = circle (centre, radius);

    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.fillEllipse (body.translated (0.0f, 1.6f));

    // A radial gradient centred up and to the left; the second point sets its reach, here 1.5
    // times the radius (offsets of 0.9 and 1.2).
    juce::ColourGradient cream { juce::Colour (0xfff2ecd8), centre.x - 0.4f * radius, centre.y - 0.5f * radius,
                                 juce::Colour (0xffb8a985), centre.x + 0.5f * radius, centre.y + 0.7f * radius, true };
    cream.addColour (0.55, juce::Colour (0xffd9cba7));
    g.setGradientFill (cream);
    g.fillEllipse (body);

    g.setColour (juce::Colours::black.withAlpha (0.06f));
    for (auto groove : { 0.82f, 0.64f, 0.46f, 0.30f })
        g.drawEllipse (circle (centre, groove * radius), 0.6f);

    g.setColour (skin.track.withAlpha (0.9f));
    g.drawEllipse (body, 1.0f);

    g.setColour (skin.accent);
    // With half its stroke the arc reaches 4.1 beyond the radius.
    g.strokePath (arc (centre, radius + 3.0f, startAngle, angle), roundedStroke (2.2f));

    g.setColour (skin.thumb);
    drawSpoke (g, centre, angle, 0.3f * radius, 0.86f * radius, 2.6f);
}

void drawKnobStyle2 (juce::Graphics& g, Point centre, float radius, float angle,
                     float startAngle, float endAngle, const Skin& skin)
{
    constexpr int segments = 22;
    // A sweep of 4.4 radians gives segments of 0.2; the gap of 0.014 is taken off both ends,
    // leaving 0.172 to draw.
    const auto segment = (endAngle - startAngle) / (float) segments;
    const auto ringRadius = radius + 2.0f;
    const auto gap = 0.07f * segment;

    for (int i = 0; i < segments; ++i)
    {
        const auto a0 = startAngle + (float) i * segment + gap;
        const auto a1 = startAngle + (float) (i + 1) * segment - gap;
        const auto path = arc (centre, ringRadius, a0, a1);

        // A segment lights once the angle reaches its middle: none at startAngle, 11 at half the
        // sweep, all 22 at endAngle.
        if (angle >= 0.5f * (a0 + a1))
        {
            // The wide faint stroke must go first, so that it shows as a glow on both sides of the
            // narrow one.
            g.setColour (skin.accent.withAlpha (0.28f));
            g.strokePath (path, buttStroke (5.5f));
            g.setColour (skin.accent);
            g.strokePath (path, buttStroke (2.6f));
        }
        else
        {
            g.setColour (skin.track.withAlpha (0.7f));
            g.strokePath (path, buttStroke (2.6f));
        }
    }

    const auto body = circle (centre, 0.65f * radius);
    g.setColour (skin.panel.darker (0.4f));
    g.fillEllipse (body);
    g.setColour (skin.accent.withAlpha (0.5f));
    g.drawEllipse (body, 1.0f);

    g.setColour (skin.accent);
    drawSpoke (g, centre, angle, 0.18f * radius, 0.62f * radius, 2.0f);
}

void drawKnobStyle3 (juce::Graphics& g, Point centre, float radius, float angle,
                     float startAngle, float endAngle, const Skin& skin)
{
    const juce::Colour tickColour (0xffd7b963);
    const auto tickRadius = 1.11f * radius;

    for (int k = 0; k <= 8; ++k)
    {
        // Nine ticks span eight intervals, which puts one on each end of the sweep; ticks 0, 4 and
        // 8 are the long ones.
        const auto tickAngle = startAngle + (float) k * (endAngle - startAngle) / 8.0f;
        const auto length = (k % 4 == 0) ? 5.0f : 3.0f;
        // The small tolerance absorbs rounding, so a tick is lit when the angle lands on it, the
        // last one at endAngle included.
        const bool lit = angle + 0.001f >= tickAngle;

        g.setColour (lit ? tickColour.withAlpha (0.75f) : juce::Colours::black.withAlpha (0.5f));
        drawSpoke (g, centre, tickAngle, tickRadius, tickRadius + length, lit ? 1.4f : 1.0f);
    }

    g.setColour (skin.accent.brighter (0.4f).withAlpha (0.8f));
    // Comes before the shadow, which paints over the arc where they overlap at the lower right.
    g.strokePath (arc (centre, 1.09f * radius, startAngle, angle), roundedStroke (1.6f));

    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillEllipse (circle (centre, 1.05f * radius).translated (1.2f, 1.6f));

    g.setColour (juce::Colour (0xff17100a));
    // Slightly larger than the body and shifted down, so a dark rim remains around the brass,
    // thickest at the bottom.
    g.fillEllipse (circle (centre, 1.045f * radius).translated (0.0f, 1.6f));

    const auto body = circle (centre, radius);
    juce::ColourGradient brass { juce::Colour (0xfff2dc9b), centre.x - 0.45f * radius, centre.y - 0.5f * radius,
                                 juce::Colour (0xff6e4e1e), centre.x + 0.85f * radius, centre.y + radius, true };
    brass.addColour (0.28, juce::Colour (0xffe6c878));
    brass.addColour (0.62, juce::Colour (0xffc9a24b));
    g.setGradientFill (brass);
    g.fillEllipse (body);

    struct TurningRing { float radius; float alpha; };
    for (auto ring : { TurningRing { 0.36f, 0.08f }, TurningRing { 0.51f, 0.05f },
                       TurningRing { 0.62f, 0.09f }, TurningRing { 0.78f, 0.06f } })
    {
        g.setColour (juce::Colours::black.withAlpha (ring.alpha));
        g.drawEllipse (circle (centre, ring.radius * radius), 0.5f);
    }

    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (body, 1.1f);

    g.setColour (juce::Colours::white.withAlpha (0.24f));
    // Fixed angles, roughly from seven to eleven o'clock: the highlight stays on the left while
    // the knob turns.
    g.strokePath (arc (centre, radius - 0.8f, -2.6f, -0.6f), juce::PathStrokeType (0.9f));

    // Three strokes along one line, widest first: a soft dark edge, the pointer itself, and a thin
    // light line shifted up and left.
    const auto inner = 0.42f * radius, outer = 0.88f * radius;
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    drawSpoke (g, centre, angle, inner, outer, 5.0f);
    g.setColour (juce::Colour (0xff241508));
    drawSpoke (g, centre, angle, inner, outer, 2.4f);
    g.setColour (juce::Colour (0xfff2dc9b).withAlpha (0.55f));
    drawSpoke (g, centre, angle, inner, outer, 0.6f, { -0.6f, -0.6f });
}

} // namespace velk_ui
