#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tidewinder::testing
{

// What the host is told about the parameters, in order: "begin <id>", "<id> = <raw value>",
// "end <id>", values in the parameter's own unit.
struct HostGestureLog : juce::AudioProcessorListener
{
    explicit HostGestureLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostGestureLog() override { processor.removeListener (this); }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.add ("begin " + idOf (index));
    }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float normalised) override
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
        events.add (idOf (index) + " = " + juce::String (parameter->convertFrom0to1 (normalised), 4));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.add ("end " + idOf (index));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    // One parameter's part of the log, e.g. "begin 1 0 end", its values to two decimals without
    // trailing zeros.
    juce::String of (const juce::String& id) const
    {
        juce::StringArray own;
        for (const auto& event : events)
        {
            if (event == "begin " + id || event == "end " + id)
                own.add (event.upToFirstOccurrenceOf (" ", false, false));
            else if (event.startsWith (id + " = "))
                own.add (juce::String (event.fromFirstOccurrenceOf (" = ", false, false).getDoubleValue(), 2)
                             .trimCharactersAtEnd ("0")
                             .trimCharactersAtEnd ("."));
        }
        return own.joinIntoString (" ");
    }

    juce::String idOf (int index) const
    {
        auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]);
        return parameter != nullptr ? parameter->paramID : juce::String (index);
    }

    juce::AudioProcessor& processor;
    juce::StringArray events;
};

} // namespace tidewinder::testing
