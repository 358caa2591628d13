#pragma once

namespace tidewinder
{

struct ModelRequest;

// A spring's build in SI units.
struct SpringGeometry
{
    double wireRadius = 0.0;    // m
    double coilRadius = 0.0;    // m
    double pitch = 0.0;         // m, axial distance between turns
    double length = 0.0;        // m, axial length of the spring
    double youngsModulus = 0.0; // Pa
    double density = 0.0;       // kg/m^3
};

// The geometry of one spring of a request (spring clamped to 0..3): its voice in Tank mode,
// its band's proportions in Bands mode.
SpringGeometry springGeometry (const ModelRequest& request, int spring);

// The geometry with `twist` times more turns (0.05 = 5 % more) at the same wire length:
// pitch and coil radius shrink, length, wire and material stay.
SpringGeometry twistGeometry (const SpringGeometry& geometry, double twist);

} // namespace tidewinder
