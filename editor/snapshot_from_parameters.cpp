/*
 * Turns the parameters' present values into a display snapshot in one pass. They fill a model
 * request, the engine's geometry functions derive one build per spring from it, and the remaining
 * values are copied or scaled for drawing. Geometry and band entries beyond the spring count keep
 * their initial values.
 */
#include "editor/snapshot_from_parameters.h"

#include "engine/bands.h"
#include "engine/helix_dispersion.h"
#include "engine/model_request.h"
#include "engine/spring_geometry.h"
#include "engine/water_fill_curve.h"
#include "processor/engine_params_reader.h"

#include <algorithm>

namespace tidewinder
{

DisplaySnapshot snapshotFromParameters (const juce::AudioProcessorValueTreeState& parameters)
{
    const auto p = params::readEngineParams (parameters);
    const auto springs = std::clamp ((int) p.springs, 1, 4);

    // The request's other fields keep their defaults: a 48 kHz model up to 16 kHz with the engine's
    // detuning and energy floor. The build is taken as set, without the engine's clamps.
    ModelRequest request;
    request.wireGauge = p.wireGauge;
    request.coilRadius = p.coilRadius;
    request.length = p.length;
    request.springs = springs;
    request.bands = p.mode;
    for (int i = 0; i < 3; ++i)
        request.xover[i] = p.xover[i];
    for (int i = 0; i < 4; ++i)
        request.material[i] = p.material[i];

    DisplaySnapshot snapshot {};
    snapshot.springCount = springs;

    for (int i = 0; i < springs; ++i)
    {
        const auto g = springGeometry (request, i);
        snapshot.wireRadius[i] = g.wireRadius;
        snapshot.coilRadius[i] = g.coilRadius;
        snapshot.pitch[i] = g.pitch;
        snapshot.length[i] = g.length;
        snapshot.youngsModulus[i] = g.youngsModulus;
        snapshot.density[i] = g.density;
        snapshot.material[i] = p.material[i];
        snapshot.transitionFreq[i] = (float) HelixDispersion::fromGeometry (g).approxTransitionFrequency();
    }

    // Percent to fraction: 50 becomes 0.5.
    snapshot.twist = p.twist / 100.0f;
    snapshot.tension = p.tension / 100.0f;
    snapshot.decay = p.decay;

    // A single spring has nothing to split, so Bands mode counts as off even when the parameter is
    // set.
    snapshot.bandsMode = p.mode && springs > 1;
    if (snapshot.bandsMode)
    {
        double edges[3] = {};
        const auto count = request.crossovers (edges);

        for (int i = 0; i < springs; ++i)
        {
            const auto band = bandOfSpring (springs, i);
            // A 0 marks an open end. With three springs and two crossovers, band 0 gets 0 and
            // edges[0], band 1 gets edges[0] and edges[1], and band 2 gets edges[1] and 0.
            // TankPanel::infoText relies on this.
            snapshot.bandLow[i] = band >= 1 ? edges[band - 1] : 0.0;
            snapshot.bandHigh[i] = band < count ? edges[band] : 0.0;
        }
    }

    // Still water: every spring as deep as the tank is full.
    const auto fill = waterFillCurve (p.water);
    snapshot.waterLevel = fill;
    std::fill (std::begin (snapshot.immersion), std::end (snapshot.immersion), fill);

    snapshot.tone = p.tone;
    // Keeps the pick off both ends of the spring: 0 percent becomes 0.005 and 100 percent 0.995.
    snapshot.pickPos = std::clamp (p.pickPos / 100.0f, 0.005f, 0.995f);
    return snapshot;
}

} // namespace tidewinder
