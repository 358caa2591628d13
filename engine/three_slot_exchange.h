#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace tidewinder
{

// Hands records of type T from exactly one writer thread to exactly one reader thread. The reader
// always gets the newest complete record (intermediate ones may be skipped) and neither side ever
// waits: the writer never writes the slot named by `latest` (which the reader may be about to claim)
// nor the one named by `reading` (which it is copying), so of three slots one is always free.
// The slots are allocated once, here; publish and take only copy records.
template <typename T>
class ThreeSlotExchange
{
public:
    ThreeSlotExchange() : slots (std::make_unique<Slot[]> (3)) {}

    ThreeSlotExchange (const ThreeSlotExchange&) = delete;
    ThreeSlotExchange& operator= (const ThreeSlotExchange&) = delete;

    // Writer only. Never fails, never waits.
    void publish (const T& record) noexcept
    {
        const auto claimed = reading.load();
        const auto newest = latest.load();

        std::int32_t slot = 0;
        while (slot == claimed || slot == newest)
            ++slot;

        slots[slot].record = record;
        slots[slot].stamp = sequence.load() + 1; // the writer is the counter's only incrementer
        latest.exchange (slot);
        sequence.fetch_add (1);
    }

    // Reader only. Copies the newest record into `out` when there is one not yet taken and returns
    // whether it did. Never waits; returns false when it lost a race with the writer, in which case
    // the next take finds the newer record.
    bool take (T& out) noexcept
    {
        // `lastSeen` may run one ahead of `sequence`: the writer moves `latest` before it counts.
        if (sequence.load() <= lastSeen)
            return false;

        const auto newest = latest.load();
        if (newest < 0)
            return false;

        reading.exchange (newest);
        const bool stillNewest = latest.load() == newest;

        if (stillNewest)
        {
            out = slots[newest].record;
            // The record's own number, not the counter read above, which may be older: so the same
            // record is never taken twice.
            lastSeen = slots[newest].stamp;
        }

        reading.exchange (-1);
        return stillNewest;
    }

private:
    struct Slot
    {
        T record {};
        std::uint64_t stamp = 0; // the value of `sequence` once this record was published
    };

    std::unique_ptr<Slot[]> slots;
    std::atomic<std::int32_t> latest { -1 };
    std::atomic<std::int32_t> reading { -1 };
    std::atomic<std::uint64_t> sequence { 0 };
    std::uint64_t lastSeen = 0; // the reader's own
};

} // namespace tidewinder
