/*
 * Sets up the processor around its parameter tree, engine and side-chain detector, and answers the
 * host's calls for bus layouts, preparation, reset and release. A press of Pluck or Kick arrives
 * in parameterChanged, which turns the rising edge into an atomic count. writeTriggerCounts adds
 * the MIDI and side-chain counts, and the engine receives the sums inside its parameter block on
 * prepare and reset.
 */
#include "processor/tidewinder_processor.h"

#include "editor/tidewinder_editor.h"
#include "processor/engine_params_reader.h"
#include "processor/parameter_layout.h"

#include <cmath>
#include <system_error>

namespace tidewinder
{

namespace
{
    constexpr double fallbackSampleRate = 48000.0;
    constexpr double highestSampleRate = 1.0e6;

    // A rate that is not finite, not positive or beyond any audio device falls back to 48 kHz
    // before it sizes anything or becomes a count of samples.
    double usableSampleRate (double sampleRate) noexcept
    {
        return std::isfinite (sampleRate) && sampleRate > 0.0 && sampleRate <= highestSampleRate ? sampleRate
                                                                                                  : fallbackSampleRate;
    }

    // Counts a rising edge: true at most once per crossing of 0.5 upwards.
    void countPress (std::atomic<bool>& latch, std::atomic<std::int32_t>& count, float newValue) noexcept
    {
        if (newValue >= 0.5f)
        {
            // exchange returns the old latch, so the values 1, 1, 0, 1 add two presses, not three.
            if (! latch.exchange (true))
                count.fetch_add (1);
        }
        else
        {
            latch.store (false);
        }
    }
} // namespace

// The tree's type "Tidewinder" must stay equal to the one setStateInformation checks, or saved
// states are refused. The listener ids must likewise match those compared in parameterChanged.
TidewinderProcessor::TidewinderProcessor()
    : AudioProcessor (createBusesProperties()),
      parameters (*this, nullptr, "Tidewinder", params::createLayout()),
      engine (EngineConfig { true, 16000.0, 0.003 })
{
    parameters.addParameterListener ("pluck", this);
    parameters.addParameterListener ("kick", this);
    // Points at the tree's live value, so later reads need no lookup by id.
    scKickValue = parameters.getRawParameterValue ("scKick");
}

TidewinderProcessor::~TidewinderProcessor()
{
    // Detached first, so that no new parameter callback is sent here once the members are being
    // torn down.
    parameters.removeParameterListener ("pluck", this);
    parameters.removeParameterListener ("kick", this);
    engine.release();
}

juce::AudioProcessor::BusesProperties TidewinderProcessor::createBusesProperties()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

bool TidewinderProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    const auto& output = layouts.getMainOutputChannelSet();
    if (output != mono && output != stereo)
        return false;

    // Mono to stereo is accepted, stereo to mono is not.
    const auto& input = layouts.getMainInputChannelSet();
    const auto pairAccepted = (input == mono && output == mono) || (input == stereo && output == stereo)
                              || (input == mono && output == stereo);
    if (! pairAccepted)
        return false;

    if (layouts.inputBuses.size() > 1)
    {
        // A disabled side-chain passes, and a layout with a single input bus skips this check.
        const auto& sidechain = layouts.getChannelSet (true, 1);
        if (! sidechain.isDisabled() && sidechain != mono && sidechain != stereo)
            return false;
    }

    return true;
}

const juce::String TidewinderProcessor::getName() const { return "Tidewinder"; }
// A constant 20 seconds, whatever the decay settings are.
double TidewinderProcessor::getTailLengthSeconds() const { return 20.0; }
bool TidewinderProcessor::acceptsMidi() const { return true; }
bool TidewinderProcessor::producesMidi() const { return false; }
bool TidewinderProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* TidewinderProcessor::createEditor()
{
    return new TidewinderEditor (*this);
}

// Writes running totals rather than flags; reset() clears none of the four counts. Call it after
// readEngineParams and before the block goes to the engine, as prepareToPlay and reset do.
void TidewinderProcessor::writeTriggerCounts (EngineParams& block) const noexcept
{
    block.pluckCount = pluckButtonCount.load() + notePluckCount;
    block.kickCount = kickButtonCount.load() + sidechainKickCount;
}

void TidewinderProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    auto block = params::readEngineParams (parameters);
    writeTriggerCounts (block);
    // Engine and detector share this checked rate: 0 or NaN gives both 48000.
    const auto rate = usableSampleRate (sampleRate);

    try
    {
        engine.prepare (rate, samplesPerBlock, block);
    }
    catch (const std::system_error&)
    {
        // No model worker: the engine renders on with the model it built in prepare and builds
        // new ones only after the next successful prepare. A host must never see this.
    }

    // Placed after the try block, so the detector is set up even when engine.prepare threw a
    // system_error.
    sidechainDetector.prepare (rate);
}

// Clears the held MIDI state, its overrides and the detector, then hands the engine the current
// parameters and counts before the engine's own reset.
void TidewinderProcessor::reset()
{
    sustainDown = false;
    pitchBend = 0.0f;
    notePickActive = false;
    notePickPosition = notePickSeenValue = 0.0f;
    modWheelActive = false;
    modWheelSlosh = modWheelSeenValue = 0.0f;
    sidechainDetector.reset();

    auto block = params::readEngineParams (parameters);
    writeTriggerCounts (block);
    engine.setParameters (block);
    engine.reset();
}

void TidewinderProcessor::releaseResources()
{
    engine.release();
}

void TidewinderProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == "pluck")
        countPress (pluckLatch, pluckButtonCount, newValue);
    else if (parameterID == "kick")
        countPress (kickLatch, kickButtonCount, newValue);
}

// The 1 makes the rising edge that countPress counts, and the 0 clears the latch; left at 1, the
// next pulse would not count. An unknown id does nothing.
void TidewinderProcessor::pulseParameter (const juce::String& parameterID)
{
    if (auto* parameter = parameters.getParameter (parameterID))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (1.0f);
        parameter->setValueNotifyingHost (0.0f);
        parameter->endChangeGesture();
    }
}

} // namespace tidewinder

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The caller takes ownership.
    return new tidewinder::TidewinderProcessor();
}
