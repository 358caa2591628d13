/*
 * Renders a block as a row of spans cut at its trigger events, so that a note, pedal move or
 * side-chain hit takes effect at its own sample. MIDI and side-chain hits go into one queue, which
 * is sorted; the audio up to each event is rendered before that event changes the parameters. The
 * host's values are read once per block into base, and working is base plus whatever notes, wheels
 * and pedal override. That override state lives in the processor's members and so carries over
 * from block to block.
 */
#include "processor/tidewinder_processor.h"

#include "processor/engine_params_reader.h"
#include "processor/midi_triggers.h"
#include "processor/trigger_queue.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tidewinder
{

namespace
{
    constexpr int lowestPickNote = 36;  // picks at 5 % of the spring
    constexpr int highestPickNote = 96; // picks at 95 %
    constexpr float pitchBendTension = 5.0f; // % of tension at full bend
    constexpr float overrideTolerance = 0.000001f;
} // namespace

void TidewinderProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int mainIn = getBusCount (true) > 0 ? getChannelCountOfBus (true, 0) : 0;
    const int mainOut = getBusCount (false) > 0 ? getChannelCountOfBus (false, 0) : 0;
    if (mainOut < 1 || numSamples < 1)
        return;

    TriggerQueue queue;
    const auto pushEvent = [this, &queue, numSamples] (TriggerEvent event)
    {
        // Keeps every span inside the buffer: in a block of 512 samples, an event stamped 600
        // lands on 511.
        event.offset = std::clamp (event.offset, 0, numSamples - 1);
        if (queue.push (event))
            return;

        // A full queue still lets the pedal and the wheel take effect, from the next event on.
        if (event.type == TriggerEventType::sustainPedal)
            sustainDown = event.value >= 0.5f;
        else if (event.type == TriggerEventType::pitchBend)
            pitchBend = std::clamp (event.value, -1.0f, 1.0f);
    };

    // MIDI is queued before the side-chain, so when the queue runs full it is the later side-chain
    // hits that find no room.
    for (const auto message : midi)
        if (const auto event = triggerEventFromMidi (message.data, message.numBytes, message.samplePosition))
            pushEvent (*event);

    if (getBusCount (true) > 1)
    {
        if (const int sidechainChannels = getChannelCountOfBus (true, 1); sidechainChannels > 0)
        {
            const int first = getChannelIndexInProcessBlockBuffer (true, 1, 0);
            const auto kickAmount = scKickValue != nullptr ? scKickValue->load() / 100.0f : 0.0f;
            const auto hits = sidechainDetector.process (buffer.getReadPointer (first),
                                                         sidechainChannels >= 2 ? buffer.getReadPointer (first + 1) : nullptr,
                                                         numSamples,
                                                         kickAmount);

            for (int i = 0; i < hits.count; ++i)
                pushEvent ({ hits.items[static_cast<std::size_t> (i)].position, TriggerEventType::sidechainKick,
                             hits.items[static_cast<std::size_t> (i)].strength, 0.0f });
        }
    }

    // Only now: the output channels without an input may hold the side-chain.
    for (int channel = mainIn; channel < mainOut; ++channel)
        buffer.clear (channel, 0, numSamples);

    // The events were appended source by source, while the rendering loop below needs their
    // offsets in ascending order.
    queue.sortByOffset();

    const auto base = params::readEngineParams (parameters);
    auto working = base;
    applyOverrides (working, base);
    working.pluckGain = 1.0f;
    working.kickGain = 1.0f;
    // Set before the first span, so that the audio ahead of the first event, or a block without
    // events, already uses this block's values.
    engine.setParameters (working);

    // With one channel the right pointer equals the left one; without a main input both stay null,
    // and renderSpan must not add an offset to them.
    const float* inLeft = mainIn > 0 ? buffer.getReadPointer (0) : nullptr;
    const float* inRight = mainIn > 1 ? buffer.getReadPointer (1) : inLeft;
    float* outLeft = buffer.getWritePointer (0);
    float* outRight = mainOut > 1 ? buffer.getWritePointer (1) : outLeft;

    // Renders the samples from..to - 1. Events that share an offset give an empty span, which is
    // skipped, so their changes follow one another with no audio between them.
    const auto renderSpan = [&] (int from, int to)
    {
        if (from < to)
            engine.process (inLeft != nullptr ? inLeft + from : nullptr,
                            inRight != nullptr ? inRight + from : nullptr,
                            outLeft + from,
                            outRight + from,
                            to - from);
    };

    int position = 0;
    for (const auto& event : queue)
    {
        renderSpan (position, event.offset);
        position = std::max (position, event.offset);

        // The order matters: the event first updates the members, applyOverrides then carries them
        // into working, and the engine receives the result before the next span is rendered.
        applyEvent (event, base);
        applyOverrides (working, base);

        const auto velocity = std::clamp (event.velocity, 0.0f, 1.0f);
        // Squaring makes soft notes much softer: velocity 0.5 gives a gain of 0.25. Both gains are
        // rewritten at each event, so a note's gain does not carry over to a later kick.
        working.pluckGain = event.type == TriggerEventType::noteOn ? velocity * velocity : 1.0f;
        working.kickGain = event.type == TriggerEventType::sidechainKick ? event.value : 1.0f;
        engine.setParameters (working);
    }

    // The rest after the last event, or the whole block when there was none.
    renderSpan (position, numSamples);
}

void TidewinderProcessor::applyEvent (const TriggerEvent& event, const EngineParams& base) noexcept
{
    switch (event.type)
    {
        case TriggerEventType::noteOn:
        {
            const auto note = std::clamp (static_cast<int> (event.value), lowestPickNote, highestPickNote);
            // Linear over the 60 semitones: note 36 gives 5, note 66 gives 30 / 60 x 90 + 5 = 50,
            // and note 96 gives 95.
            notePickPosition = static_cast<float> (note - lowestPickNote) / 60.0f * 90.0f + 5.0f;
            notePickActive = true;
            // Takes the present parameter value as the reference, so that the applyOverrides call
            // that follows does not drop the new hold at once.
            notePickSeenValue = base.pickPos;
            ++notePluckCount;
            break;
        }

        case TriggerEventType::sustainPedal:
            sustainDown = event.value >= 0.5f;
            break;

        case TriggerEventType::pitchBend:
            pitchBend = std::clamp (event.value, -1.0f, 1.0f);
            break;

        case TriggerEventType::modWheel:
            modWheelSlosh = static_cast<float> (std::clamp (static_cast<int> (event.value), 0, 127)) * 100.0f / 127.0f;
            modWheelActive = true;
            modWheelSeenValue = base.slosh;
            break;

        case TriggerEventType::sidechainKick:
            ++sidechainKickCount;
            break;
    }
}

void TidewinderProcessor::applyOverrides (EngineParams& working, const EngineParams& base) noexcept
{
    // A note holds the pick position, and the wheel the slosh, until the parameter itself moves.
    if (notePickActive && std::abs (base.pickPos - notePickSeenValue) > overrideTolerance)
        notePickActive = false;
    // The reference follows the parameter on each call, so the test above measures the change
    // since the previous call. As base is fixed within a block, a hold can end only at the block's
    // first call.
    notePickSeenValue = base.pickPos;
    working.pickPos = notePickActive ? notePickPosition : base.pickPos;

    if (modWheelActive && std::abs (base.slosh - modWheelSeenValue) > overrideTolerance)
        modWheelActive = false;
    modWheelSeenValue = base.slosh;
    working.slosh = modWheelActive ? modWheelSlosh : base.slosh;

    working.scrape = base.scrape || sustainDown;
    // The bend is added to the parameter and the sum is held within -10..10: tension 8 with a full
    // upward bend gives 13, limited to 10.
    working.tension = pitchBend == 0.0f
                          ? base.tension
                          : std::clamp (base.tension + pitchBendTension * std::clamp (pitchBend, -1.0f, 1.0f), -10.0f, 10.0f);

    writeTriggerCounts (working);
}

} // namespace tidewinder
