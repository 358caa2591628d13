#include "processor/trigger_queue.h"

#include <cstddef>

namespace tidewinder
{

bool TriggerQueue::push (const TriggerEvent& event) noexcept
{
    if (count >= capacity)
        return false;

    events[static_cast<std::size_t> (count++)] = event;
    return true;
}

void TriggerQueue::sortByOffset() noexcept
{
    // Insertion sort: stable, allocation-free and quick for a handful of mostly ordered events.
    for (int i = 1; i < count; ++i)
    {
        const auto event = events[static_cast<std::size_t> (i)];
        auto j = i;

        for (; j > 0 && events[static_cast<std::size_t> (j - 1)].offset > event.offset; --j)
            events[static_cast<std::size_t> (j)] = events[static_cast<std::size_t> (j - 1)];

        events[static_cast<std::size_t> (j)] = event;
    }
}

} // namespace tidewinder
