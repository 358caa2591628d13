/*
 * Turns a request's millimetre and centimetre sizes into SI geometry for one spring, with
 * proportions picked by spring index in Tank mode or by band in Bands mode. A second step winds a
 * finished geometry tighter or looser at the same wire length. Both functions return new values
 * and share no state.
 */
#include "engine/spring_geometry.h"

#include "engine/bands.h"
#include "engine/helix_dispersion.h"
#include "engine/materials.h"
#include "engine/model_request.h"

#include <algorithm>
#include <cmath>

namespace tidewinder
{

namespace
{
    struct Proportions
    {
        double wire, coil, length;
    };

    // Tank mode: the voice of each spring index.
    constexpr Proportions tankVoices[4] = {
        { 1.0, 1.0, 1.0 },      // base
        { 1.0, 1.2, 1.1875 },   // warm
        { 1.0, 0.82, 0.8125 },  // bright
        { 0.9, 1.12, 1.09375 }, // mid
    };

    constexpr Proportions lowBand { 0.75, 2.0, 0.8125 };
    constexpr Proportions topBand { 1.25, 0.72, 0.75 };
    constexpr Proportions lowMidBand { 1.0, 1.2, 1.1875 };
    constexpr Proportions plainBand { 1.0, 1.0, 1.0 };

    // Four springs get low, low-mid, plain and top in band order, three get low, plain and top,
    // and two get low and plain.
    Proportions bandProportions (int springCount, int band)
    {
        if (band == 0)
            return lowBand;
        if (band == springCount - 1 && springCount > 2)
            return topBand;
        if (band == 1 && springCount == 4)
            return lowMidBand;
        return plainBand;
    }
}

SpringGeometry springGeometry (const ModelRequest& request, int spring)
{
    const int index = std::clamp (spring, 0, 3);
    const int count = std::clamp (request.springs, 1, 4);
    const double d = request.wireGauge / 1000.0;
    const MaterialSpec& material = materialSpec (request.material[index]);

    SpringGeometry g;
    g.youngsModulus = material.youngsModulus;
    g.density = material.density;

    if (request.bands && count >= 2)
    {
        const Proportions p = bandProportions (count, bandOfSpring (count, index));
        g.wireRadius = p.wire * d / 2.0;
        g.coilRadius = p.coil * request.coilRadius / 1000.0;
        g.length = p.length * request.length / 100.0;
        // Thick wire in a band needs room between its turns.
        g.pitch = std::max (1.25 * d, 2.4 * g.wireRadius);
    }
    else
    {
        const Proportions& p = tankVoices[index];
        g.wireRadius = d / 2.0 * p.wire;
        g.coilRadius = request.coilRadius / 1000.0 * p.coil;
        g.length = request.length / 100.0 * p.length;
        g.pitch = 1.25 * d;
    }

    return g;
}

SpringGeometry twistGeometry (const SpringGeometry& geometry, double twist)
{
    const HelixDispersion helix = HelixDispersion::fromGeometry (geometry);
    // A twist of 0.05 makes 105 turns out of 100; it must stay above -1 for the turn count to stay
    // positive.
    const double turns = helix.turns * (1.0 + twist);

    SpringGeometry twisted = geometry;
    twisted.pitch = geometry.length / turns;
    const double wirePerTurn = helix.wireLength / turns;
    // One unrolled turn is the hypotenuse over pitch and circumference, so the radius follows from
    // Pythagoras. The clamp keeps the square root real.
    twisted.coilRadius = std::sqrt (std::max (0.0, wirePerTurn * wirePerTurn - twisted.pitch * twisted.pitch)) / (2.0 * M_PI);
    return twisted;
}

} // namespace tidewinder
