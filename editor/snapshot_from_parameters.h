#pragma once

#include "engine/display_snapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tidewinder
{

// What the views draw while no audio runs: the springs' geometry, materials, bands, still water and
// twist as the parameters describe them, computed with the engine's own geometry functions, with still
// coils, no glow and empty meters. Reads the parameters' atomic values; takes no lock, allocates nothing.
DisplaySnapshot snapshotFromParameters (const juce::AudioProcessorValueTreeState& parameters);

} // namespace tidewinder
