// The helix view's picture: transducers, twist gauge, coils, water and pick.
#include "editor/helix_view.h"

#include "editor/coil_samples.h"
#include "editor/helix_palette.h"
#include "ui_kit/velk_look_and_feel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tidewinder
{

namespace
{
    // The gauge centre in paint, hitTwistNeedle and the labels placed in resized carry this width
    // in their own numbers, 23 being its half, so they change together.
    constexpr float blockWidth = 46.0f;
    constexpr float gaugeRadius = 15.0f;
    constexpr float fullScaleAngle = 2.35619f; // 135 degrees either side of the top
    // Twist is a fraction here, 0.1 for 10 %, while the parameter and the dragged value are in
    // percent.
    constexpr float fullScaleTwist = 0.1f;
    constexpr size_t samplesPerTurn = 16;
    constexpr int glowLevels = 64; // steps of the glow's colour and swelling

    // One of the 16 points of a drawn turn, at phase phi = 2 pi k / 16 from the centre line.
    struct TurnPoint
    {
        float cosine, sine;
        bool front; // cos phi >= 0: on the near side (the quarter points included)
        float light; // of the segment that ends here: 0.55 to 1, brightest toward the lower right
        size_t shade; // the first point of the turn whose segment has the same light
    };

    const std::array<TurnPoint, samplesPerTurn>& turnPoints()
    {
        static const auto points = [] {
            std::array<TurnPoint, samplesPerTurn> table {};
            for (size_t k = 0; k < samplesPerTurn; ++k)
            {
                const double phi = 2.0 * M_PI * (double) k / (double) samplesPerTurn;
                // Light belongs to a segment, so it is taken half a step back, midway between this
                // point and the one before.
                const double middle = 2.0 * M_PI * ((double) k - 0.5) / (double) samplesPerTurn;
                // The tolerance is for the quarter points: cos (3 pi / 2) comes out as about
                // -2e-16 and would otherwise put point 12 at the back.
                table[k] = { (float) std::cos (phi), (float) std::sin (phi), std::cos (phi) >= -1e-9,
                             (float) (0.55 + 0.45 * std::max (std::cos (middle - 2.2), 0.0)), k };
                // Points turned away from the light all get exactly 0.55, so comparing floats for
                // equality finds them. Segments with both ends on the front have just three
                // lights: 0.55, about 0.71 and about 0.86.
                for (size_t same = 0; same < k; ++same)
                    if (table[same].light == table[k].light)
                    {
                        table[k].shade = same;
                        break;
                    }
            }
            return table;
        }();
        return points;
    }
}

// Built once per paint and handed down. It holds references to the skin and to the cached inks, so
// it must not outlive that call.
struct HelixView::PaintContext
{
    const velk_ui::Skin& skin;
    const HelixPalette& palette;
    const SkinInks& inks;
    CoilLayout stack;          // S
    juce::Point<float> gauge;  // G, on the drive block
    float top;                 // T, the top of the stack
    float width, height;
    float pick;                // fraction along the coil
    bool scrapingNow;
};

// Reads the shape from one path and leaves the outline in strokedPath, so a shape held in
// shapePath survives its stroke and can be used again. The caller sets the colour first.
void HelixView::strokeInto (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke)
{
    stroke.createStrokedPath (strokedPath, path, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
    g.fillPath (strokedPath);
}

// Overwrites shapePath, as the box and ellipse helpers below do, so none of them may be called
// while a caller is still building or using a shape there.
void HelixView::fillLine (juce::Graphics& g, juce::Line<float> line, float thickness)
{
    shapePath.clear();
    shapePath.addLineSegment (line, thickness);
    g.fillPath (shapePath);
}

void HelixView::strokeRoundedBox (juce::Graphics& g, juce::Rectangle<float> box, float corner, float thickness)
{
    shapePath.clear();
    shapePath.addRoundedRectangle (box, corner);
    strokeInto (g, shapePath, juce::PathStrokeType (thickness));
}

void HelixView::strokeEllipse (juce::Graphics& g, juce::Rectangle<float> box, float thickness)
{
    shapePath.clear();
    shapePath.addEllipse (box);
    strokeInto (g, shapePath, juce::PathStrokeType (thickness));
}

void HelixView::sampleSpring (int spring, int count)
{
    // displacement and glowSamples are shared by all springs and hold this one only until the next
    // is sampled, while springGlow has a buffer for each spring.
    sampleCoil (hasSnapshot ? &snapshot : nullptr, spring, count, displacement, glowSamples, springGlow[(size_t) spring]);
}

//==============================================================================
void HelixView::paint (juce::Graphics& g)
{
    const auto& skin = velk_ui::skinOf (*this);
    const auto stack = stackBounds();
    const auto& cached = skinInks();
    const PaintContext pc { skin, cached.palette, cached, stack, { stack.x0 - 23.0f, stack.centreY },
                            stack.centreY - stack.halfHeight, (float) getWidth(), (float) getHeight(),
                            pickFraction(), hasSnapshot && snapshot.scraping };

    // The view's panel ground (as paintViewPanel draws it), through the view's own paths.
    shapePath.clear();
    shapePath.addRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    g.setColour (skin.panel);
    g.fillPath (shapePath);
    g.setColour (skin.outline);
    strokeRoundedBox (g, { 0.5f, 0.5f, std::max (pc.width - 1.0f, 0.0f), std::max (pc.height - 1.0f, 0.0f) }, 6.0f, 1.0f);

    // A kick shakes the drawing sideways; the frame and the child components stay put.
    juce::Graphics::ScopedSaveState shaken (g);
    // A kick of 1 starting at phase 0 moves the drawing 2.0 px right (phase 2.4), and the next
    // update about 2.5 px left (phase 4.8, glow 0.82).
    g.addTransform (juce::AffineTransform::translation (3.0f * kickGlow * std::sin (shakePhase), 0.0f));

    paintTransducers (g, pc);
    paintTwistGauge (g, pc);
    for (int d = 0; d < drawnSpringCount(); ++d)
        paintCoil (g, pc, d);
    // Water covers the coils but not the picks, which is why coils and picks go in two loops.
    paintWater (g, pc);
    for (int d = 0; d < drawnSpringCount(); ++d)
        paintPick (g, pc, d);
}

void HelixView::paintTransducers (juce::Graphics& g, const PaintContext& pc)
{
    const auto& s = pc.stack;
    const auto& ink = pc.palette;
    // The stack's rail stays just above the readouts, which begin at height - 38; a single coil
    // has it 12 px under the blocks.
    const float railY = selected < 0 ? pc.height - 46.0f : s.centreY + s.halfHeight + 22.0f;
    g.setColour (pc.skin.outline);
    g.fillRect (juce::Rectangle<float> (s.x0 - 56.0f, railY, (s.x1 - s.x0) + 112.0f, 3.0f));

    const float b = pc.top - 10.0f;
    const float h = 2.0f * s.halfHeight + 20.0f;
    for (const float k : { s.x0 - blockWidth, s.x1 })
    {
        const bool drive = k < s.x0;
        shapePath.clear();
        shapePath.addRoundedRectangle (k, b, blockWidth, h, 3.0f);
        g.setColour (pc.skin.outline);
        g.fillPath (shapePath);
        g.setColour (pc.skin.outline.brighter (0.15f));
        g.fillRect (juce::Rectangle<float> (k + 2.0f, b + 2.0f, blockWidth - 4.0f, 4.0f));

        g.setColour (ink.labelInk);
        for (const float x : { k + 7.0f, k + 39.0f })
        {
            strokeEllipse (g, { x - 2.5f, b + 5.0f, 5.0f, 5.0f }, 1.0f);
            fillLine (g, { x - 1.5f, b + 7.5f, x + 1.5f, b + 7.5f }, 0.8f);
        }
        const float leadFrom = drive ? k : k + blockWidth;
        const float leadTo = drive ? k - 10.0f : k + blockWidth + 10.0f;
        for (const float y : { s.centreY - 6.0f, s.centreY + 6.0f })
            fillLine (g, { leadFrom, y, leadTo, y }, 1.2f);

        const juce::Rectangle<float> edge (k + 0.5f, b + 0.5f, blockWidth - 1.0f, std::max (h - 1.0f, 0.0f));
        g.setColour (ink.labelInk.withAlpha (0.8f));
        strokeRoundedBox (g, edge, 3.0f, 1.2f);
        if (kickGlow > 0.001f)
        {
            g.setColour (ink.accentInk.withAlpha (std::clamp (kickGlow, 0.0f, 1.0f)));
            strokeRoundedBox (g, edge, 3.0f, 1.5f);
        }
    }
}

void HelixView::paintTwistGauge (juce::Graphics& g, const PaintContext& pc)
{
    const auto& ink = pc.palette;
    const auto c = pc.gauge;
    const float twist = (float) pc.stack.twist;

    g.setColour (twistHover || twistDragging ? ink.accentInk.withAlpha (0.9f) : ink.labelInk.withAlpha (0.6f));
    strokeEllipse (g, { c.x - gaugeRadius, c.y - gaugeRadius, 2.0f * gaugeRadius, 2.0f * gaugeRadius }, 1.2f);

    // Clockwise from 12 o'clock, as the framework measures arcs.
    const float a = std::clamp (twist / fullScaleTwist, -1.0f, 1.0f) * fullScaleAngle;
    const juce::PathStrokeType scaleStroke (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    shapePath.clear();
    shapePath.addCentredArc (c.x, c.y, gaugeRadius, gaugeRadius, 0.0f, -fullScaleAngle, fullScaleAngle, true);
    g.setColour (pc.skin.outline);
    strokeInto (g, shapePath, scaleStroke);
    // A twist of 0.05 is half scale, 1.178 rad or 67.5 degrees to the right, and beyond 0.1 either
    // way the angle stops at the end of the scale. At zero there is no arc to draw.
    if (a != 0.0f)
    {
        shapePath.clear();
        // The arc is drawn from the smaller angle to the larger, so a negative twist runs from the
        // needle up to the top.
        shapePath.addCentredArc (c.x, c.y, gaugeRadius, gaugeRadius, 0.0f, std::min (a, 0.0f), std::max (a, 0.0f), true);
        g.setColour (ink.accentInk);
        strokeInto (g, shapePath, scaleStroke);
    }

    g.setColour (ink.labelInk);
    fillLine (g, { c.x, c.y - gaugeRadius - 1.5f, c.x, c.y - gaugeRadius + 1.5f }, 1.0f);
    g.setColour (std::abs (twist) > 0.0001f ? ink.accentInk : ink.labelInk);
    fillLine (g, { c, { c.x + gaugeRadius * std::sin (a), c.y - gaugeRadius * std::cos (a) } }, 2.0f);

    if (twistDragging)
    {
        g.setColour (pc.skin.text);
        g.setFont (pc.inks.readingFont);
        g.drawText ("Twist " + juce::String (twistDragValue >= 0.0f ? "+" : "") + juce::String (twistDragValue, 1) + " %",
                    juce::Rectangle<float> (c.x - 50.0f, pc.top - 28.0f, 100.0f, 16.0f), juce::Justification::centred, false);
    }
}

void HelixView::paintCoil (juce::Graphics& g, const PaintContext& pc, int drawnIndex)
{
    const int spring = selected >= 0 ? selected : drawnIndex;
    const auto c = coilBounds (drawnIndex);
    const auto material = (size_t) std::clamp ((int) snapshot.material[spring], 0, 3);
    const auto ink = pc.palette.materialInk[material];
    const float shadeFloor = pc.palette.shadeFloor[material];

    // The extra point closes the last turn: 10 turns give 161 points and 160 segments. At least
    // one turn is needed, as the position below divides by n - 1.
    const int n = (int) samplesPerTurn * c.drawnTurns + 1;
    sampleSpring (spring, n);

    // Seen from the side: each drawn turn an upright ellipse leaning along the axis, 16 points a turn,
    // so a point's place on its turn is its index modulo 16; the modes lift the wire.
    const auto& turn = turnPoints();
    coilPoints.resize ((size_t) n);
    const float span = c.x1 - c.x0;
    for (size_t i = 0; i < (size_t) n; ++i)
    {
        const auto& at = turn[i % samplesPerTurn];
        const float t = (float) i / (float) (n - 1);
        // The cosine term leans the turn by 9 % of the half height, the sine term draws its full
        // height, and a displacement of 1 moves the wire by 35 % of it.
        coilPoints[i] = { c.x0 + span * t + 0.09f * c.halfHeight * at.cosine,
                          c.centreY + c.halfHeight * at.sine + 0.35f * c.halfHeight * displacement[i] };
    }

    // The far side is filled first, so the front strands painted afterwards cover it where they
    // cross.
    shapePath.clear();
    for (size_t i = 1; i < (size_t) n; ++i)
    {
        if (turn[i % samplesPerTurn].front)
            continue;
        if (i == 1 || turn[(i - 1) % samplesPerTurn].front)
            shapePath.startNewSubPath (coilPoints[i - 1]);
        shapePath.lineTo (coilPoints[i]);
    }
    g.setColour (shaded (ink, 0.45f).withAlpha (0.5f));
    strokeInto (g, shapePath, juce::PathStrokeType (0.75f * c.lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The front, segment by segment: lit from the lower right, swelling toward the accent where it
    // glows. Segments of one light and one glow level are filled together: far fewer fills than segments.
    // The light peaks at 0.86 on the front, so no segment there takes a highlight.
    frontStrands.resize ((size_t) (samplesPerTurn * (glowLevels + 1)));
    // frontStrands has one slot for each pair of turn point and glow level, 16 * 65 = 1040. The
    // slots must be empty at this point, which the clear after each fill provides for the next
    // coil.
    usedStrands.clear();
    for (size_t i = 1; i < (size_t) n; ++i)
    {
        const auto phase = i % samplesPerTurn;
        if (! turn[(i - 1) % samplesPerTurn].front || ! turn[phase].front)
            continue;
        // The mean glow of the segment's two ends, so 0.5 gives level 32. The samples have to lie
        // within 0 to 1, or the level would run into another light's slots.
        const int level = juce::roundToInt (0.5f * (glowSamples[i - 1] + glowSamples[i]) * (float) glowLevels);
        const auto strand = turn[phase].shade * (glowLevels + 1) + (size_t) level;
        if (frontStrands[strand].isEmpty())
            usedStrands.push_back (strand);
        frontStrands[strand].addLineSegment ({ coilPoints[i - 1], coilPoints[i] },
                                             c.lineWidth * (1.0f + 0.5f * (float) level / glowLevels));
    }
    for (const auto strand : usedStrands)
    {
        // Undoes the packing above: strand 227 is 3 * 65 + 32, so the light of point 3 at glow
        // level 32, or 0.5.
        const auto& at = turn[strand / (glowLevels + 1)];
        const float glow = (float) (strand % (glowLevels + 1)) / glowLevels;
        // The floor lifts the darkest segments to the shade that still reads on the panel.
        g.setColour (shaded (ink, std::max (at.light, shadeFloor)).interpolatedWith (pc.palette.accentInk, glow));
        g.fillPath (frontStrands[strand]);
        frontStrands[strand].clear();
    }

    if (selected < 0)
    {
        g.setColour (pc.palette.springInk[(size_t) spring]);
        g.setFont (pc.inks.labelFont);
        g.drawText (springLabelText (drawnIndex), springLabelBounds (drawnIndex), juce::Justification::centredLeft, true);
    }
}

void HelixView::paintWater (juce::Graphics& g, const PaintContext& pc)
{
    // The limit matches the one for the readout's water text, and the negated form also stops a
    // NaN level.
    if (! hasSnapshot || ! (snapshot.waterLevel > 0.0005f))
        return;

    const auto c = coilBounds (0);
    const float span = c.x1 - c.x0;
    const float immersion = snapshot.immersion[std::max (selected, 0)];
    // An immersion of 0.25 puts the crossing three quarters along the span, leaving the last
    // quarter, on the pickup side, under the surface.
    const float crossing = c.x0 + (1.0f - immersion) * span; // where the surface meets the centre line
    // The surface climbs three half heights over the whole span: for 40 px and 400 px that is 0.3
    // px per pixel.
    const float slope = 3.0f * c.halfHeight / span;
    const float amplitude = std::min (22.0f * (std::abs (snapshot.sloshA) + std::abs (snapshot.sloshB)), 8.0f);
    const float phase = 0.35f * (float) snapshot.serial;
    const auto surfaceY = [&] (float x) { return c.centreY + (crossing - x) * slope + amplitude * std::sin (x / 18.0f + phase); };
    const float w = pc.width, h = pc.height;

    const auto traceSurface = [&] {
        shapePath.clear();
        shapePath.startNewSubPath (2.0f, std::min (surfaceY (2.0f), h - 2.0f));
        for (float x = 2.0f; x <= w - 2.0f; x += 6.0f)
            shapePath.lineTo (x, std::clamp (surfaceY (x), 2.0f, h - 2.0f));
    };

    juce::Graphics::ScopedSaveState clipped (g);
    g.reduceClipRegion (2, 2, (int) w - 3, (int) h - 3);

    traceSurface();
    shapePath.lineTo (w - 2.0f, h - 2.0f);
    shapePath.lineTo (2.0f, h - 2.0f);
    shapePath.closeSubPath();
    // 41 of 255 is the 0.16 of waterTintAlpha, the tint on which the palette checked the surface
    // line; the two must change together.
    g.setColour (pc.palette.waterInk.withAlpha ((juce::uint8) 41));
    g.fillPath (shapePath);

    // Traced again because the filled shape has been closed along the sides and bottom, and the
    // line must follow the surface alone.
    traceSurface();
    g.setColour (pc.palette.waterInk);
    strokeInto (g, shapePath, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void HelixView::paintPick (juce::Graphics& g, const PaintContext& pc, int drawnIndex)
{
    const auto& ink = pc.palette;
    const auto c = coilBounds (drawnIndex);
    const float span = c.x1 - c.x0;
    const float x = c.x0 + span * pc.pick;
    const float y = c.centreY - c.halfHeight;
    const float pulse = pc.scrapingNow ? std::max (pluckGlow, 0.35f) : pluckGlow;
    // At rest the tip, 14 px below the glyph's top, hangs 10 px over the coil; a full pluck brings
    // it down to touch, and it rises again as the glow fades.
    const float glyphTop = pc.scrapingNow ? y - 14.0f : y - 24.0f + 10.0f * pluckGlow; // a scrape rests on the wire

    if (scrapeGlow > 0.001f)
        for (size_t k = 0; k < trailCount; ++k)
        {
            // k = 0 is the newest entry: with trailIndex at 3 it reads (3 + 9) % 10 = slot 2, and
            // larger k go back in time and fade.
            const float tx = c.x0 + span * scrapeTrail[(trailIndex + 9 - k) % scrapeTrail.size()];
            g.setColour (ink.accentInk.withAlpha ((1.0f - (float) k / 10.0f) * scrapeGlow * pulse));
            fillLine (g, { tx - 2.0f, y, tx + 2.0f, y }, 1.5f);
        }

    if (! pc.scrapingNow && pluckGlow > 0.001f)
    {
        const float r = 3.0f + 28.0f * (1.0f - pluckGlow); // the ripple widens as it fades
        g.setColour (ink.accentInk.withAlpha (pluckGlow));
        strokeEllipse (g, { x - r, y - 0.4f * r, 2.0f * r, 0.8f * r }, 1.5f);
    }

    // Trail and ripple are drawn for each coil, but the text, glyph and dashed line belong to the
    // one pick above the first.
    if (drawnIndex != 0)
        return;

    g.setColour (pc.skin.text);
    g.setFont (pc.inks.labelFont);
    g.drawText (pickLabelText(), pickLabelBounds(), juce::Justification::centredLeft, true);

    const bool active = pc.scrapingNow || pluckGlow > 0.05f;
    const auto edge = active ? ink.accentInk : ink.labelInk;
    shapePath.clear();
    shapePath.addTriangle (x - 8.0f, glyphTop, x + 8.0f, glyphTop, x, glyphTop + 14.0f);
    g.setColour (active ? ink.accentInk : pc.skin.background.interpolatedWith (pc.skin.panel, 0.3f));
    g.fillPath (shapePath);
    g.setColour (edge);
    strokeInto (g, shapePath, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    const auto last = coilBounds (drawnSpringCount() - 1);
    // With all springs shown the line runs through the whole stack; for one it ends inside the
    // coil, 40 % of the half height below its top.
    const float dropTo = selected < 0 ? last.centreY + last.halfHeight : c.centreY - 0.6f * c.halfHeight;
    const float dashes[] = { 3.0f, 3.0f };
    shapePath.clear();
    shapePath.startNewSubPath (x, glyphTop + 14.0f);
    shapePath.lineTo (x, dropTo);
    juce::PathStrokeType (1.0f).createDashedStroke (strokedPath, shapePath, dashes, 2, {},
                                                    g.getInternalContext().getPhysicalPixelScaleFactor());
    g.setColour (edge.withAlpha (0.55f));
    g.fillPath (strokedPath);
}

} // namespace tidewinder
