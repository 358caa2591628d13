#pragma once

#include "engine/display_snapshot.h"

#include <vector>

namespace tidewinder
{

// One point of a group-delay curve: a frequency (Hz, tension included) and the time it takes to
// travel the spring's wire (s).
struct CurvePoint
{
    float frequency = 0.0f;
    float delay = 0.0f;
};

// The group-delay curves of one spring, each branch in order of rising wavenumber: the drip below
// the transition (frequency rising), the middle branch up to the curvature (frequency falling) and
// the echoes above it (frequency rising).
struct SpringCurves
{
    std::vector<CurvePoint> drip, middle, echoes;
    float transitionFrequency = 0.0f; // Hz with tension; 0 when the spring is not in the model
    // Twice the drip's group delay of 1 kHz with tension, s: how often a 1 kHz echo returns. 0 when
    // the drip ends at or below 1 kHz, so that the spring has no 1 kHz echo.
    float echoPeriod = 0.0f;
};

// What the curves were computed from. Pitch, Young's modulus and density are left out: the pitch
// follows from the wire and the mode, the other two from the material.
struct CurveKey
{
    double geometry[4] = { 0.0, 0.0, 0.0, 0.0 }; // wireRadius x 7 + coilRadius + length x 13 per spring
    double twist = 1.0e9;
    double tension = 1.0e9;
    int material[4] = { -1, -1, -1, -1 };
    double bands[4] = { -1.0, -1.0, -1.0, -1.0 }; // bandHigh x 3 + bandLow per spring
    int springCount = -1;

    // The key of the snapshot's curves.
    static CurveKey of (const DisplaySnapshot& snapshot);

    // Whether curves computed for this key still hold for the snapshot. The initial key holds for none.
    bool holdsFor (const DisplaySnapshot& snapshot) const;
};

// Rebuilds the curves of one spring index (0..3) from the snapshot's geometry with the engine's own
// helix functions. Spring indices at or beyond the snapshot's count, and springs without wire, get
// empty curves. The vectors keep their storage, so a recompute allocates nothing once they have grown.
void computeSpringCurves (const DisplaySnapshot& snapshot, int spring, SpringCurves& curves);

} // namespace tidewinder
