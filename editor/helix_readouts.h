#pragma once

#include "engine/display_snapshot.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace tidewinder
{

// The two text lines below the helix view's coil.
struct HelixReadouts
{
    juce::String line1; // the build: material, wire, coil, length, turns (or the stack in All mode)
    juce::String line2; // twist, drip transition frequency, and for one spring its water and mode budget
};

// The readouts for a selection (-1 = all springs, which line 2 describes by spring 1). Nothing when the
// snapshot carries no wire for that spring, so the lines keep what they showed.
std::optional<HelixReadouts> helixReadouts (const DisplaySnapshot& snapshot, int selection);

} // namespace tidewinder
