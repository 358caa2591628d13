/*
 * Orders version texts by splitting each into numbers and a suffix, comparing the numbers from
 * left to right and letting the suffixes decide a tie. isVersion() and isNewerVersion() both rest
 * on parseVersion(), so a text that the first rejects cannot win in the second.
 */
#include "processor/version_order.h"

#include <algorithm>
#include <cctype>

namespace tidewinder
{
namespace
{

constexpr size_t maxNumberDigits = 9; // keeps every number within an int

bool isDigitAt (const std::string& text, size_t i)
{
    // An index past the end counts as no digit, which lets callers look one character ahead. The
    // cast matters because std::isdigit is undefined for negative char values.
    return i < text.size() && std::isdigit (static_cast<unsigned char> (text[i])) != 0;
}

size_t endOfDigits (const std::string& text, size_t i)
{
    while (isDigitAt (text, i))
        ++i;

    return i;
}

bool isReadableNumber (const std::string& digits)
{
    return ! digits.empty() && digits.size() <= maxNumberDigits;
}

// Expects digits only between begin and end, and no more than maxNumberDigits of them; neither is
// checked here.
int numberOf (const std::string& text, size_t begin, size_t end)
{
    int value = 0;

    for (auto i = begin; i < end; ++i)
        value = value * 10 + (text[i] - '0');

    return value;
}

bool isSuffixNewer (const std::string& latest, const std::string& current)
{
    if (latest.empty() || current.empty())
        return latest.empty() && ! current.empty(); // a release follows its pre-releases

    std::string latestText, latestDigits, currentText, currentDigits;
    splitVersionSuffix (latest, latestText, latestDigits);
    splitVersionSuffix (current, currentText, currentDigits);

    // Compared as numbers, "-beta10" follows "-beta2"; as plain text it would come before it,
    // since '1' sorts below '2'.
    if (latestText == currentText && isReadableNumber (latestDigits) && isReadableNumber (currentDigits))
        return numberOf (latestDigits, 0, latestDigits.size()) > numberOf (currentDigits, 0, currentDigits.size());

    // Different texts, or digits that are missing or too long, fall back to character order:
    // "-rc1" follows "-beta2".
    return latest > current;
}

} // namespace

void parseVersion (const std::string& version, std::vector<int>& components, std::string& suffix)
{
    components.clear();
    suffix.clear();

    for (size_t i = 0; i < version.size();)
    {
        const auto j = endOfDigits (version, i);

        if (j == i)
        {
            suffix = version.substr (i);
            return;
        }

        if (j - i > maxNumberDigits)
        {
            // Drops the numbers read so far as well, so "1.2.1234567890" is no version at all
            // instead of passing for 1.2.
            components.clear();
            return;
        }

        components.push_back (numberOf (version, i, j));

        if (j == version.size())
            return;

        // A dot continues the numbers only when a digit follows: "1.2.x" gives [1, 2] and ".x",
        // and "1.2." gives [1, 2] and ".".
        if (version[j] != '.' || ! isDigitAt (version, j + 1))
        {
            suffix = version.substr (j);
            return;
        }

        i = j + 1;
    }
}

void splitVersionSuffix (const std::string& suffix, std::string& text, std::string& digits)
{
    auto start = suffix.size();

    while (start > 0 && isDigitAt (suffix, start - 1))
        --start;

    text = suffix.substr (0, start);
    digits = suffix.substr (start);
}

bool isVersion (const std::string& version)
{
    std::vector<int> components;
    std::string suffix;
    parseVersion (version, components, suffix);
    return ! components.empty();
}

bool isNewerVersion (const std::string& latest, const std::string& current)
{
    std::vector<int> latestParts, currentParts;
    std::string latestSuffix, currentSuffix;
    parseVersion (latest, latestParts, latestSuffix);
    parseVersion (current, currentParts, currentSuffix);

    if (latestParts.empty() || currentParts.empty())
        return false;

    // Running to the longer list makes "1.2" and "1.2.0" tie, and 1.10 beats 1.9 because 10 > 9.
    for (size_t i = 0; i < std::max (latestParts.size(), currentParts.size()); ++i)
    {
        const auto l = i < latestParts.size() ? latestParts[i] : 0;
        const auto c = i < currentParts.size() ? currentParts[i] : 0;

        if (l != c)
            return l > c;
    }

    return isSuffixNewer (latestSuffix, currentSuffix);
}

} // namespace tidewinder
