/*
 * Tests the two pieces that carry MIDI towards the engine: triggerEventFromMidi(), which turns the
 * raw bytes of one message into an optional event, and TriggerQueue, a fixed-capacity list sorted
 * by sample offset. The conversion only normalises values; pitch mapping and velocity squaring are
 * not part of it. Events are pushed first and sorted afterwards, and equal offsets keep their push
 * order.
 */
#include "processor/midi_triggers.h"
#include "processor/trigger_queue.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace tidewinder
{
namespace
{

TEST (TriggerQueue, SortsByOffsetKeepingTheOrderOfEqualOffsets)
{
    TriggerQueue queue;
    // Each event's value is its push index, so the sorted order can be read back. Offset 0 is
    // index 5, offset 5 holds 2 and 4, offset 10 holds 0, 1 and 6, and 300 is index 3.
    const int offsets[] = { 10, 10, 5, 300, 5, 0, 10 };
    for (int i = 0; i < 7; ++i)
        queue.push ({ offsets[i], TriggerEventType::noteOn, static_cast<float> (i), 0.0f });

    queue.sortByOffset();

    std::vector<float> order;
    for (const auto& event : queue)
        order.push_back (event.value);
    EXPECT_EQ (order, (std::vector<float> { 5, 2, 4, 0, 1, 6, 3 }));
}

TEST (TriggerQueue, RefusesTheSixtyFifthEvent)
{
    TriggerQueue queue;
    for (int i = 0; i < TriggerQueue::capacity; ++i)
        ASSERT_TRUE (queue.push ({ i, TriggerEventType::modWheel, 1.0f, 0.0f }));

    // A full queue reports the refusal and keeps its size, even for an event with an earlier
    // offset.
    EXPECT_FALSE (queue.push ({ 0, TriggerEventType::sustainPedal, 1.0f, 0.0f }));
    EXPECT_EQ (queue.size(), TriggerQueue::capacity);
}

struct MidiCase
{
    const char* description;
    std::vector<std::uint8_t> bytes;
    // When false, the type, value and velocity after it are placeholders that are not compared.
    bool produces;
    TriggerEventType type;
    float value;
    float velocity;
};

class MidiMapping : public ::testing::TestWithParam<MidiCase> {};

TEST_P (MidiMapping, TurnsChannelMessagesIntoTriggers)
{
    const auto& c = GetParam();
    const auto event = triggerEventFromMidi (c.bytes.data(), static_cast<int> (c.bytes.size()), 17);

    // This must be an ASSERT: the checks below dereference the event, which is empty if the
    // conversion failed.
    ASSERT_EQ (event.has_value(), c.produces);
    if (! c.produces)
        return;

    EXPECT_EQ (event->offset, 17);
    EXPECT_EQ (event->type, c.type);
    EXPECT_FLOAT_EQ (event->value, c.value);
    EXPECT_FLOAT_EQ (event->velocity, c.velocity);
}

using T = TriggerEventType;

// The low four bits of the status byte are the channel and do not affect the result. Bend bytes
// come low seven bits first: 0x00, 0x40 is 64 * 128 = 8192, the centre, which becomes 0. A
// controller message without its value byte reads as 0, but a lone status byte yields nothing.
INSTANTIATE_TEST_SUITE_P (
    Messages, MidiMapping,
    ::testing::Values (MidiCase { "note on, any channel", { 0x9F, 60, 127 }, true, T::noteOn, 60.0f, 1.0f },
                       MidiCase { "note on velocity 64", { 0x90, 66, 64 }, true, T::noteOn, 66.0f, 64.0f / 127.0f },
                       MidiCase { "note on velocity 0", { 0x90, 66, 0 }, false, T::noteOn, 0, 0 },
                       MidiCase { "note off", { 0x80, 66, 90 }, false, T::noteOn, 0, 0 },
                       MidiCase { "sustain down", { 0xB2, 64, 64 }, true, T::sustainPedal, 1.0f, 0.0f },
                       MidiCase { "sustain up", { 0xB0, 64, 63 }, true, T::sustainPedal, 0.0f, 0.0f },
                       MidiCase { "mod wheel", { 0xB0, 1, 100 }, true, T::modWheel, 100.0f, 0.0f },
                       MidiCase { "mod wheel without value", { 0xB0, 1 }, true, T::modWheel, 0.0f, 0.0f },
                       MidiCase { "other controller", { 0xB0, 7, 100 }, false, T::noteOn, 0, 0 },
                       MidiCase { "bend centre", { 0xE0, 0x00, 0x40 }, true, T::pitchBend, 0.0f, 0.0f },
                       MidiCase { "bend full up", { 0xE5, 0x7F, 0x7F }, true, T::pitchBend, 8191.0f / 8192.0f, 0.0f },
                       MidiCase { "bend full down", { 0xE0, 0x00, 0x00 }, true, T::pitchBend, -1.0f, 0.0f },
                       MidiCase { "program change", { 0xC0, 5 }, false, T::noteOn, 0, 0 },
                       MidiCase { "channel pressure", { 0xD0, 5 }, false, T::noteOn, 0, 0 },
                       MidiCase { "system message", { 0xF2, 1, 2 }, false, T::noteOn, 0, 0 },
                       MidiCase { "one byte", { 0x90 }, false, T::noteOn, 0, 0 }),
    testing::CaseName());

} // namespace
} // namespace tidewinder
