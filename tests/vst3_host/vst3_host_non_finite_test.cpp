/*
 * Sets each parameter in the table to NaN, as broken automation might, and renders once. The audio
 * must stay finite, and so must the state saved afterwards, where float parameters are expected
 * back at their defaults.
 */
#include "tests/vst3_host/hosted_tidewinder.h"

#include "processor/parameter_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tidewinder::host
{
namespace
{

class NonFiniteAutomation : public ::testing::TestWithParam<float> {};

TEST_P (NonFiniteAutomation, LeavesEveryParameterFiniteInTheSoundAndTheSavedState)
{
    HostedTidewinder hosted;
    for (int i = 0; i < params::numParameters; ++i)
        hosted.setNormalised (i, GetParam());

    juce::AudioBuffer<float> output;
    hosted.render (output);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (output.getSample (channel, i)));

    const auto state = pluginState (hosted.plugin());
    ASSERT_NE (state, nullptr);
    // Counts the saved parameters, because a state without any PARAM child would skip the loop and
    // pass unchecked.
    int seen = 0;
    for (const auto* child : state->getChildWithTagNameIterator ("PARAM"))
    {
        const auto id = child->getStringAttribute ("id");
        const auto value = child->getStringAttribute ("value");
        SCOPED_TRACE (id + " = " + value);
        ASSERT_TRUE (std::isfinite (value.getDoubleValue()));

        // Only float parameters must return to the default; the other kinds need only be finite.
        // The tolerance scales with the range: a range of 100 allows 0.001.
        for (const auto& spec : params::parameterTable)
            if (id == spec.id && spec.kind == params::ParameterKind::floatParameter)
                EXPECT_NEAR (value.getDoubleValue(), spec.defaultValue, 1e-5 * (spec.maxValue - spec.minValue));
        ++seen;
    }
    EXPECT_EQ (seen, params::numParameters);
}

// The two values differ in their sign bit. NaN compares false with every number, so a clamp built
// on comparisons alone can let it through.
INSTANTIATE_TEST_SUITE_P (Values, NonFiniteAutomation,
                          ::testing::Values (std::numeric_limits<float>::quiet_NaN(),
                                             -std::numeric_limits<float>::quiet_NaN()));

} // namespace
} // namespace tidewinder::host
