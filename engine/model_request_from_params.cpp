#include "engine/spring_engine.h"

#include "engine/param_guards.h"

namespace tidewinder
{

// The build of the springs as the player set it, guarded, at the engine's sample rate. The serial
// is set when the request is stored.
ModelRequest SpringEngine::makeModelRequest() const
{
    ModelRequest request;
    request.wireGauge = guard::wireGauge (params);
    request.coilRadius = guard::coilRadius (params);
    request.length = guard::length (params);
    request.springs = guard::springs (params);
    request.sampleRate = sampleRate;
    request.maxModeFrequency = config.maxModeFrequency;
    request.detuneSpread = config.detuneSpread;
    request.energyFloor = 30.0;
    request.serial = 0;
    request.bands = params.mode;
    request.crossoverCentre = guard::crossoverCentre (params);
    for (int i = 0; i < 3; ++i)
        request.xover[i] = guard::xover (params, i);
    request.useTransitionResponse = true;
    for (int spring = 0; spring < 4; ++spring)
        request.material[spring] = guard::material (params, spring);
    return request;
}

} // namespace tidewinder
