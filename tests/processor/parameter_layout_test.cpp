/*
 * Checks the parameter table and what is built from it, from single functions up to a live
 * parameter tree. The first tests look at the rows themselves, then at formatValue, makeRange and
 * textToValue, each given a row found by its id. The Layout tests put createLayout's parameters
 * into a bare processor and drive them as a host would, so the same conversions run together. Text
 * reading and clamping are separate steps: textToValue may return a number outside the row's
 * range, and the range brings it back inside.
 */
#include "processor/parameter_layout.h"
#include "tests/support/bare_processor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace tidewinder::params
{
namespace
{

// Searches the table by id and returns a reference into the table itself, not a copy, which lets a
// caller work out the row's index from its address. An unknown id throws, so a mistyped one fails
// the test instead of checking some other row.
const ParameterSpec& row (const char* id)
{
    for (const auto& spec : parameterTable)
        if (std::strcmp (spec.id, id) == 0)
            return spec;
    throw std::invalid_argument (id);
}

TEST (ParameterTable, PerSpringFamiliesOccupyConsecutiveRowsInNumericOrder)
{
    for (const auto* family : { "xover", "level", "decayMul", "mute", "solo", "material" })
    {
        // The temporary string lives until the end of this statement, long enough for the search;
        // the reference kept afterwards points into the table and not into the string.
        const auto& first = row ((juce::String (family) + "1").toRawUTF8());
        // Both addresses lie in the same array, so their difference is the row's index.
        const auto firstIndex = static_cast<int> (&first - parameterTable);
        const int members = std::strcmp (family, "xover") == 0 ? 3 : 4;

        // Starts at 1 because the first member was found by name. For "level" the rows at
        // firstIndex + 1 to firstIndex + 3 must be level2, level3 and level4.
        for (int i = 1; i < members; ++i)
            EXPECT_STREQ (parameterTable[firstIndex + i].id, (juce::String (family) + juce::String (i + 1)).toRawUTF8());
    }
}

TEST (ParameterTable, EveryRowHoldsItsDefaultInsideItsRange)
{
    for (const auto& spec : parameterTable)
    {
        SCOPED_TRACE (spec.id);
        EXPECT_LE (spec.minValue, spec.defaultValue);
        EXPECT_LE (spec.defaultValue, spec.maxValue);
        // With the next line this ties the kind to its texts: choice rows have choices and no
        // unit, and all other rows have a unit and no choices. Both pointers are read here, so a
        // row must use an empty string and not null.
        EXPECT_EQ (spec.kind == ParameterKind::choiceParameter, *spec.choices != '\0');
        EXPECT_EQ (spec.kind == ParameterKind::choiceParameter, *spec.unit == '\0');
    }
}

struct FormatCase
{
    const char* id;
    float value;
    const char* text;
};

class FormatValue : public ::testing::TestWithParam<FormatCase> {};

TEST_P (FormatValue, PrintsDecimalsByRangeWidthAndAppendsTheUnit)
{
    const auto& c = GetParam();
    EXPECT_EQ (formatValue (row (c.id), c.value), juce::String (c.text));
}

// The halves 35.5 and -0.5 are exact in binary, so these rows really test how a tie is rounded.
// The number of decimals follows the width of the row's range, not the size of the value: 0.0 dB
// keeps its decimal.
INSTANTIATE_TEST_SUITE_P (
    Rows, FormatValue,
    ::testing::Values (FormatCase { "mix", 35.0f, "35 %" },        // width exactly 100: integer
                       FormatCase { "mix", 35.5f, "36 %" },        // halves away from zero
                       FormatCase { "hiss", -0.5f, "-1 %" },
                       FormatCase { "xover1", 600.0f, "600 Hz" },
                       FormatCase { "length", 16.0f, "16.0 cm" },  // width 14: one decimal
                       FormatCase { "level1", -12.0f, "-12.0 dB" },
                       FormatCase { "output", 0.0f, "0.0 dB" },
                       FormatCase { "pickPos", 30.0f, "30.0 %" },
                       FormatCase { "wireGauge", 0.4f, "0.40 mm" }, // width below 10: two decimals
                       FormatCase { "decay", 4.4f, "4.40 s" },     // width 9
                       FormatCase { "tone", 7.0f, "7.00 kHz" },
                       FormatCase { "decayMul1", 1.0f, "1.00 x" }));

struct SkewCase
{
    const char* id;
    // Expected skew factor, written to three decimals; 1 stands for a linear range.
    float skew;
};

class MakeRange : public ::testing::TestWithParam<SkewCase> {};

TEST_P (MakeRange, PutsTheSkewCentreMidTravel)
{
    const auto& spec = row (GetParam().id);
    const auto range = makeRange (spec);

    // Half a unit of the third decimal, the precision the expected skews are written with.
    EXPECT_NEAR (range.skew, GetParam().skew, 0.0005f);
    EXPECT_FLOAT_EQ (range.start, spec.minValue);
    EXPECT_FLOAT_EQ (range.end, spec.maxValue);
    // A linear range has its arithmetic middle at 0.5 whatever skewCentre says, so only skewed
    // rows are checked. For "decay", which runs from 1 to 10, a skew of 0.631 puts mid travel at
    // 0.5^(1/0.631), about 0.333 of the width, which is 1 + 3 = 4. The tolerance grows with the
    // width of the range.
    if (GetParam().skew != 1.0f)
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), spec.skewCentre, 0.0005f * (spec.maxValue - spec.minValue));
}

INSTANTIATE_TEST_SUITE_P (Rows, MakeRange,
                          ::testing::Values (SkewCase { "decay", 0.631f },
                                             SkewCase { "xover1", 0.588f },
                                             SkewCase { "xover2", 0.459f },
                                             SkewCase { "xover3", 0.457f },
                                             SkewCase { "level3", 2.177f },
                                             SkewCase { "decayMul2", 0.818f },
                                             SkewCase { "output", 1.0f }, // centre at the minimum
                                             SkewCase { "mix", 1.0f }));  // centre 0 outside 0..100 rule

TEST (MakeRange, SnapsValuesThatAreNotFiniteToTheDefault)
{
    const auto& tone = row ("tone");
    const auto range = makeRange (tone);
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    // Infinities go to the default like NaN does, not to the nearer end as large finite values do.
    EXPECT_FLOAT_EQ (range.snapToLegalValue (nan), tone.defaultValue);
    EXPECT_FLOAT_EQ (range.snapToLegalValue (inf), tone.defaultValue);
    EXPECT_FLOAT_EQ (range.snapToLegalValue (-inf), tone.defaultValue);
    // Finite values outside the range clamp: "tone" runs from 3 to 12, so 40 gives 12 and -1 gives
    // 3.
    EXPECT_FLOAT_EQ (range.snapToLegalValue (40.0f), tone.maxValue);
    EXPECT_FLOAT_EQ (range.snapToLegalValue (-1.0f), tone.minValue);
}

struct TextCase
{
    const char* id;
    const char* text;
    // Expected before any clamping, so it may lie outside the row's range.
    float value;
};

class TextToValue : public ::testing::TestWithParam<TextCase> {};

TEST_P (TextToValue, ReadsTheLeadingNumberAndGivesTheDefaultOnlyForNaN)
{
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ (textToValue (row (c.id), c.text), c.value);
}

// A number beyond a float's reach, of either sign, is the largest float of that sign, for the range
// to clamp to its end.
constexpr auto largest = std::numeric_limits<float>::max();

// "tone" gives 0 for "abc" although its range starts at 3, because clamping is left to the range.
// 1e39 is an ordinary double but exceeds the largest float, about 3.4e38, so it has to be limited
// before it is narrowed. NaN alone gives the row's default, 7 for "tone".
INSTANTIATE_TEST_SUITE_P (Texts, TextToValue,
                          ::testing::Values (TextCase { "tone", "7.5 kHz", 7.5f },
                                             TextCase { "tone", "  11", 11.0f },
                                             TextCase { "output", "-3.5dB", -3.5f },
                                             TextCase { "tone", "abc", 0.0f }, // no number: 0, left to the range
                                             TextCase { "tone", "", 0.0f },
                                             TextCase { "tone", "nan", 7.0f },
                                             TextCase { "xover1", "1.6e3 Hz", 1600.0f },
                                             TextCase { "mix", "0e999", 0.0f }, // zero, whatever its exponent
                                             TextCase { "decay", "inf", largest },
                                             TextCase { "decay", "-INF", -largest },
                                             TextCase { "mix", "1e999", largest },
                                             TextCase { "mix", "-1e999 %", -largest },
                                             TextCase { "level1", "1e39", largest },
                                             TextCase { "output", "123456789012345678901234567890123456789012345 dB", largest },
                                             TextCase { "output", "-123456789012345678901234567890123456789012345", -largest }));

class Layout : public ::testing::Test
{
protected:
    // Declared before the tree, which adds its parameters to the processor while being constructed
    // and keeps a reference to it. Members are destroyed in reverse order, so the tree goes first.
    testing::BareProcessor processor;
    juce::AudioProcessorValueTreeState tree { processor, nullptr, "Tidewinder", createLayout() };
};

TEST_F (Layout, CreatesOneParameterPerRowInRowOrder)
{
    const auto& parameters = processor.getParameters();
    // Stops the test on a mismatch, so the index below is valid for both the parameters and the
    // table.
    ASSERT_EQ (parameters.size(), numParameters);

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& spec = parameterTable[i];
        const auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        SCOPED_TRACE (spec.id);
        // The lines after this one dereference the pointer, so a failed cast must end the test.
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), juce::String (spec.id));
        EXPECT_EQ (parameter->getName (100), juce::String (spec.name));
        EXPECT_EQ (parameter->getLabel(), juce::String (spec.unit));
        EXPECT_EQ (parameter->getVersionHint(), 1);
        // Within rounding: the default goes through the normalised form and back.
        EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getDefaultValue()), spec.defaultValue,
                     1e-5f * (spec.maxValue - spec.minValue));
    }
}

TEST_F (Layout, ChoiceParametersShowTheirChoiceTexts)
{
    auto* springs = tree.getParameter ("springs");
    auto* mode = tree.getParameter ("mode");
    auto* material = tree.getParameter ("material4");

    // Shows the default by its text. The choice "3" has index 2, just as typing "4" gives raw
    // value 3 further down.
    EXPECT_EQ (springs->getCurrentValueAsText(), "3");
    // 1.0 is the normalised value, which selects the last choice, and 20 is the longest text
    // accepted.
    EXPECT_EQ (mode->getText (1.0f, 20), "Bands");
    EXPECT_EQ (material->getText (1.0f, 20), "Titanium");
    EXPECT_EQ (tree.getParameter ("solo2")->getText (0.0f, 20), "Off");
}

TEST_F (Layout, ANonFiniteValueFromAHostLeavesTheParameterAtItsDefault)
{
    auto* decay = tree.getParameter ("decay");
    // Moves the parameter off its default first; otherwise the 4.4 expected after the NaN would
    // also be found if the NaN had simply been ignored.
    decay->setValueNotifyingHost (0.9f);
    decay->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ (tree.getRawParameterValue ("decay")->load(), 4.4f);

    decay->setValueNotifyingHost (std::numeric_limits<float>::infinity());
    // Asks only for a finite value, so an end of the range would pass as well as the default.
    EXPECT_TRUE (std::isfinite (tree.getRawParameterValue ("decay")->load()));
}

struct TypedCase
{
    const char* id;
    const char* text;
    // Expected value in the parameter's own unit, or the index of the choice for a choice row.
    float raw;
};

// Typed into the parameter as a host's or the editor's text field would: float rows clamp what
// they read, a number too large for a float included, choice rows look the text up among their
// choices and fall to the first without a match.
TEST_F (Layout, TypedTextGivesTheClampedNumberTheDefaultForNaNAndChoicesByName)
{
    const TypedCase cases[] = {
        { "mix", "abc", 0.0f },
        { "tone", "abc", 3.0f },
        { "pickPos", "loud", 2.0f },
        { "pickPos", "50 %", 50.0f },
        { "tone", "40 kHz", 12.0f },
        { "tone", "nan", 7.0f },
        { "mix", "1e999", 100.0f },
        { "mix", "-1e999", 0.0f },
        { "decay", "1e39 s", 10.0f },
        { "level1", "-1e39", -60.0f },
        { "output", "123456789012345678901234567890123456789012345", 12.0f },
        { "output", "-123456789012345678901234567890123456789012345 dB", -24.0f },
        { "decay", "inf", 10.0f },
        { "output", "-inf dB", -24.0f },
        { "springs", "4", 3.0f },
        { "springs", "abc", 0.0f }, // the first choice, not the default of three springs
        { "mode", "Bands", 1.0f },
        { "mute1", "On", 1.0f },
    };
    for (const auto& c : cases)
    {
        const auto* parameter = tree.getParameter (c.id);
        // getValueForText returns a normalised value, and converting it back shows the clamped
        // result without changing the parameter. For "tone", "abc" reads as 0, becomes the
        // normalised 0 at the range's lower end and comes back as 3.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValueForText (c.text)), c.raw) << c.id << " " << c.text;
    }
}

} // namespace
} // namespace tidewinder::params
