#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>

namespace velk_ui::test
{

// The smallest processor that owns a parameter tree, so the settings accessors can be tested
// without the plug-in's own processor.
class StateHolder : public juce::AudioProcessor
{
public:
    StateHolder()
        : parameters (*this, nullptr, "PARAMETERS",
                      { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "gain", 1 }, "Gain",
                                                                     0.0f, 1.0f, 0.5f) })
    {
    }

    const juce::String getName() const override { return "StateHolder"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState parameters;
};

// Points HOME at a fresh folder inside the current one for one test, so settings files never leak
// between tests, even when they run at the same time in several processes.
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome()
        : previous (std::getenv ("HOME")),
          folder (juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                      .getChildFile ("home-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTemporaryHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }

private:
    juce::String previous;
    juce::File folder;
};

// Largest difference of one colour channel (alpha included) between two colours.
inline int channelDistance (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
                       std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()) });
}

} // namespace velk_ui::test
