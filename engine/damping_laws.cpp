/*
 * Works out how fast a spring's modes lose energy and how much water weighs them down, with
 * stateless functions of frequency, wire and material. Two results are factors on a decay time,
 * two are decay rates in 1/s and the last is a mass ratio. Thermoelastic loss is measured from
 * steel's as the zero point.
 */
#include "engine/damping_laws.h"

#include "engine/materials.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tidewinder
{

namespace
{
    constexpr double waterDensity = 1000.0;        // kg/m^3
    constexpr double waterKinematicViscosity = 1e-6; // m^2/s
    constexpr double roomTemperature = 293.15;     // K

    // Steel's thermal relaxation: a^2 w / x_s is its diffusivity times the Zener factor, delta_s its strength.
    constexpr double steelRelaxation = 4.410376395717577e-05;
    constexpr double steelStrength = 0.0021753247594525;
    constexpr double zenerFactor = 3.39001744;

    struct Breakpoint
    {
        double ratio, value;
    };

    // Ratios must ascend for the search, and both end values are 1 so the curve meets the flat
    // response outside it without a step.
    constexpr Breakpoint transitionCurve[] = {
        { 0.5, 1.0 },  { 0.693, 1.09 }, { 0.883, 1.2 },  { 0.97, 1.2 },  { 1.03, 0.9 },
        { 1.113, 0.9 }, { 1.296, 1.02 }, { 1.497, 1.09 }, { 1.8, 1.0 },
    };

    // Zener relaxation peak: (w / 2) delta x / (1 + x^2).
    double zenerRate (double w, double strength, double x)
    {
        return w / 2.0 * strength * x / (1.0 + x * x);
    }
}

double decayShape (double f)
{
    // The factor is 1 at 0 Hz and 1/2 at 3070 Hz; the clamp spares pow a negative base, which
    // would give NaN.
    return 1.0 / (1.0 + std::pow (std::max (f, 0.0) / 3070.0, 1.53));
}

double transitionResponse (double ratio)
{
    // Negated so that NaN returns here too; a ratio that gets past lies below the last point,
    // which ends the search.
    if (! (ratio > std::begin (transitionCurve)->ratio && ratio < std::prev (std::end (transitionCurve))->ratio))
        return 1.0;

    const Breakpoint* upper = std::begin (transitionCurve) + 1;
    while (upper->ratio <= ratio)
        ++upper;
    const Breakpoint* lower = upper - 1;

    // Linear in the logarithm of the ratio: 1.0 lies about 0.51 of the way from 0.97 to 1.03,
    // giving 1.2 - 0.3 x 0.51, about 1.05.
    return lower->value
           + (upper->value - lower->value) * std::log (ratio / lower->ratio) / std::log (upper->ratio / lower->ratio);
}

double thermoelasticDamping (int material, double wireRadius, double f)
{
    if (material < 1 || material >= kMaterialCount)
        return 0.0;

    const MaterialSpec& m = materialSpec (material);
    const double w = 2.0 * M_PI * std::max (f, 0.0);
    const double heatCapacity = m.density * m.specificHeat;
    const double diffusivity = m.thermalConductivity / heatCapacity;
    const double a2w = wireRadius * wireRadius * w;

    const double x = a2w / (zenerFactor * diffusivity);
    const double strength = m.youngsModulus * m.thermalExpansion * m.thermalExpansion * roomTemperature / heatCapacity;

    return zenerRate (w, strength, x) - zenerRate (w, steelStrength, a2w / steelRelaxation);
}

double waterViscousDamping (double f, double wireRadius, double density)
{
    if (wireRadius <= 0.0)
        return 0.0;

    const double boundaryLayer = std::sqrt (2.0 * M_PI * std::max (f, 0.0) * waterKinematicViscosity);
    return boundaryLayer * waterDensity * std::sqrt (2.0) / ((density + waterDensity) * wireRadius) * 0.4;
}

double waterLoading (double k, double curvature, double wireRadius, double coilRadius, double length,
                     double wireLength, double density)
{
    const double ratio = curvature > 0.0 ? k / curvature : 1.0;
    const double ratio2 = ratio * ratio;
    const double entrained = coilRadius * coilRadius * waterDensity * length / (wireRadius * wireRadius * density * wireLength);
    // With k equal to the curvature half the entrained mass counts, at twice the curvature 1/17;
    // the density term does not depend on k.
    return entrained / (ratio2 * ratio2 + 1.0) + waterDensity / density;
}

} // namespace tidewinder
