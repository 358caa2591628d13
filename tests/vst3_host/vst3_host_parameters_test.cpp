/*
 * Compares the parameters a host sees with the rows of the plug-in's own table: names, units,
 * defaults and steps, then value to text, then text to value. A row's index serves as the host's
 * parameter index throughout, which holds only while the table's parameters come first and in
 * order; the first test checks that. The expected positions are computed here from the row's range
 * and skew. The tests only query the parameters, so those of one suite can share an instance.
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

using params::ParameterKind;
using params::ParameterSpec;
using params::parameterTable;

// What the host shows for each row at its default, in table order.
constexpr const char* defaultTexts[params::numParameters] = {
    "0.40 mm", "2.50 mm", "16.0 cm", "3",       "0.0 %",   "0.0 %",   "30.0 %",  "Off",     "Off",    "Off",    "4.40 s",
    "7.00 kHz", "35 %",   "0.0 dB",  "0 %",     "50 %",    "50 %",    "0 %",     "Tank",    "Steel",  "Steel",  "Steel",
    "Steel",   "600 Hz",  "2400 Hz", "6000 Hz", "0.0 dB",  "0.0 dB",  "0.0 dB",  "0.0 dB",  "1.00 x", "1.00 x", "1.00 x",
    "1.00 x",  "Off",     "Off",     "Off",     "Off",     "Off",     "Off",     "Off",     "Off",    "0 %",    "100 %"
};

// The choices are one string split at the bars: "A|B|C" counts as 3.
int choiceCount (const ParameterSpec& spec)
{
    return juce::StringArray::fromTokens (spec.choices, "|", "").size();
}

// The default's position on the control's travel, skewed so that the row's centre sits mid-way.
float expectedDefaultNormalised (const ParameterSpec& spec)
{
    const auto proportion = (spec.defaultValue - spec.minValue) / (spec.maxValue - spec.minValue);
    // A centre on or outside the range's ends means no skew. The formula below could not take it:
    // at the minimum it would need the logarithm of 0, and at the maximum it would divide by log
    // 1, which is 0.
    if (spec.kind == ParameterKind::choiceParameter || spec.skewCentre <= spec.minValue || spec.skewCentre >= spec.maxValue)
        return proportion;

    // Solves centre^skew = 0.5. With the centre a quarter of the way up, skew is log 0.5 / log
    // 0.25 = 0.5, and 0.25^0.5 gives 0.5, the middle of the travel.
    const auto skew = std::log (0.5f) / std::log ((spec.skewCentre - spec.minValue) / (spec.maxValue - spec.minValue));
    return std::pow (proportion, skew);
}

// Holds one instance for a whole suite instead of loading the plug-in for each test. The suites
// derived from it use the same static pointer, but they run one after another, and each fills it
// at its start and empties it at its end. A test that changed a parameter would affect those after
// it.
class HostedParameters : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { hosted = std::make_unique<HostedTidewinder>(); }
    static void TearDownTestSuite() { hosted.reset(); }

    static juce::AudioProcessorParameter& parameter (int index) { return *hosted->plugin().getParameters()[index]; }

    static inline std::unique_ptr<HostedTidewinder> hosted;
};

TEST_F (HostedParameters, ComeFirstInTableOrderWithNamesUnitsDefaultsAndSteps)
{
    // The host may list further parameters after the table's, so only a minimum is required.
    // Stopping here on a shorter list keeps the loop from dereferencing a parameter that does not
    // exist.
    ASSERT_GE (hosted->plugin().getParameters().size(), params::numParameters);

    for (int i = 0; i < params::numParameters; ++i)
    {
        const auto& spec = parameterTable[i];
        auto& hostedParameter = parameter (i);
        SCOPED_TRACE (spec.id);

        EXPECT_EQ (hostedParameter.getName (128), juce::String (spec.name));
        EXPECT_EQ (hostedParameter.getLabel(), juce::String (spec.unit));
        EXPECT_NEAR (hostedParameter.getDefaultValue(), expectedDefaultNormalised (spec), 1e-6f);

        if (spec.kind == ParameterKind::choiceParameter)
        {
            EXPECT_EQ (hostedParameter.getNumSteps(), choiceCount (spec));
            EXPECT_TRUE (hostedParameter.isDiscrete());
        }
        else
        {
            // A continuous parameter reports the framework's default step count, not a count of
            // its own.
            EXPECT_EQ (hostedParameter.getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());
            EXPECT_FALSE (hostedParameter.isDiscrete());
        }

        EXPECT_EQ (hostedParameter.getText (hostedParameter.getDefaultValue(), 128), juce::String (defaultTexts[i]));
    }
}

struct TextCase
{
    int index;
    float normalised;
    const char* text;
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HostedTexts : public HostedParameters, public ::testing::WithParamInterface<TextCase> {};

TEST_P (HostedTexts, ShowValuesAwayFromTheDefault)
{
    EXPECT_EQ (parameter (GetParam().index).getText (GetParam().normalised, 128), juce::String (GetParam().text));
}

// For a choice, the position is the item's number over the last item's, counted from 0: 2/3 is
// item 2 of four. A mix of 0.355 is about 35.5 on a range of 0 to 100 and must read as 36.
INSTANTIATE_TEST_SUITE_P (Values, HostedTexts,
                          ::testing::Values (TextCase { 12, 0.355f, "36 %" },    // mix
                                             TextCase { 3, 0.0f, "1" },          // springs
                                             TextCase { 3, 1.0f, "4" },
                                             TextCase { 18, 1.0f, "Bands" },     // mode
                                             TextCase { 21, 2.0f / 3.0f, "Bronze" },
                                             TextCase { 22, 1.0f, "Titanium" },
                                             TextCase { 34, 1.0f, "On" },        // mute1
                                             TextCase { 13, 0.0f, "-24.0 dB" },  // output
                                             TextCase { 26, 0.0f, "-60.0 dB" },  // level1
                                             TextCase { 10, 1.0f, "10.00 s" })); // decay

// The expected raw value is in the parameter's own units, or the item's number for a choice, and
// is given after clamping.
struct TypedCase
{
    int index;
    const char* text;
    float raw;
};

class HostedTyping : public HostedParameters, public ::testing::WithParamInterface<TypedCase> {};

TEST_P (HostedTyping, ReadsTheLeadingNumberClampedAndGivesTheDefaultForNaN)
{
    const auto& c = GetParam();
    const auto& spec = parameterTable[c.index];
    const auto typed = parameter (c.index).getValueForText (c.text);

    ASSERT_TRUE (std::isfinite (typed));
    // Only NaN differs from itself, so this picks the default for rows marked that way. Other rows
    // use a plain proportion without skew: 7.5 on a range of 3 to 12 gives 0.5. For a skewed
    // parameter that is right only at the range's ends, so new rows for one should expect an end
    // value.
    const auto expected = c.raw == c.raw ? (c.raw - spec.minValue) / (spec.maxValue - spec.minValue)
                                         : expectedDefaultNormalised (spec);
    EXPECT_NEAR (typed, expected, 1e-5f);
}

// NaN serves as the mark because any ordinary number could be a real expected value.
constexpr auto defaultValue = std::numeric_limits<float>::quiet_NaN(); // marks "the row's default"

// The large numbers overflow at different points: 1e39 and the 45-digit numbers exceed a float but
// fit a double, while 1e999 exceeds both. All must land on the nearer end of the range.
INSTANTIATE_TEST_SUITE_P (Texts, HostedTyping,
                          ::testing::Values (TypedCase { 11, "7.5 kHz", 7.5f },  // tone
                                             TypedCase { 12, "20", 20.0f },      // mix
                                             TypedCase { 11, "nan", defaultValue },
                                             TypedCase { 11, "inf", 12.0f },     // too large: the range's end
                                             TypedCase { 10, "-INF", 1.0f },     // decay
                                             TypedCase { 12, "1e999", 100.0f },
                                             TypedCase { 12, "-1e999", 0.0f },
                                             TypedCase { 13, "1e39 dB", 12.0f }, // output
                                             TypedCase { 26, "123456789012345678901234567890123456789012345", 6.0f }, // level1
                                             TypedCase { 26, "-123456789012345678901234567890123456789012345", -60.0f },
                                             TypedCase { 12, "abc", 0.0f },      // no number reads as 0
                                             TypedCase { 11, "abc", 3.0f },      // and is clamped
                                             TypedCase { 6, "left", 2.0f },      // pickPos
                                             TypedCase { 3, "abc", 0.0f }));     // springs: first choice

} // namespace
} // namespace tidewinder::host
