#pragma once

#include "engine/nonblocking.h"
#include "engine/spring_engine.h"
#include "processor/sidechain_detector.h"
#include "processor/update_checker.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

namespace tidewinder
{

struct TriggerEvent;

// Largest state blob taken from a host.
constexpr int hostStateByteLimit = 1048576;

// The plug-in's audio processor: the parameter tree, the spring engine, and what turns MIDI,
// side-chain hits and the momentary Pluck and Kick switches into sample-accurate triggers.
class TidewinderProcessor : public juce::AudioProcessor,
                            public juce::AudioProcessorValueTreeState::Listener
{
public:
    TidewinderProcessor();
    ~TidewinderProcessor() override;

    // "Input" stereo, "Sidechain" stereo (off by default), "Output" stereo.
    static BusesProperties createBusesProperties();

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    // Allocates nothing, takes no lock and makes no system call.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) TIDEWINDER_NONBLOCKING override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    void reset() override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Counts the rising edges of the momentary `pluck` and `kick` switches.
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // A momentary press of a switch parameter: one gesture that sets it to 1, then to 0.
    void pulseParameter (const juce::String& parameterID);

    juce::AudioProcessorValueTreeState parameters;

private:
    friend struct TidewinderProcessorInspector; // read-only view for the tests

    // The counts the engine has to see: button presses plus MIDI notes and side-chain hits.
    void writeTriggerCounts (EngineParams& block) const noexcept;
    void applyOverrides (EngineParams& working, const EngineParams& base) noexcept;
    void applyEvent (const TriggerEvent& event, const EngineParams& base) noexcept;

    SpringEngine engine;

    std::atomic<std::int32_t> pluckButtonCount { 0 };
    std::atomic<std::int32_t> kickButtonCount { 0 };
    std::atomic<bool> pluckLatch { false };
    std::atomic<bool> kickLatch { false };

    // Audio thread only: MIDI and side-chain triggers and the overrides they hold.
    std::int32_t notePluckCount = 0;
    std::int32_t sidechainKickCount = 0;
    float pitchBend = 0.0f;     // -1..1
    bool sustainDown = false;
    bool notePickActive = false;
    float notePickPosition = 0.0f;  // %
    float notePickSeenValue = 0.0f; // pickPos when the note override was last compared
    bool modWheelActive = false;
    float modWheelSlosh = 0.0f;     // %
    float modWheelSeenValue = 0.0f; // slosh when the wheel override was last compared
    SidechainDetector sidechainDetector;

    const std::atomic<float>* scKickValue = nullptr;

public:
    // The engine's display snapshots; the editor's timer is the mailbox's only reader.
    SnapshotMailbox& getSnapshotMailbox() noexcept { return engine.getSnapshotMailbox(); }

    // Started by the editor; destroyed before the engine, cancelling a check in flight.
    UpdateChecker updateChecker;

    // Held before the parameter tree's own lock by whoever needs both.
    juce::CriticalSection stateLock;
    std::atomic<std::int32_t> currentProgram { 0 };
    std::atomic<bool> programSelected { true };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TidewinderProcessor)
};

} // namespace tidewinder
