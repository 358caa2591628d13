/*
 * Translates one raw MIDI message into at most one trigger event, keeping its sample position.
 * Values are scaled here except for the note number and the wheel position, which stay in MIDI
 * units for the receiver to convert.
 */
#include "processor/midi_triggers.h"

namespace tidewinder
{

namespace
{
    constexpr float velocityScale = 0.007874016f;     // 1 / 127
    constexpr float pitchBendScale = 0.0001220703125f; // 1 / 8192
    constexpr int sustainController = 64;
    constexpr int modWheelController = 1;
} // namespace

std::optional<TriggerEvent> triggerEventFromMidi (const std::uint8_t* data, int numBytes, int samplePosition) noexcept
{
    // Status bytes from 0xF0 up are system messages and carry no channel.
    if (data == nullptr || numBytes < 2 || numBytes > 3 || data[0] >= 0xF0)
        return std::nullopt;

    // Drops the channel, held in the low four bits.
    const int status = data[0] & 0xF0;
    const int first = data[1];
    const int second = numBytes > 2 ? data[2] : 0;

    switch (status)
    {
        case 0x90:
            // A note-on with velocity 0 is MIDI's other form of note-off.
            if (second != 0)
                return TriggerEvent { samplePosition, TriggerEventType::noteOn, static_cast<float> (first),
                                      static_cast<float> (second) * velocityScale };
            break;

        case 0xB0:
            if (first == sustainController)
                return TriggerEvent { samplePosition, TriggerEventType::sustainPedal, second >= 64 ? 1.0f : 0.0f, 0.0f };
            if (first == modWheelController)
                return TriggerEvent { samplePosition, TriggerEventType::modWheel, static_cast<float> (second), 0.0f };
            break;

        case 0xE0:
            // The low seven bits come first: bytes 0 and 64 give 8192 - 8192 = 0, the centre. The
            // range is -1 to 8191 / 8192.
            return TriggerEvent { samplePosition, TriggerEventType::pitchBend,
                                  static_cast<float> (second * 128 + first - 8192) * pitchBendScale, 0.0f };

        default:
            break;
    }

    return std::nullopt;
}

} // namespace tidewinder
