#include <gtest/gtest.h>

#include "processor/update_answer.h"
#include "processor/version_order.h"

#include <string>
#include <vector>

namespace tidewinder
{
namespace
{

TEST (VersionOrder, ComparesNumbersThenSuffixes)
{
    struct Case { const char* latest; const char* current; bool newer; };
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

juce::MemoryBlock bytesOf (const std::string& text)
{
    return { text.data(), text.size() };
}

std::string manifestOfSize (size_t size)
{
    const std::string start = R"({"latest": "1.2.0", "notes": ")", end = R"("})";
    return start + std::string (size - start.size() - end.size(), 'x') + end;
}

std::string nested (int arrays)
{
    return R"({"latest": "1.2.0", "n": )" + std::string ((size_t) arrays, '[') + std::string ((size_t) arrays, ']') + "}";
}

TEST (UpdateAnswer, PublishesOnlyTheVersionOfAWholeManifest)
{
    struct Case { const char* kind; bool transferOk; int httpStatus; std::string body; const char* published; };
    const std::string manifest = R"({"latest": "1.2.0"})";
    const Case cases[] = {
        { "manifest", true, 200, manifest, "1.2.0" },
        { "other 2xx status", true, 299, manifest, "1.2.0" },
        { "other properties ignored", true, 200, R"({"notes": {"a": [1]}, "latest": "1.2.0"})", "1.2.0" },
        { "number as its text", true, 200, R"({"latest": 2})", "2" },
        { "single-quoted text", true, 200, R"({"latest": '1.2.0'})", "1.2.0" },
        { "transfer broke off after the bytes", false, 200, manifest, "" },
        { "redirect", true, 301, manifest, "" },
        { "not found", true, 404, manifest, "" },
        { "server error", true, 500, manifest, "" },
        { "informational", true, 199, manifest, "" },
        { "exactly at the cap", true, 200, manifestOfSize (maxUpdateAnswerBytes), "1.2.0" },
        { "one byte over the cap", true, 200, manifestOfSize (maxUpdateAnswerBytes + 1), "" },
        { "empty body", true, 200, "", "" },
        { "not JSON", true, 200, "latest=1.2.0", "" },
        { "truncated JSON", true, 200, R"({"latest": "1.2.0")", "" },
        { "array", true, 200, R"(["1.2.0"])", "" },
        { "no latest", true, 200, R"({"version": "1.2.0"})", "" },
        { "empty latest", true, 200, R"({"latest": ""})", "" },
        { "null latest", true, 200, R"({"latest": null})", "" },
        { "latest not a version", true, 200, R"({"latest": "v1.2.0"})", "" },
        { "latest with an unreadable number", true, 200, R"({"latest": "10000000000.1"})", "" },
        { "nested to the limit", true, 200, nested (maxUpdateAnswerNesting - 1), "1.2.0" },
        { "nested past the limit", true, 200, nested (maxUpdateAnswerNesting), "" },
        { "brackets inside texts", true, 200, R"({"latest": "1.2.0", "n": "[[[[[[[[[[", "m": '\'[[[[[[[[[['})", "1.2.0" },
        { "nested deep enough to exhaust the stack", true, 200, nested (30000), "" },
    };

    for (const auto& c : cases)
    {
        UpdateAnswer answer;
        answer.transferOk = c.transferOk;
        answer.httpStatus = c.httpStatus;
        answer.body = bytesOf (c.body);
        EXPECT_EQ (publishedVersionOf (answer), juce::String (c.published)) << c.kind;
    }
}

} // namespace
} // namespace tidewinder
