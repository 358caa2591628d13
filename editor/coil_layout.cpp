/*
 * Turns the scene's size, selection and spring geometry into pixel positions for the coils.
 * coilBounds() first sizes a coil as if it stood alone in the middle of the view, then, in All
 * mode, moves it to its row and shrinks it to fit. stackBounds() joins the first and last rows
 * into one box. With no snapshot, a default spring is drawn.
 */
#include "editor/coil_layout.h"

#include <algorithm>
#include <cmath>

namespace tidewinder
{

namespace
{
    constexpr SpringGeometry fallbackGeometry { 0.0002, 0.0025, 0.0005, 0.16, 2.0e11, 7850.0 };

    constexpr float pixelsPerMetreOfRadius = 13000.0f;
    constexpr float tabsAndMargins = 96.0f; // All mode: the rows share the height less tabs and readouts
    constexpr float firstRowTop = 58.0f;
    constexpr float rowGap = 18.0f;

    double positiveOr (const DisplaySnapshot* snapshot, const double (&field)[4], int spring, double fallback)
    {
        // Zero, negative and NaN values all fail the comparison and give the fallback, so the
        // divisions by pitch and coil height stay valid.
        return snapshot != nullptr && field[spring] > 0.0 ? field[spring] : fallback;
    }

    bool allSprings (const HelixScene& scene) { return scene.selected < 0; }

    int springsInTank (const HelixScene& scene)
    {
        // At least 1, even without a snapshot, because the row height is divided by this count.
        return std::clamp (scene.snapshot != nullptr ? (int) scene.snapshot->springCount : 0, 1, 4);
    }

    // The build of spring i as the view draws it: the snapshot's geometry where it is positive, else
    // the default spring (0.2 mm wire radius, 2.5 mm coil radius, 0.5 mm pitch, 16 cm), always as steel.
    SpringGeometry drawnGeometry (const DisplaySnapshot* snapshot, int spring)
    {
        spring = std::clamp (spring, 0, 3);
        SpringGeometry g = fallbackGeometry;
        if (snapshot != nullptr)
        {
            g.wireRadius = positiveOr (snapshot, snapshot->wireRadius, spring, fallbackGeometry.wireRadius);
            g.coilRadius = positiveOr (snapshot, snapshot->coilRadius, spring, fallbackGeometry.coilRadius);
            g.pitch = positiveOr (snapshot, snapshot->pitch, spring, fallbackGeometry.pitch);
            g.length = positiveOr (snapshot, snapshot->length, spring, fallbackGeometry.length);
        }
        return g;
    }
}

int drawnSpringCount (const HelixScene& scene)
{
    return allSprings (scene) ? springsInTank (scene) : 1;
}

CoilLayout coilBounds (const HelixScene& scene, int drawnIndex)
{
    const int spring = allSprings (scene) ? drawnIndex : scene.selected;
    const SpringGeometry geometry = drawnGeometry (scene.snapshot, spring);
    const double twist = scene.snapshot != nullptr ? scene.snapshot->twist : 0.0;
    const SpringGeometry twisted = twistGeometry (geometry, twist);

    CoilLayout c;
    c.twist = twist;
    // The default spring has 0.16 / 0.0005 = 320 turns and draws 80; a twist of 0.05 makes that
    // 336 and 84.
    c.turns = geometry.length / geometry.pitch * (1.0 + twist);
    c.drawnTurns = std::max (4, (int) std::lround (c.turns * 0.25));

    float span = scene.width - 144.0f;
    // A spring of 10 cm or less takes 48 % of the span and one of 29 cm or more all of it; 16 cm
    // takes about 64 %.
    if (! allSprings (scene))
        span *= (float) (0.48 + 0.52 * std::clamp ((geometry.length - 0.10) / (0.29 - 0.10), 0.0, 1.0));

    c.halfHeight = (float) twisted.coilRadius * pixelsPerMetreOfRadius;
    c.x0 = scene.width / 2.0f - span / 2.0f;
    c.x1 = c.x0 + span;
    c.centreY = scene.height / 2.0f;
    // The wire diameter in mm: 0.3 mm draws 1.2 px, each further 0.1 mm adds 0.8 px.
    c.lineWidth = std::clamp (1.2f + ((float) (2000.0 * geometry.wireRadius) - 0.3f) * 2.4f / 0.3f, 1.0f, 4.0f);

    if (allSprings (scene))
    {
        const float row = (scene.height - tabsAndMargins) / (float) springsInTank (scene);
        // At 416 px high with four springs, a row is 80 px and the room 31 px to either side of
        // its centre. The floor of 2 keeps the room positive in a very low view.
        const float room = std::max (row - rowGap, 2.0f) / 2.0f;
        c.centreY = (float) drawnIndex * row + firstRowTop + room;
        // Coils are only ever shrunk: one of 32.5 px half height in 31 px of room gets f = 0.95,
        // while a smaller one keeps its size.
        const float f = std::min (room / c.halfHeight, 1.0f);
        c.halfHeight *= f;
        c.lineWidth = std::max (c.lineWidth * f, 1.0f);
    }

    return c;
}

CoilLayout stackBounds (const HelixScene& scene)
{
    CoilLayout first = coilBounds (scene, 0);
    if (allSprings (scene))
    {
        const CoilLayout last = coilBounds (scene, drawnSpringCount (scene) - 1);
        const float top = first.centreY - first.halfHeight;
        // The horizontal ends, turns and line width remain those of the first coil.
        const float bottom = last.centreY + last.halfHeight;
        first.centreY = (top + bottom) / 2.0f;
        first.halfHeight = (bottom - top) / 2.0f;
    }
    return first;
}

} // namespace tidewinder
