#include "processor/leading_number.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tidewinder::params
{

// The framework reads numbers with a parser of its own on MinGW and through the C library elsewhere,
// which disagree where zeros lead the digits before a large exponent ("0e999" reads as infinity
// through the C library) and on the sign of a text with no number. So the digits go to the framework
// written again, as at most 18 significant ones and an exponent held within 400 of zero (past a
// double's reach either way), a form both read alike.
double readLeadingNumber (const juce::String& text)
{
    const auto s = text.trimStart().toStdString();
    const auto isDigit = [&s] (std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    const auto isSign = [&s] (std::size_t i) { return i < s.size() && (s[i] == '-' || s[i] == '+'); };

    const auto negative = isSign (0) && s[0] == '-';
    const std::size_t afterSign = isSign (0) ? 1 : 0;

    std::string digits;
    int exponent = 0;
    bool anyDigit = false, point = false;
    auto i = afterSign;
    for (; i < s.size(); ++i)
    {
        if (s[i] == '.' && ! point)
        {
            point = true;
            continue;
        }
        if (! isDigit (i))
            break;

        anyDigit = true;
        if (digits.empty() && s[i] == '0')
            exponent -= point ? 1 : 0;
        else if (digits.size() < 18)
        {
            digits += s[i];
            exponent -= point ? 1 : 0;
        }
        else
            exponent += point ? 0 : 1;
    }

    if (! anyDigit)
    {
        const auto word = juce::String (s.substr (afterSign, 3)).toLowerCase();
        if (word == "nan")
            return std::numeric_limits<double>::quiet_NaN();
        if (word == "inf")
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return 0.0;
    }
    if (digits.empty())
        return 0.0;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        auto j = i + 1;
        const auto negativeExponent = isSign (j) && s[j] == '-';
        if (isSign (j))
            ++j;
        int written = 0;
        for (; isDigit (j); ++j)
            written = std::min (written * 10 + (s[j] - '0'), 100000);
        exponent += negativeExponent ? -written : written;
    }

    const auto plain = juce::String (negative ? "-" : "") + digits + "e" + juce::String (juce::jlimit (-400, 400, exponent));
    return plain.getDoubleValue();
}

} // namespace tidewinder::params
