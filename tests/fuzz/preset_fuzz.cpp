// Any bytes as a preset file's, from its text to the store's decision. A refused preset is refused
// with a message for the user and leaves the processor's state exactly as it was.
#include "tests/ui_kit/stateful_processor.h"
#include "ui_kit/preset_store.h"

#include <cstdint>
#include <cstdlib>

namespace
{

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

// One processor and store for the whole run, back at the same state before every input.
struct Loader
{
    velk_ui::test::StatefulProcessor processor;
    velk_ui::PresetStore store { processor, "Tidewinder" };
    const juce::MemoryBlock initialState = stateOf (processor);
};

} // namespace

// The framework starts once and is never shut down (as in the state target), and neither is the
// loader: libFuzzer ends the process with exit().
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juce::initialiseJuce_GUI();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static auto& loader = *new Loader;

    // As the store makes the text of the file it has read.
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));
    const auto result = loader.store.loadPresetText (text);

    if (result.wasOk())
    {
        const auto& initial = loader.initialState;
        loader.processor.setStateInformation (initial.getData(), static_cast<int> (initial.getSize()));
    }
    else if (result.getErrorMessage().isEmpty() || stateOf (loader.processor) != loader.initialState)
    {
        std::abort();
    }
    return 0;
}
