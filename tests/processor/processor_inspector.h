/*
 * Reads a processor's members through a reference for the tests, copying nothing in advance, so
 * each call gives the state at that moment.
 */
#pragma once

#include "processor/tidewinder_processor.h"
#include "tests/engine/engine_inspector.h"

namespace tidewinder
{

// Read access to the processor's trigger state and to the block its engine was last handed.
struct TidewinderProcessorInspector
{
    // Not owned; the processor must outlive the inspector.
    const TidewinderProcessor& processor;

    int pluckButtonCount() const { return processor.pluckButtonCount.load(); }
    int kickButtonCount() const { return processor.kickButtonCount.load(); }
    // Read without load(), unlike the two button counts, so call it when no other thread is
    // rendering a block.
    int notePluckCount() const { return processor.notePluckCount; }
    int sidechainKickCount() const { return processor.sidechainKickCount; }
    float pitchBend() const { return processor.pitchBend; }
    bool sustainDown() const { return processor.sustainDown; }
    bool notePickActive() const { return processor.notePickActive; }
    bool modWheelActive() const { return processor.modWheelActive; }
    int holdOffSamples() const { return processor.sidechainDetector.getHoldOffSamples(); }
    int peakWindowSamples() const { return processor.sidechainDetector.getPeakWindowSamples(); }
    double engineSampleRate() const { return processor.engine.getSampleRate(); }
    // The temporary engine inspector ends with this statement, so the reference must lead into the
    // engine's own data.
    const EngineParams& engineParams() const { return SpringEngineInspector { processor.engine }.params(); }
};

} // namespace tidewinder
