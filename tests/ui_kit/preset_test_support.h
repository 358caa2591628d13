#pragma once

#include "stateful_processor.h"
#include "temporary_home.h"
#include "ui_kit/preset_store.h"

#include <gtest/gtest.h>

namespace velk_ui::test
{

// A preset store on a processor with state, with its presets in the default folder under a fresh
// HOME. Presets are told apart by the spring length they hold.
class PresetHarness
{
protected:
    juce::File presetFolder() const
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
            .getChildFile ("VelkAudio/Tidewinder/Presets");
    }

    // A file of the preset folder named exactly so: getChildFile would read a leading "~" as a home
    // folder.
    juce::File fileNamed (const juce::String& fileName) const
    {
        return juce::File (presetFolder().getFullPathName() + juce::File::getSeparatorString() + fileName);
    }

    void setLength (float centimetres)
    {
        auto* parameter = processor.parameters.getParameter ("length");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (centimetres));
    }

    float length() const { return processor.parameters.getRawParameterValue ("length")->load(); }

    juce::MemoryBlock state()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void save (const juce::String& name, float centimetres)
    {
        setLength (centimetres);
        ASSERT_TRUE (store.savePreset (name, false).wasOk());
    }

    // Saves under a file name that sanitising would never give, as a user might put it there.
    void saveAsFileName (const juce::String& fileName, float centimetres)
    {
        save ("scratch", centimetres);
        ASSERT_TRUE (fileNamed ("scratch.velkpreset").moveFileTo (fileNamed (fileName)));
    }

    ScopedTemporaryHome home;
    StatefulProcessor processor;
    PresetStore store { processor, "Tidewinder" };
};

} // namespace velk_ui::test
