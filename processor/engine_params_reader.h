#pragma once

#include "engine/engine_params.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tidewinder::params
{

// The parameter's raw value in its own unit (a choice parameter's index as a float); 0 for an id
// the tree does not know. One atomic load, no lock.
float readRawValue (const juce::AudioProcessorValueTreeState& parameters, const char* parameterId);

// The engine block for the current parameter values. Fields without a parameter (the crossover
// centre and the trigger counters and gains) keep the block's defaults; a missing parameter reads
// as 0. Consistent per field, not across fields.
EngineParams readEngineParams (const juce::AudioProcessorValueTreeState& parameters);

} // namespace tidewinder::params
