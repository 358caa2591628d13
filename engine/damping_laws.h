#pragma once

namespace tidewinder
{

// Frequencies in Hz; a negative frequency counts as 0.

// Factor on the tank's decay time at frequency f: high modes ring shorter.
double decayShape (double f);

// Factor on the decay time near the transition, for ratio = f / transition frequency: longer just below
// the transition, shorter just above, 1 far from it (and for NaN).
double transitionResponse (double ratio);

// Extra thermoelastic decay rate (1/s) of a material relative to steel, for a wire of radius a (m) at f;
// 0 for steel. Negative where the material loses less than steel.
double thermoelasticDamping (int material, double wireRadius, double f);

// Viscous decay rate (1/s) of a mode at f in water, for a wire of radius a (m) and the wire's density.
double waterViscousDamping (double f, double wireRadius, double density);

// The water's added mass relative to the wire's, for wavenumber k of a spring with the given curvature
// (1/m), wire radius, coil radius, axial length and wire length (m) and wire density (kg/m^3).
double waterLoading (double k, double curvature, double wireRadius, double coilRadius, double length,
                     double wireLength, double density);

} // namespace tidewinder
