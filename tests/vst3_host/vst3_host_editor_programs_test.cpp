// Factory programs chosen in the editor's preset bar under the real pointer and keyboard: the host
// hears of each as a program change, so its own program value follows the plug-in's, and a host that
// sets that value again after restoring a project keeps the restored state.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/vst3_host/host_message_loop.h"

namespace tidewinder::host
{
namespace
{

// The preset bar lies at (550, 8, 398, 28); its list opens below it.
const juce::Point<int> presetList { 700, 22 };
const juce::Rectangle<int> presetListArea { 560, 40, 200, 20 };

class ProgramFromThePresetBar : public EditorInAHost
{
protected:
    // The program fields of the plug-in's state, as "index/selected".
    static juce::String savedProgram (juce::AudioPluginInstance& instance)
    {
        const auto state = pluginState (instance);
        return state == nullptr ? juce::String ("no state")
                                : state->getStringAttribute ("tidewinderProgram") + "/"
                                      + state->getStringAttribute ("tidewinderProgramSelected");
    }

    bool programIs (int index)
    {
        return runMessagesUntil ([&] { return savedProgram (hosted->plugin()) == juce::String (index) + "/1"; }, patience);
    }

    static float savedMix (juce::AudioPluginInstance& instance)
    {
        if (const auto state = pluginState (instance))
            for (const auto* param : state->getChildWithTagNameIterator ("PARAM"))
                if (param->getStringAttribute ("id") == "mix")
                    return param->getStringAttribute ("value").getFloatValue();
        return -1.0f;
    }
};

// A program, then another, then a knob turned; the project is saved and reopened by a host that sets
// its own program value again after the plug-in's state.
TEST_F (ProgramFromThePresetBar, LeavesTheHostAProgramValueThatRestoresNothingElse)
{
    juce::AudioBuffer<float> output;
    for (const int expected : { 3, 6 }) // three items down from "Default", then from "Metal A/B: Bronze"
    {
        ASSERT_TRUE (chooseFromPopup (presetList, presetListArea, 3)) << "the preset list opened";
        ASSERT_TRUE (programIs (expected)) << "the plug-in's state holds " << savedProgram (hosted->plugin());
        EXPECT_TRUE (runMessagesUntil ([&] { return hosted->plugin().getCurrentProgram() == expected; }, patience))
            << "the host's program value is " << hosted->plugin().getCurrentProgram() << ", not " << expected;
    }
    hosted->setParameter ("mix", 61.0f);
    hosted->render (output);
    ASSERT_TRUE (runMessagesUntil ([&] { return savedMix (hosted->plugin()) == 61.0f; }, patience));

    const auto hostProgram = hosted->plugin().getCurrentProgram();
    juce::MemoryBlock project;
    hosted->plugin().getStateInformation (project);

    HostedTidewinder reopened;
    reopened.plugin().setStateInformation (project.getData(), static_cast<int> (project.getSize()));
    reopened.plugin().setCurrentProgram (hostProgram);
    reopened.render (output);
    runMessagesFor (300);

    EXPECT_EQ (savedProgram (reopened.plugin()), "6/1");
    EXPECT_EQ (savedMix (reopened.plugin()), 61.0f) << "the host's program value loaded a program over the state";
}

} // namespace
} // namespace tidewinder::host

#endif
