#pragma once

#include <array>
#include <cstdint>

namespace tidewinder
{

enum class TriggerEventType : std::int32_t
{
    noteOn = 0,
    sustainPedal = 1,
    pitchBend = 2,
    modWheel = 3,
    sidechainKick = 4
};

struct TriggerEvent
{
    std::int32_t offset;   // sample position in the block
    TriggerEventType type;
    float value;           // note number, pedal 0 or 1, bend -1..1, wheel 0..127 or kick strength 0..1
    float velocity;        // note-on velocity / 127; 0 for the other kinds
};

// The timed events of one block: a fixed array, so the audio thread never allocates.
class TriggerQueue
{
public:
    static constexpr int capacity = 64;

    // False (and nothing queued) when the queue is full.
    bool push (const TriggerEvent& event) noexcept;

    // Ascending offsets; events with equal offsets keep their queue order.
    void sortByOffset() noexcept;

    int size() const noexcept { return count; }
    const TriggerEvent* begin() const noexcept { return events.data(); }
    const TriggerEvent* end() const noexcept { return events.data() + count; }

private:
    std::array<TriggerEvent, capacity> events {};
    int count = 0;
};

} // namespace tidewinder
