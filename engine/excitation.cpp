#include "engine/spring_engine.h"

#include "engine/param_guards.h"

#include <algorithm>
#include <cmath>

namespace tidewinder
{

void SpringEngine::startPluck()
{
    excitation.startPluck (static_cast<float> (guard::pluckGain (params)));
    if (! excitation.scraping) // a scrape keeps the pick where it has it
        placePickAtRest (guard::pickPos (params));
}

void SpringEngine::startKick()
{
    excitation.startKick (static_cast<float> (guard::kickGain (params)));
}

void SpringEngine::setPickHardness (double hardness)
{
    excitation.setPickHardness (static_cast<float> (hardness), sampleRate);
}

// Puts the pick at a position without gliding there.
void SpringEngine::placePickAtRest (double position)
{
    pickPosition = previousPickPosition = position;
    pickSmoother.settle (position);
    restBankPick (position);
}

void SpringEngine::restBankPick (double position)
{
    bank.pickMoving = false;
    bank.setExcitationPosition (position, 0.0);
}

// Every 16 samples: the pick position moves on through its smoother and, while scraping, the
// springs' excitation point glides from the previous to the new position over the next 16 samples.
void SpringEngine::updatePickPosition()
{
    if (pickCountdown >= 1)
        return;

    previousPickPosition = pickPosition;
    pickPosition = std::clamp (pickSmoother.process (guard::pickPos (params)), 0.005, 0.995);
    pickCountdown = 16;

    if (params.scrape)
    {
        // A scrape starts on the turn under the pick, so that its start makes no click.
        if (! excitation.scraping)
            excitation.scrapeTurnIndex = ExcitationState::turnAt (previousPickPosition, scrapeTurns());
        bank.pickMoving = true;
        bank.setExcitationPosition (previousPickPosition, (pickPosition - previousPickPosition) / 16.0);
    }
    excitation.scraping = params.scrape;
}

// The turns of the plucked spring as the twist has them now.
double SpringEngine::scrapeTurns() const noexcept
{
    return static_cast<double> (pickedSpringTurns) * (1.0 + twistSmoother.value);
}

void SpringEngine::renderExcitation (float pick[4], float kick[4])
{
    // The frame's place within the 16-sample stretch of the pick's movement.
    const int offset = 16 - pickCountdown;
    pickCountdown -= 4;

    ScrapeMotion motion;
    if (excitation.scraping)
    {
        const double step = (pickPosition - previousPickPosition) / 16.0;
        motion.start = previousPickPosition + offset * step;
        motion.step = step;
        motion.turnsTwisted = scrapeTurns();
        motion.speed = std::min (std::fabs (step) * sampleRate * static_cast<double> (pickedSpringLength) * 10.0, 9.0);
    }
    excitation.renderFrame (excitation.scraping ? &motion : nullptr, noiseScale, pick, kick);
}

void SpringEngine::resetExcitation()
{
    excitation.stop();
}

} // namespace tidewinder
