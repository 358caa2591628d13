#include "engine/spring_engine.h"

#include "engine/param_guards.h"

namespace tidewinder
{

void SpringEngine::prepareOutputStage()
{
    output.prepare (sampleRate);
    setPansToTargets();
}

float SpringEngine::springGain (int spring) const noexcept
{
    return springGainFor (params, spring);
}

float SpringEngine::audibleSpringFraction() const noexcept
{
    return audibleFractionFor (params, runningSpringCount);
}

void SpringEngine::settleSpringGains() noexcept
{
    for (int spring = 0; spring < 4; ++spring)
        output.springGain[spring] = springGain (spring);
    output.audibleFraction = audibleSpringFraction();
}

// Pans jump to their places when nothing sounds yet: at prepare and at the silent point of a dip.
void SpringEngine::setPansToTargets() noexcept
{
    for (int spring = 0; spring < 4; ++spring)
        springPanGains (runningSpringCount, spring, output.panLeft[spring], output.panRight[spring], runningBands);
}

// After every new parameter block and every new running model.
void SpringEngine::updateOutputTargets() noexcept
{
    OutputTargets& t = outputTargets;
    t.hiss = hissGainFor (guard::hiss (params));
    t.splash = splashGainFor (guard::splash (params));
    for (int spring = 0; spring < 4; ++spring)
    {
        t.springGain[spring] = springGain (spring);
        springPanGains (runningSpringCount, spring, t.panLeft[spring], t.panRight[spring], runningBands);
    }
    t.audibleFraction = audibleSpringFraction();
}

void SpringEngine::renderWetFrame (float springs[4][4], const float input[4])
{
    const OutputTargets& t = outputTargets;
    output.glideHiss (t.hiss);
    output.glideSplash (t.splash);
    for (int spring = 0; spring < 4; ++spring)
        output.glideSpringGain (spring, t.springGain[spring]);
    output.glideAudibleFraction (t.audibleFraction);

    for (int spring = 0; spring < 4; ++spring)
    {
        // A removed spring that still fades out keeps its place in the stereo field.
        if (spring >= runningSpringCount && bank.states[spring].modeCount > 0)
            continue;
        output.glidePan (spring, t.panLeft[spring], t.panRight[spring]);
    }

    if (! output.render (springs, input, wetLeftRing, wetRightRing))
        bank.clearState(); // the springs ran away: start them again from silence
    output.advanceTone (guard::tone (params));
}

void SpringEngine::resetOutputStage()
{
    output.tone = guard::tone (params);
    settleSpringGains();
    output.restart();
    output.hissGain = hissGainFor (guard::hiss (params));
    output.splashGain = splashGainFor (guard::splash (params));
}

} // namespace tidewinder
