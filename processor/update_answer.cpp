#include "processor/update_answer.h"

#include "processor/version_order.h"
#include "ui_kit/xml/utf8_form.h"

#include <limits>

namespace tidewinder
{
namespace
{

// The JSON parser sums a number's integer digits in an int64 and its exponent's in an int, without
// checking for overflow. Leading zeros add nothing; the digits after a decimal point are not summed.
// After a minus sign (and white space) it sums whatever character comes as if it were a digit.
constexpr int maxIntegerDigits = 18;
constexpr int maxExponentDigits = 9;

bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool isExponentMark (char c) noexcept
{
    return c == 'e' || c == 'E';
}

const char* skipWhiteSpace (const char* c) noexcept
{
    while (*c == ' ' || (*c >= '\t' && *c <= '\r'))
        ++c;
    return c;
}

// How many significant digits a run of digits may hold after the two characters before it: any
// number after a decimal point, the exponent's limit after an 'e' (with or without a sign), else
// the integer limit.
int digitLimitAfter (char beforeThat, char before)
{
    if (before == '.')
        return std::numeric_limits<int>::max();
    return isExponentMark (before) || ((before == '+' || before == '-') && isExponentMark (beforeThat)) ? maxExponentDigits
                                                                                                      : maxIntegerDigits;
}

// What the JSON parser would meet outside strings (double or single quotes, a backslash escapes the
// next character) in well-formed UTF-8, where every byte below 0x80 is the character it reads.
struct JsonOutline
{
    // Unmatched closers never lower the count below zero, so this is never less than what the
    // parser would descend.
    int deepestNesting = 0;
    // Every minus sign of a number comes before a digit, and no number has an integer part or an
    // exponent longer than the parser can sum.
    bool numbersReadable = true;
};

JsonOutline outlineOf (const char* text)
{
    JsonOutline outline;
    int depth = 0;
    char quote = 0;
    int digits = -1, digitLimit = 0; // the significant digits of the run being read; -1 outside one

    for (auto* c = text; *c != 0; ++c)
    {
        const auto before = [&] (int back) { return c - text >= back ? c[-back] : '\0'; };

        if (quote != 0)
        {
            if (*c == '\\' && c[1] != 0)
                ++c;
            else if (*c == quote)
                quote = 0;
        }
        else if (*c == '"' || *c == '\'')
            quote = *c;
        else if (*c == '{' || *c == '[')
            outline.deepestNesting = std::max (outline.deepestNesting, ++depth);
        else if (*c == '}' || *c == ']')
            depth = std::max (0, depth - 1);
        else if (*c == '-' && ! isExponentMark (before (1)) && ! isDigit (*skipWhiteSpace (c + 1)))
            outline.numbersReadable = false;
        else if (isDigit (*c))
        {
            if (digits < 0)
            {
                digits = 0;
                digitLimit = digitLimitAfter (before (2), before (1));
            }
            if ((digits > 0 || *c != '0') && ++digits > digitLimit)
                outline.numbersReadable = false;
        }

        if (! isDigit (*c))
            digits = -1;
    }

    return outline;
}

juce::String utf8TextOf (const juce::MemoryBlock& body)
{
    const auto* data = static_cast<const char*> (body.getData());
    return { juce::CharPointer_UTF8 (data), juce::CharPointer_UTF8 (data + body.getSize()) };
}

} // namespace

bool isManifestStatus (int httpStatus)
{
    return httpStatus >= 200 && httpStatus <= 299;
}

juce::String publishedVersionOf (const UpdateAnswer& answer)
{
    if (! answer.transferOk || ! isManifestStatus (answer.httpStatus) || answer.body.getSize() > maxUpdateAnswerBytes)
        return {};

    const auto text = utf8TextOf (answer.body);

    // The parser takes malformed UTF-8 apart in ways that no outline could follow.
    if (! velk_ui::isWellFormedUtf8 (text.toRawUTF8()))
        return {};

    if (const auto outline = outlineOf (text.toRawUTF8());
        outline.deepestNesting > maxUpdateAnswerNesting || ! outline.numbersReadable)
        return {};

    const auto manifest = juce::JSON::parse (text);

    if (! manifest.isObject())
        return {};

    const auto latest = manifest.getProperty ("latest", {}).toString();
    return isVersion (latest.toStdString()) ? latest : juce::String();
}

} // namespace tidewinder
