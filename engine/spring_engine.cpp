/*
 * Turns blocks of audio samples into frames of four for the spring bank and mixes the bank's wet
 * sound with the dry input. prepare builds the first model on the calling thread, loads it into
 * the bank and starts the worker last; it must come before process, since it allocates the bank's
 * arrays. setParameters only stores values, sets ramp targets, starts plucks and kicks and asks
 * for models; the sound follows as process runs. There, samples collect in a ring, and each fourth
 * one triggers runFrame, which smooths the controls and steps the bank.
 */
#include "engine/spring_engine.h"

#include "engine/decibels.h"
#include "engine/flush_denormals.h"
#include "engine/param_guards.h"
#include "engine/rounding.h"
#include "engine/spring_model_builder.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace tidewinder
{

namespace
{
    // A missing channel reads as silence. NaN and infinity become 0, because one such sample would
    // otherwise stay in the oscillators' state from frame to frame.
    float readSample (const float* channel, int index) noexcept
    {
        if (channel == nullptr)
            return 0.0f;
        const float x = channel[index];
        return std::isfinite (x) ? x : 0.0f;
    }
} // namespace

double SpringEngine::OnePole::advance (double target) noexcept
{
    const double next = target + (value - target) * coefficient;
    // Lands exactly on the target once within a relative 1e-5, for example 0.00002 for a target of
    // 2. The bank compares controls with != against the last frame, so without the landing it
    // would keep running full kernels for changes too small to matter.
    value = std::fabs (next - target) < std::fabs (target) * 1.0e-5 ? target : next;
    return value;
}

double SpringEngine::ControlSmoother::advance (double newTarget) noexcept
{
    // At rest the filter is skipped and the value returned is exactly the target, so the bank sees
    // no change of twist or tension and can freeze its modes. The first such call also settles the
    // filter, so that a later move starts from the target.
    if (newTarget == target && std::fabs (value - target) < 1.0e-9)
    {
        if (value != target)
            settle (target);
        return value;
    }
    target = newTarget;
    value = filter.process (newTarget);
    return value;
}

void SpringEngine::ControlSmoother::settle (double newTarget) noexcept
{
    target = value = newTarget;
    filter.settle (newTarget);
}

SpringEngine::SpringEngine (const EngineConfig& engineConfig) : config (engineConfig) {}

SpringEngine::~SpringEngine()
{
    release();
}

void SpringEngine::prepare (double newSampleRate, int /*blockSize*/, const EngineParams& newParams)
{
    // The worker is stopped before the parameters, the bank's arrays and the model are replaced
    // below.
    release();

    sampleRate = guard::sampleRate (newSampleRate);
    params = newParams;
    // Counts reached before this call are taken as seen, so the first setParameters does not fire
    // an old pluck or kick.
    lastPluckCount = params.pluckCount;
    lastKickCount = params.kickCount;

    bank.allocate (sampleRate);

    const double fs = sampleRate;
    twistSmoother.filter.c = butterworthLowPass (60.0, fs);
    tensionSmoother.filter.c = twistSmoother.filter.c;
    pickSmoother.c = butterworthLowPass (320.0, fs);

    // The smoothers advance once per four samples, so 80 / fs per frame is a rate of 20 per
    // second, a time constant of 50 ms at any sample rate. At 48 kHz the coefficient is about
    // 0.9983.
    const double frameCoefficient = std::exp (-80.0 / fs);
    decaySmoother.coefficient = frameCoefficient;
    for (auto& smoother : decayMulSmoother)
        smoother.coefficient = frameCoefficient;

    // 20 ms, which is 960 samples at 48 kHz.
    const int rampLength = std::max (1, roundHalfAway (0.02 * fs));
    for (auto* ramp : { &dryRamp, &wetRamp, &outputRamp })
        ramp->length = rampLength;
    excitation.kickLength = std::max (8, roundHalfAway (0.0015 * fs));
    crossfade = Crossfade { 0, 1.0f, 0.0f, std::max (16, roundHalfAway (0.035 * fs)) };

    excitation.forgetPickHardness();
    setPickHardness (guard::pickHard (params));
    snapshotPeriod = std::max (64, roundHalfAway (fs / 60.0));
    // 1 at 48 kHz and about 0.71 at 96 kHz: noise multiplied by it keeps the same summed square
    // per second when twice as many samples are drawn.
    noiseScale = std::sqrt (48000.0 / fs);

    // The first model is built here, at once. The serial counter moves with it, so that the next
    // request is newer than the model in the bank.
    currentRequest = makeModelRequest();
    currentRequest.serial = ++requestSerial;
    buildSpringModel (*currentModel, currentRequest);

    // The bank is loaded at the controls' final values, and reset below settles the smoothers on
    // the same ones, so the first frame does not begin with a glide.
    BankControls loadControls;
    loadControls.twist = guard::twist (params);
    loadControls.tension = guard::tension (params);
    loadControls.decay = guard::decay (params);
    for (int spring = 0; spring < 4; ++spring)
    {
        decayMulSmoother[spring].value = guard::decayMul (params, spring);
        loadControls.decayMul[spring] = decayMulSmoother[spring].value;
    }
    bank.loadModel (*currentModel, loadControls);
    takeRunningModel (*currentModel);

    prepareOutputStage();
    prepareWater();
    reset();

    if (config.useWorkerThread)
        worker.start();
}

// The headers are copied by value, so they outlast a change to the model object. Turns and length
// come from spring 0, the one the bank's pick tables describe.
void SpringEngine::takeRunningModel (const SpringModel& model)
{
    std::copy (std::begin (model.headers), std::end (model.headers), std::begin (runningHeaders));
    runningSpringCount = model.springCount;
    runningBands = model.bands;
    pickedSpringTurns = static_cast<float> (model.headers[0].turns);
    pickedSpringLength = static_cast<float> (model.headers[0].geometry.length);
    cacheDisplayShapes (model);
    updateOutputTargets();
}

void SpringEngine::useModeKernels (KernelIsa isa) noexcept
{
    bank.kernels = &modeKernels (isa);
}

void SpringEngine::setParameters (const EngineParams& newParams)
{
    params = newParams;

    // Any difference starts one pluck, however far the count moved: going from 3 to 5 gives a
    // single pluck.
    if (params.pluckCount != lastPluckCount)
    {
        lastPluckCount = params.pluckCount;
        startPluck();
    }
    if (params.kickCount != lastKickCount)
    {
        lastKickCount = params.kickCount;
        startKick();
    }

    updateMixTargets();
    updateOutputTargets();
    requestModelIfChanged();
}

void SpringEngine::updateMixTargets()
{
    const double m = guard::mix (params);
    // Cosine and sine keep the summed power constant: a mix of 0.5 gives about 0.707 on both
    // sides. The ends are set outright because the cosine of a rounded pi / 2 is not exactly 0 and
    // would leak dry sound.
    dryRamp.setTarget (m >= 1.0 ? 0.0f : static_cast<float> (std::cos (m * M_PI / 2.0)));
    wetRamp.setTarget (m <= 0.0 ? 0.0f : static_cast<float> (std::sin (m * M_PI / 2.0)));
    outputRamp.setTarget (decibelsToGain (params.output));
}

void SpringEngine::reset()
{
    settleCrossfadeForReset();
    bank.clearState();
    resetSmoothers();
    resetOutputStage();

    updateMixTargets();
    // The targets were set just above, so the ramps jump to the current parameters instead of
    // fading in from old gains.
    for (auto* ramp : { &dryRamp, &wetRamp, &outputRamp })
        ramp->jumpToTarget();

    std::fill (std::begin (inputRing), std::end (inputRing), 0.0f);
    std::fill (std::begin (wetLeftRing), std::end (wetLeftRing), 0.0f);
    std::fill (std::begin (wetRightRing), std::end (wetRightRing), 0.0f);
    ringPosition = 0;

    resetExcitation();
    resetWater();
}

void SpringEngine::resetSmoothers()
{
    twistSmoother.settle (guard::twist (params));
    tensionSmoother.settle (guard::tension (params));

    pickPosition = previousPickPosition = guard::pickPos (params);
    pickSmoother.settle (pickPosition);
    pickCountdown = 0;

    decaySmoother.value = guard::decay (params);
    for (int spring = 0; spring < 4; ++spring)
        decayMulSmoother[spring].value = guard::decayMul (params, spring);
}

void SpringEngine::release()
{
    worker.stop();
}

void SpringEngine::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numSamples)
{
    if (numSamples <= 0 || outLeft == nullptr)
        return;

    const ScopedFlushDenormals flushDenormals;

    const bool monoIn = inRight == nullptr || inRight == inLeft;
    const bool monoOut = outRight == nullptr || outRight == outLeft;

    if (config.useWorkerThread)
        takeFinishedModel();

    for (int i = 0; i < numSamples; ++i)
    {
        // Both inputs are read before either output is written, so the buffers may be processed in
        // place.
        const float left = readSample (inLeft, i);
        const float right = monoIn ? left : readSample (inRight, i);
        const float x = monoIn ? left : 0.5f * left + 0.5f * right;
        inputPeak = std::max (inputPeak, std::fabs (x));

        // The wet samples are read before runFrame can run, so what a frame produces is heard from
        // the next sample on, four samples after the input it came from.
        const float wetLeft = wetLeftRing[ringPosition];
        const float wetRight = wetRightRing[ringPosition];
        inputRing[ringPosition] = x;
        // The position carries over between calls, so a block need not be a multiple of four
        // samples long.
        if (++ringPosition == 4)
        {
            ringPosition = 0;
            runFrame();
        }

        const float dry = dryRamp.advance();
        const float wet = wetRamp.advance() * advanceCrossfade();
        const float out = outputRamp.advance();

        if (monoOut)
        {
            const float y = ((0.5f * wetRight + 0.5f * wetLeft) * wet + dry * x) * out;
            outLeft[i] = y;
            outputPeakLeft = std::max (outputPeakLeft, std::fabs (y));
            outputPeakRight = outputPeakLeft;
        }
        else
        {
            const float yLeft = (wet * wetLeft + dry * left) * out;
            const float yRight = (wet * wetRight + dry * right) * out;
            outLeft[i] = yLeft;
            outRight[i] = yRight;
            outputPeakLeft = std::max (outputPeakLeft, std::fabs (yLeft));
            outputPeakRight = std::max (outputPeakRight, std::fabs (yRight));
        }
    }

    samplesSinceSnapshot += numSamples;
    // At most one snapshot per call, and the overshoot is dropped: with a period of 800 and blocks
    // of 512, a full countdown goes 800, 288, -224 and publishes after 1024 samples.
    snapshotCountdown -= numSamples;
    if (snapshotCountdown <= 0)
    {
        snapshotCountdown = snapshotPeriod;
        publishSnapshot();
    }
}

void SpringEngine::smoothControls()
{
    twistSmoother.advance (guard::twist (params));
    tensionSmoother.advance (guard::tension (params));
    decaySmoother.advance (guard::decay (params));
    for (int spring = 0; spring < 4; ++spring)
        decayMulSmoother[spring].advance (guard::decayMul (params, spring));

    bankControls.twist = twistSmoother.value;
    bankControls.tension = tensionSmoother.value;
    bankControls.decay = decaySmoother.value;
    for (int spring = 0; spring < 4; ++spring)
        bankControls.decayMul[spring] = decayMulSmoother[spring].value;
}

// One frame of four samples, in a fixed order: controls, excitation, input, water, springs, output.
void SpringEngine::runFrame()
{
    smoothControls();
    if (! excitation.pluckSounding())
        setPickHardness (guard::pickHard (params)); // a sounding pluck keeps its shape
    updatePickPosition();

    float pick[4] {}, kick[4] {};
    renderExcitation (pick, kick);

    float input[4];
    // Only the water and the springs get the clamped samples; the dry path in process uses the
    // input as read.
    for (int i = 0; i < 4; ++i)
        input[i] = std::clamp (inputRing[i], -16.0f, 16.0f);

    // Runs before stepFrame, which compares the immersion with the last frame's and recomputes a
    // spring's profile when it differs. Clearing the flag afterwards shows a kick to the water for
    // one frame only.
    updateWater (input, excitation.kickFlag, bankControls.immersion);
    excitation.kickFlag = false;

    // stepFrame takes null as four zeros. When only one of the two sounds, both are passed, and
    // stepFrame tests each again.
    const bool excited = std::any_of (std::begin (pick), std::end (pick), [] (float x) { return x != 0.0f; })
                         || std::any_of (std::begin (kick), std::end (kick), [] (float x) { return x != 0.0f; });
    float springs[4][4];
    bank.stepFrame (input, excited ? pick : nullptr, excited ? kick : nullptr, bankControls, springs);

    renderWetFrame (springs, input);
}

} // namespace tidewinder
