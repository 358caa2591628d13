/*
 * Checks, table by table and without network or threads, the functions that decide whether an
 * update is offered: parsing a version text, splitting its suffix, ordering two versions and
 * taking the version out of a server's answer. Refusals count as much as results: a text that is
 * no version gives no numbers, and the comparison then reports nothing newer, whichever side it is
 * on.
 */
#include <gtest/gtest.h>

#include "processor/update_answer.h"
#include "processor/version_order.h"
#include "update_answer_fixtures.h"

#include <string>
#include <vector>

namespace tidewinder
{
namespace
{

TEST (VersionOrder, ComparesNumbersThenSuffixes)
{
    struct Case { const char* latest; const char* current; bool newer; };
    // Where the texts before the trailing digits agree, the digits compare as numbers: "-beta10"
    // is newer than "-beta9", although as text "1" sorts before "9".
    const Case cases[] = {
        { "1.0", "1.0.0", false },          // missing numbers count as 0
        { "1.0.0.0", "1.0.0", false },
        { "1.2.0", "1.2.0", false },
        { "1.0.1", "1.0.0", true },
        { "1.1", "1.0.0", true },
        { "0.9.9", "1.0.0", false },
        { "1.10", "1.9", true },            // numbers, not text
        { "1.0.0-rc1", "1.0.0", false },    // a pre-release precedes its release
        { "1.0.0", "1.0.0-rc1", true },
        { "1.0.0-beta10", "1.0.0-beta9", true },
        { "1.0.0-beta9", "1.0.0-beta10", false },
        { "1.0.0-beta", "1.0.0-alpha", true },
        { "1.0.0-b1", "1.0.0-a2", true },   // texts differ: the whole suffix decides
        { "1.0.0-beta10000000000", "1.0.0-beta9", false }, // an unreadable number compares as text
        { "v1.2.0", "1.0.0", false },       // not a version
        { "10000000000.1", "1.0.0", false },
        { "2.0.0", "", false },
        { "2.0.0", "v1.0", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isNewerVersion (c.latest, c.current), c.newer) << c.latest << " against " << c.current;
}

TEST (VersionOrder, ParsesNumbersAndKeepsTheRestAsSuffix)
{
    struct Case { const char* text; std::vector<int> components; const char* suffix; };
    // The suffix starts where the dotted numbers stop and keeps the dot: "1.2.rc1" gives 1, 2 and
    // ".rc1". A number too long to read empties both outputs, while "v1.2" keeps its whole text as
    // suffix.
    const Case cases[] = {
        { "1.2.3", { 1, 2, 3 }, "" },
        { "1.2.3-beta2", { 1, 2, 3 }, "-beta2" },
        { "1.2.", { 1, 2 }, "." },
        { "1.2.rc1", { 1, 2 }, ".rc1" },
        { "v1.2", {}, "v1.2" },
        { "999999999.0", { 999999999, 0 }, "" },
        { "10000000000.1", {}, "" },
        { "1.2.10000000000", {}, "" },      // a later unreadable number spoils the whole text
        { "", {}, "" },
    };

    for (const auto& c : cases)
    {
        // Both outputs start filled, so a parse that appends to them or leaves them alone fails:
        // "" must give no numbers and no suffix.
        std::vector<int> components { 7 };
        std::string suffix = "stale";
        parseVersion (c.text, components, suffix);
        EXPECT_EQ (components, c.components) << c.text;
        EXPECT_EQ (suffix, c.suffix) << c.text;
    }
}

TEST (VersionOrder, SplitsTrailingDigitsOffASuffix)
{
    struct Case { const char* suffix; const char* text; const char* digits; };
    const Case cases[] = {
        { "-beta12", "-beta", "12" },
        { "-rc", "-rc", "" },
        { "7", "", "7" },
        { "", "", "" },
    };

    for (const auto& c : cases)
    {
        std::string text, digits;
        splitVersionSuffix (c.suffix, text, digits);
        EXPECT_EQ (text, c.text) << c.suffix;
        EXPECT_EQ (digits, c.digits) << c.suffix;
    }
}

TEST (UpdateAnswer, PublishesOnlyTheVersionOfAWholeManifest)
{
    for (const auto& c : testing::answerCases())
    {
        UpdateAnswer answer;
        answer.transferOk = c.transferOk;
        answer.httpStatus = c.httpStatus;
        // The explicit size carries the body byte for byte, including the malformed UTF-8 cases
        // and the empty one.
        answer.body = juce::MemoryBlock (c.body.data(), c.body.size());
        EXPECT_EQ (publishedVersionOf (answer), juce::String (c.published)) << c.kind;
    }
}

} // namespace
} // namespace tidewinder
