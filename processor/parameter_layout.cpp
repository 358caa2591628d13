/*
 * Builds the plug-in's parameters from parameterTable and converts their values to and from text.
 * createLayout turns each row into a choice or a float parameter; a float parameter gets its range
 * from makeRange and calls back into valueToText and textToValue whenever a value is shown or
 * typed.
 */
#include "processor/parameter_layout.h"

#include "processor/leading_number.h"

#include <cmath>
#include <limits>

namespace tidewinder::params
{

namespace
{
    // For a choice, defaultValue is the index of the default entry.
    std::unique_ptr<juce::RangedAudioParameter> makeChoiceParameter (const ParameterSpec& spec)
    {
        return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { spec.id, 1 },
                                                             spec.name,
                                                             choiceTexts (spec),
                                                             static_cast<int> (spec.defaultValue),
                                                             juce::AudioParameterChoiceAttributes());
    }

    std::unique_ptr<juce::RangedAudioParameter> makeFloatParameter (const ParameterSpec& spec)
    {
        // The two callbacks keep this pointer for as long as the parameter exists, so spec must be
        // a lasting table row and not a temporary.
        const auto* row = &spec;
        const auto attributes = juce::AudioParameterFloatAttributes()
                                    .withLabel (spec.unit)
                                    .withStringFromValueFunction ([row] (float value, int maximumLength)
                                                                  { return valueToText (*row, value, maximumLength); })
                                    .withValueFromStringFunction ([row] (const juce::String& text)
                                                                  { return textToValue (*row, text); });
        return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { spec.id, 1 },
                                                            spec.name,
                                                            makeRange (spec),
                                                            spec.defaultValue,
                                                            attributes);
    }
} // namespace

juce::StringArray choiceTexts (const ParameterSpec& spec)
{
    return juce::StringArray::fromTokens (spec.choices, "|", "");
}

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& spec : parameterTable)
        layout.add (spec.kind == ParameterKind::choiceParameter ? makeChoiceParameter (spec)
                                                                : makeFloatParameter (spec));
    return layout;
}

// Makes a range whose middle position gives skewCentre: for 0..100 with centre 25 the skew is log
// 0.5 / log 0.25 = 0.5, and 0.25^0.5 = 0.5. A centre on or outside the ends leaves the range
// linear, which also keeps the logarithms away from 0 and 1.
juce::NormalisableRange<float> makeRange (const ParameterSpec& spec)
{
    juce::NormalisableRange<float> plain (spec.minValue, spec.maxValue, 0.0f, 1.0f, false);

    if (spec.skewCentre > spec.minValue && spec.skewCentre < spec.maxValue)
        plain.skew = std::log (0.5f) / std::log ((spec.skewCentre - spec.minValue) / (spec.maxValue - spec.minValue));

    const auto fallback = spec.defaultValue;
    // Wraps the plain range so that snapping a NaN or infinity gives the default, since limiting
    // alone would not stop a NaN. The functions capture copies and stay valid after this method
    // returns.
    juce::NormalisableRange<float> guarded (
        spec.minValue,
        spec.maxValue,
        [plain] (float, float, float proportion) { return plain.convertFrom0to1 (proportion); },
        [plain] (float, float, float value) { return plain.convertTo0to1 (value); },
        [plain, fallback] (float, float, float value)
        { return std::isfinite (value) ? plain.snapToLegalValue (value) : fallback; });
    // The conversions above already apply the skew; this makes the public field agree with them.
    guarded.skew = plain.skew;
    return guarded;
}

// The wider the range, the fewer the decimals: a width of 100 or more shows whole numbers, from 10
// one decimal, below that two. So 0..100 shows 50, and -10..10, with width 20, shows 3.5.
juce::String formatValue (const ParameterSpec& spec, float value)
{
    const auto width = std::abs (spec.maxValue - spec.minValue);

    juce::String text;
    if (width >= 100.0f)
        text = juce::String (static_cast<juce::int64> (std::lround (value)));
    else
        text = juce::String (value, width >= 10.0f ? 1 : 2);

    if (*spec.unit != '\0')
        text << " " << spec.unit;
    return text;
}

juce::String unitLabel (const ParameterSpec& spec)
{
    return spec.unit;
}

// The length limit is ignored, so the text comes back whole.
juce::String valueToText (const ParameterSpec& spec, float value, int)
{
    return formatValue (spec, value);
}

// Text after the number is ignored, so what formatValue writes, unit included, can be read back. A
// text without a number gives 0, not the default.
float textToValue (const ParameterSpec& spec, const juce::String& text)
{
    // Read in double: a number beyond a float's reach ("1e39", forty digits, an exponent past a
    // double's) keeps its sign as the largest float, which the range clamps to its end.
    const auto value = readLeadingNumber (text);
    if (std::isnan (value))
        return spec.defaultValue;

    constexpr auto largest = (double) std::numeric_limits<float>::max();
    // Limited before the cast, because converting a finite double beyond float's range is
    // undefined.
    return (float) juce::jlimit (-largest, largest, value);
}

} // namespace tidewinder::params
