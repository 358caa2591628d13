#pragma once

#include "processor/trigger_queue.h"

#include <cstdint>
#include <optional>

namespace tidewinder
{

// What a MIDI message plays: a note-on plucks, CC 64 scrapes, the pitch wheel bends the tension
// and CC 1 moves the slosh. Only channel messages of 2 or 3 bytes count (any channel); a missing
// data byte reads as 0. Everything else gives nothing.
std::optional<TriggerEvent> triggerEventFromMidi (const std::uint8_t* data, int numBytes, int samplePosition) noexcept;

} // namespace tidewinder
