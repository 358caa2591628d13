#include "engine/spring_engine.h"

#include "engine/spring_model_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tidewinder
{

namespace
{
    // Everything a model is built from, except what only prepare changes (sample rate, top
    // frequency, detuning). The crossovers count only where there are bands to split.
    bool sameBuild (const ModelRequest& a, const ModelRequest& b) noexcept
    {
        if (a.wireGauge != b.wireGauge || a.coilRadius != b.coilRadius || a.length != b.length
            || a.springs != b.springs || a.bands != b.bands || ! std::equal (a.material, a.material + 4, b.material))
            return false;

        if (a.bands && a.springs > 1)
            return a.crossoverCentre == b.crossoverCentre && std::equal (a.xover, a.xover + 3, b.xover);

        return true;
    }

    // A change by more than a factor 1.3 is too large for the bank to glide across.
    bool movesTooFar (double running, double next) noexcept
    {
        constexpr double logOf1_3 = 0.26236426446749106;
        return running > 0.0 && next > 0.0 && std::fabs (std::log (next / running)) > logOf1_3;
    }
} // namespace

void SpringEngine::requestModelIfChanged()
{
    ModelRequest request = makeModelRequest();
    if (sameBuild (request, currentRequest))
        return;

    request.serial = ++requestSerial;
    currentRequest = request;

    if (config.useWorkerThread)
    {
        // A stopped worker builds nothing: the next prepare builds from the parameters itself.
        if (worker.isRunning())
            worker.requests.publish (currentRequest);
        return;
    }

    buildSpringModel (*currentModel, currentRequest);
    handOverModel();
}

void SpringEngine::takeFinishedModel()
{
    if (! worker.isRunning() || ! worker.models.take (*currentModel))
        return;

    // A model of an older request, or one built for another sample rate before prepare, never plays.
    if (currentModel->sampleRate != sampleRate || currentModel->serial <= bank.loadedSerial)
        return;

    handOverModel();
}

// The new model waits in currentModel: taken over in place, or kept for the silent point of a dip.
void SpringEngine::handOverModel()
{
    const bool fadingOut = crossfade.state == 1;
    if (! fadingOut && ! needsCrossfade (*currentModel))
    {
        applyModelInPlace();
        return;
    }

    std::swap (currentModel, pendingModel);
    if (! fadingOut)
    {
        // From whatever the gain is, so that a fade-in in progress turns round.
        crossfade.state = 1;
        crossfade.step = -1.0f / static_cast<float> (crossfade.length);
    }
}

bool SpringEngine::needsCrossfade (const SpringModel& model) const
{
    const int common = std::min (model.springCount, runningSpringCount);
    if (common < 1)
        return false;

    if (model.bands != runningBands)
        return true;

    for (int spring = 0; spring < common; ++spring)
    {
        const SpringHeader& running = runningHeaders[spring];
        const SpringHeader& next = model.headers[spring];
        if (movesTooFar (running.approxTransitionFreq, next.approxTransitionFreq)
            || movesTooFar (running.geometry.length, next.geometry.length))
            return true;
    }
    return false;
}

void SpringEngine::applyModelInPlace()
{
    bank.applyModelIncrementally (*currentModel);
    // The pans glide toward the new layout frame by frame.
    takeRunningModel (*currentModel);
}

// At the silent point of a dip: nothing sounds, so everything may jump.
void SpringEngine::applyPendingModel()
{
    bank.loadModel (*pendingModel, bankControls);
    std::swap (currentModel, pendingModel);
    takeRunningModel (*currentModel);
    setPansToTargets();

    if (! excitation.scraping)
        restBankPick (pickPosition);
}

float SpringEngine::advanceCrossfade()
{
    if (crossfade.state == 1)
    {
        crossfade.gain += crossfade.step;
        if (crossfade.gain <= 0.0f)
        {
            crossfade.gain = 0.0f;
            applyPendingModel();
            crossfade.state = 2;
            crossfade.step = 1.0f / static_cast<float> (crossfade.length);
        }
    }
    else if (crossfade.state == 2)
    {
        crossfade.gain += crossfade.step;
        if (crossfade.gain >= 1.0f)
            crossfade = Crossfade { 0, 1.0f, 0.0f, crossfade.length };
    }
    return crossfade.gain;
}

void SpringEngine::settleCrossfadeForReset()
{
    if (crossfade.state == 1)
        applyPendingModel();
    crossfade = Crossfade { 0, 1.0f, 0.0f, crossfade.length };
}

} // namespace tidewinder
