/*
 * Runs readLeadingNumber over a table of texts and compares each result with the expected double.
 * EXPECT_DOUBLE_EQ never holds for NaN and takes -0.0 and 0.0 as equal, so NaN results and the
 * sign of a zero have tests of their own below the table. Failure has no separate signal: a text
 * without a number is expected to read as 0.
 */
#include "processor/leading_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tidewinder::params
{
namespace
{

struct NumberCase
{
    // Doubles as the failure message, since several cases expect the same value.
    const char* text;
    double value;
};

constexpr auto infinity = std::numeric_limits<double>::infinity();

class LeadingNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P (LeadingNumber, ReadsTheNumberTheTextBeginsWith)
{
    const auto& c = GetParam();
    // Allows four units in the last place, so a conversion may differ by rounding; two infinities
    // of the same sign also compare equal.
    EXPECT_DOUBLE_EQ (readLeadingNumber (c.text), c.value) << c.text;
}

// The number ends at the first character that cannot continue it, so "1.2.3" stops before its
// second point. Exponents scale what was read: "00012.50e-1" is 12.5 times 0.1, or 1.25, and the 5
// in the 22nd decimal place times 1e22 is 5.
INSTANTIATE_TEST_SUITE_P (Texts, LeadingNumber,
                          ::testing::Values (NumberCase { "7.5 kHz", 7.5 },
                                             NumberCase { " \t-3.5dB", -3.5 },
                                             NumberCase { "+5.", 5.0 },
                                             NumberCase { "-.25", -0.25 },
                                             NumberCase { "00012.50e-1", 1.25 },
                                             NumberCase { "1.6E3 Hz", 1600.0 },
                                             NumberCase { "1.2.3", 1.2 },
                                             NumberCase { "2e", 2.0 },   // an exponent without digits is none
                                             NumberCase { "2e+-5", 2.0 },
                                             NumberCase { "123456789012345678901234567890123456789012345", 1.2345678901234568e44 },
                                             NumberCase { "0.0000000000000000000005e22", 5.0 }, // zeros lead: not significant
                                             NumberCase { "1e999", infinity },
                                             NumberCase { "-1e999", -infinity },
                                             NumberCase { "1e99999999999", infinity }, // more exponent digits than an int holds
                                             NumberCase { "1e-999", 0.0 },
                                             NumberCase { "0e999", 0.0 }, // zero, whatever the exponent
                                             NumberCase { "-0.000e400 dB", 0.0 },
                                             NumberCase { "inf", infinity },
                                             NumberCase { "-Infinity", -infinity },
                                             NumberCase { "abc", 0.0 },
                                             NumberCase { "", 0.0 },
                                             NumberCase { "-", 0.0 },
                                             NumberCase { "-.", 0.0 },
                                             NumberCase { "+-5", 0.0 }, // one sign only
                                             NumberCase { "- 5", 0.0 },
                                             NumberCase { "-.inf", 0.0 }));

TEST (LeadingNumber, ReadsNaNOnlyFromTheWord)
{
    EXPECT_TRUE (std::isnan (readLeadingNumber ("nan")));
    // Leading space, a sign, mixed case and trailing digits do not hide the word.
    EXPECT_TRUE (std::isnan (readLeadingNumber (" -NaN123")));
    EXPECT_FALSE (std::isnan (readLeadingNumber ("na")));
}

// A minus sign before no number, or before a zero, reads as a plain zero on every platform.
TEST (LeadingNumber, GivesAPlainZeroForANegativeTextWithoutANumber)
{
    // A comparison with 0.0 would pass for -0.0 too; signbit tells them apart.
    EXPECT_FALSE (std::signbit (readLeadingNumber ("-abc")));
    EXPECT_FALSE (std::signbit (readLeadingNumber ("-0e999")));
}

} // namespace
} // namespace tidewinder::params
