/*
 * Lets tests look at an engine's internals through small accessors, so that they need not infer
 * them from the sound. An inspector is made around an existing engine, as in
 * `SpringEngineInspector { engine }`, and reads it afresh on each call.
 */
#pragma once

#include "engine/spring_engine.h"

namespace tidewinder
{

// Read access to the engine's private state, for tests only.
struct SpringEngineInspector
{
    // Not owned: the engine has to outlive the inspector, which may be a temporary for a single
    // read.
    const SpringEngine& engine;

    int rampLength() const { return engine.dryRamp.length; }
    int kickLength() const { return engine.excitation.kickLength; }
    int crossfadeLength() const { return engine.crossfade.length; }
    int snapshotPeriod() const { return engine.snapshotPeriod; }
    int snapshotCountdown() const { return engine.snapshotCountdown; }
    double noiseScale() const { return engine.noiseScale; }
    // From here to decayMul the values come from the smoothers; params() gives the parameter block
    // itself.
    double twist() const { return engine.twistSmoother.value; }
    double tension() const { return engine.tensionSmoother.value; }
    double decay() const { return engine.decaySmoother.value; }
    // The index is used as it is, so the caller must pass a valid spring number.
    double decayMul (int spring) const { return engine.decayMulSmoother[spring].value; }
    double tone() const { return engine.output.tone; }
    double pickPosition() const { return engine.pickPosition; }
    double previousPickPosition() const { return engine.previousPickPosition; }
    const EngineParams& params() const { return engine.params; }
    // The accessors that return a reference show live state. To compare before and after a process
    // call, copy the object first.
    const ExcitationState& excitation() const { return engine.excitation; }
    const WaterState& water() const { return engine.water; }
    const OutputState& output() const { return engine.output; }
    const SpringBank& bank() const { return engine.bank; }
    int requestSerial() const { return engine.requestSerial; }
    const ModelRequest& request() const { return engine.currentRequest; }
    int runningSpringCount() const { return engine.runningSpringCount; }
    bool workerRunning() const { return engine.worker.isRunning(); }
    int crossfadeState() const { return engine.crossfade.state; }

    // Write access to the bank, for tests that plant a state the engine must recover from.
    static SpringBank& bankOf (SpringEngine& e) { return e.bank; }
};

} // namespace tidewinder
