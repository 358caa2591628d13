#include "engine/three_slot_exchange.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace tidewinder
{
namespace
{

using IntExchange = ThreeSlotExchange<int>;

TEST (ThreeSlotExchange, TakeBeforeAnyPublishFindsNothing)
{
    IntExchange exchange;
    int out = -7;
    EXPECT_FALSE (exchange.take (out));
    EXPECT_EQ (out, -7);
}

TEST (ThreeSlotExchange, TakeGivesTheNewestRecordOnce)
{
    IntExchange exchange;
    exchange.publish (1);
    exchange.publish (2);

    int out = 0;
    ASSERT_TRUE (exchange.take (out));
    EXPECT_EQ (out, 2);
    EXPECT_FALSE (exchange.take (out));

    exchange.publish (3);
    ASSERT_TRUE (exchange.take (out));
    EXPECT_EQ (out, 3);
}

// A record whose copy first runs a hook once: lets a test publish while the reader is copying.
struct HookedRecord
{
    int value = 0;
    static inline std::function<void()> duringCopy;

    HookedRecord() = default;
    explicit HookedRecord (int v) : value (v) {}
    HookedRecord (const HookedRecord&) = default;

    HookedRecord& operator= (const HookedRecord& other)
    {
        if (auto hook = std::exchange (duringCopy, nullptr))
            hook();
        value = other.value;
        return *this;
    }
};

TEST (ThreeSlotExchange, PublishesDuringATakeNeverTouchTheSlotBeingCopied)
{
    ThreeSlotExchange<HookedRecord> exchange;
    exchange.publish (HookedRecord (1));

    // Three publishes while the reader copies the first: they cycle through the two other slots.
    HookedRecord::duringCopy = [&exchange]
    {
        for (int value : { 2, 3, 4 })
            exchange.publish (HookedRecord (value));
    };

    HookedRecord out;
    ASSERT_TRUE (exchange.take (out));
    EXPECT_EQ (out.value, 1);

    ASSERT_TRUE (exchange.take (out));
    EXPECT_EQ (out.value, 4);
    EXPECT_FALSE (exchange.take (out));
}

} // namespace
} // namespace tidewinder
