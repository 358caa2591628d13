/*
 * Checks how the parameter tree's raw values become the block of settings the engine takes. The
 * tests write values in the parameters' own units, read the whole block and compare single fields.
 * One fixture holds the plug-in's full layout, the other a nearly empty tree that shows what
 * missing parameters give.
 */
#include "processor/engine_params_reader.h"
#include "processor/parameter_layout.h"
#include "tests/support/bare_processor.h"

#include <gtest/gtest.h>

namespace tidewinder::params
{
namespace
{

// Google Test builds a new fixture for each test, so values set in one do not reach the next.
class ReadEngineParams : public ::testing::Test
{
protected:
    void set (const char* id, float rawValue)
    {
        auto* parameter = tree.getParameter (id);
        // The host call takes a value from 0 to 1, so the raw value is converted first and comes
        // back only up to rounding.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (rawValue));
    }

    testing::BareProcessor processor;
    // The tree keeps a reference to the processor, which must therefore be declared before it.
    juce::AudioProcessorValueTreeState tree { processor, nullptr, "Tidewinder", createLayout() };
};

TEST_F (ReadEngineParams, DefaultsGiveTheEnginesOwnStartingBlock)
{
    const auto p = readEngineParams (tree);
    const EngineParams initial;

    EXPECT_FLOAT_EQ (p.wireGauge, initial.wireGauge);
    EXPECT_EQ (p.springs, 3);
    EXPECT_FLOAT_EQ (p.decay, initial.decay);
    EXPECT_FLOAT_EQ (p.pickPos, initial.pickPos);
    EXPECT_FLOAT_EQ (p.mix, initial.mix);
    EXPECT_FLOAT_EQ (p.slosh, initial.slosh);
    EXPECT_FLOAT_EQ (p.pickHard, initial.pickHard);
    EXPECT_FLOAT_EQ (p.xover[0], 600.0f); // the parameter's default, not the engine's "no crossover"
    EXPECT_FLOAT_EQ (p.xover[2], 6000.0f);
    EXPECT_FALSE (p.mode);
    EXPECT_FALSE (p.scrape);
}

TEST_F (ReadEngineParams, LeavesTheFieldsWithoutAParameterAtTheirDefaults)
{
    // These three parameters exist in the tree, yet the reader must not pass them on: the
    // crossover centre stays at 1200 with xover1 at 1500, and the counts stay at 0.
    set ("xover1", 1500.0f);
    set ("pluck", 1.0f);
    set ("kick", 1.0f);
    const auto p = readEngineParams (tree);

    EXPECT_FLOAT_EQ (p.crossoverCentre, 1200.0f);
    EXPECT_EQ (p.pluckCount, 0);
    EXPECT_EQ (p.kickCount, 0);
    EXPECT_FLOAT_EQ (p.pluckGain, 1.0f);
    EXPECT_FLOAT_EQ (p.kickGain, 1.0f);
}

TEST_F (ReadEngineParams, TurnsChoiceIndicesIntoCountsAndMaterials)
{
    // The spring choice counts from zero, so the reader adds one: index 2 means 3 springs.
    for (const auto [index, springs] : { std::pair { 0.0f, 1 }, { 2.0f, 3 }, { 3.0f, 4 } })
    {
        set ("springs", index);
        EXPECT_EQ (readEngineParams (tree).springs, springs);
    }

    // Materials are passed on as plain indices, without the one that is added for springs.
    set ("material1", 2.0f);
    set ("material4", 3.0f);
    const auto p = readEngineParams (tree);
    EXPECT_EQ (p.material[0], 2);
    EXPECT_EQ (p.material[1], 0);
    EXPECT_EQ (p.material[3], 3);
}

// Ids count from 1 and slots from 0, so level2 lands in level[1]. Some neighbouring slots are
// checked too, to catch a value written to the wrong one.
TEST_F (ReadEngineParams, ReadsEachSpringsControlsIntoItsOwnSlot)
{
    set ("level2", -6.0f);
    set ("decayMul3", 1.5f);
    set ("mute4", 1.0f);
    set ("solo1", 1.0f);
    set ("xover2", 1800.0f);
    const auto p = readEngineParams (tree);

    EXPECT_FLOAT_EQ (p.level[1], -6.0f);
    EXPECT_NEAR (p.level[0], 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ (p.decayMul[2], 1.5f);
    EXPECT_TRUE (p.mute[3]);
    EXPECT_FALSE (p.mute[0]);
    EXPECT_TRUE (p.solo[0]);
    EXPECT_FALSE (p.solo[3]);
    EXPECT_NEAR (p.xover[1], 1800.0f, 0.01f);
}

// A tree with only one parameter, a switch that sits exactly at 0.5.
struct SparseTree : ::testing::Test
{
    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout result;
        // A float parameter can hold the 0.5 that lies exactly on the switch's threshold.
        result.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "scrape", 1 }, "Scrape",
                                                                 juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
        return result;
    }

    testing::BareProcessor processor;
    juce::AudioProcessorValueTreeState tree { processor, nullptr, "Sparse", layout() };
};

TEST_F (SparseTree, MissingParametersReadAsZeroAndASwitchAtOneHalfIsOn)
{
    const auto p = readEngineParams (tree);

    EXPECT_TRUE (p.scrape);
    EXPECT_FLOAT_EQ (p.wireGauge, 0.0f);
    EXPECT_FLOAT_EQ (p.decay, 0.0f);
    EXPECT_FLOAT_EQ (p.decayMul[0], 0.0f);
    // A missing choice reads as index 0, which still gives one spring.
    EXPECT_EQ (p.springs, 1);
    EXPECT_FLOAT_EQ (readRawValue (tree, "noSuchParameter"), 0.0f);
}

} // namespace
} // namespace tidewinder::params
