#include "engine/three_slot_exchange.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>

namespace tidewinder
{
namespace
{

// A record large enough that a torn copy is likely to be caught: its words derive from its number,
// and the last one is a checksum of all the others.
struct ChecksummedRecord
{
    std::array<std::uint64_t, 128> words {};

    static std::uint64_t mix (std::uint64_t x) noexcept
    {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return x;
    }

    static std::uint64_t checksumOf (const std::array<std::uint64_t, 128>& w) noexcept
    {
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i + 1 < w.size(); ++i)
            sum = mix (sum + w[i]);
        return sum;
    }

    explicit ChecksummedRecord (std::uint64_t number = 0) noexcept
    {
        words[0] = number;
        for (std::size_t i = 1; i + 1 < words.size(); ++i)
            words[i] = mix (number * words.size() + i);
        words.back() = checksumOf (words);
    }

    std::uint64_t number() const noexcept { return words[0]; }
    bool isWhole() const noexcept { return words.back() == checksumOf (words); }
};

TEST (ThreeSlotExchangeStress, EveryRecordTakenIsWholeAndNewerThanTheLast)
{
    constexpr std::uint64_t publishes = 200000;
    ThreeSlotExchange<ChecksummedRecord> exchange;

    std::thread writer ([&exchange]
    {
        for (std::uint64_t n = 1; n <= publishes; ++n)
            exchange.publish (ChecksummedRecord (n));
    });

    // The reader spins until it holds the last record: once the writer stops, the next take gets it.
    std::uint64_t last = 0, torn = 0, stale = 0;
    ChecksummedRecord record;
    while (last != publishes)
    {
        if (! exchange.take (record))
            continue;
        torn += record.isWhole() ? 0 : 1;
        stale += record.number() > last ? 0 : 1;
        last = record.number();
    }

    writer.join();
    EXPECT_EQ (torn, 0u);
    EXPECT_EQ (stale, 0u);
    EXPECT_FALSE (exchange.take (record));
}

} // namespace
} // namespace tidewinder
