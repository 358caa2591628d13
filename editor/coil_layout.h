#pragma once

#include "engine/display_snapshot.h"
#include "engine/spring_geometry.h"

namespace tidewinder
{

// Where one coil of the helix view is drawn, in the view's own pixels.
struct CoilLayout
{
    float x0 = 0.0f;         // left end of the drawn coil
    float x1 = 0.0f;         // right end
    float centreY = 0.0f;
    float halfHeight = 0.0f; // half the coil's drawn height
    float lineWidth = 0.0f;  // wire stroke
    int drawnTurns = 0;      // one drawn turn for every four real turns, at least 4
    double turns = 0.0;      // turns of the twisted spring
    double twist = 0.0;      // fraction, 0.05 = 5 % more turns
};

// What the layout of the helix view depends on: its size, its selection and its snapshot.
struct HelixScene
{
    const DisplaySnapshot* snapshot = nullptr; // null before the first snapshot
    int selected = 0;                          // -1 = all springs stacked, else one spring 0..3
    float width = 0.0f;
    float height = 0.0f;
};

// How many coils are drawn: the snapshot's springs (1 to 4) in All mode, else 1.
int drawnSpringCount (const HelixScene& scene);

// The coil drawn at position `drawnIndex` (the spring itself in All mode). A single spring is drawn
// shorter the shorter it is; in All mode every coil spans the same width and shares the height.
CoilLayout coilBounds (const HelixScene& scene, int drawnIndex);

// The first coil's layout, with its centre and half height those of the whole stack in All mode.
CoilLayout stackBounds (const HelixScene& scene);

} // namespace tidewinder
