#pragma once

// Update answers at the edges of what the checker accepts as a manifest. The update rules' tests
// check them; the update answer fuzz target starts from their bodies.
#include "processor/update_answer.h"

#include <string>
#include <vector>

namespace tidewinder::testing
{

struct AnswerCase
{
    const char* kind;
    bool transferOk;
    int httpStatus;
    std::string body;
    const char* published; // the version publishedVersionOf gives; empty where it refuses
};

inline std::string manifestOfSize (size_t size)
{
    const std::string start = R"({"latest": "1.2.0", "notes": ")", end = R"("})";
    return start + std::string (size - start.size() - end.size(), 'x') + end;
}

inline std::string nestedManifest (int arrays)
{
    return R"({"latest": "1.2.0", "n": )" + std::string ((size_t) arrays, '[') + std::string ((size_t) arrays, ']') + "}";
}

inline std::vector<AnswerCase> answerCases()
{
    const std::string manifest = R"({"latest": "1.2.0"})";
    return {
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
        { "nested to the limit", true, 200, nestedManifest (maxUpdateAnswerNesting - 1), "1.2.0" },
        { "nested past the limit", true, 200, nestedManifest (maxUpdateAnswerNesting), "" },
        // The parser sums an integer part in an int64 and an exponent in an int, unchecked, and after
        // a minus sign whatever character comes.
        { "integer of eighteen digits", true, 200, R"({"latest": "1.2.0", "n": -999999999999999999})", "1.2.0" },
        { "integer too long to sum", true, 200, R"({"latest": "1.2.0", "n": 88888888888888888888})", "" },
        { "integer too long before a fraction", true, 200, R"({"latest": "1.2.0", "n": 9999999999999999999.5})", "" },
        { "minus before a point", true, 200, R"({"latest": "1.2.0", "n": -.12345678901234567890121})", "" },
        { "exponent with a minus", true, 200, R"({"latest": "1.2.0", "n": -1.5e-7})", "1.2.0" },
        { "leading zeros", true, 200, R"({"latest": "1.2.0", "n": 0000000000000000000001})", "1.2.0" },
        { "long fraction", true, 200, R"({"latest": "1.2.0", "n": 0.12345678901234567890123456789})", "1.2.0" },
        { "exponent of nine digits", true, 200, R"({"latest": "1.2.0", "n": 1.5E-000999999999})", "1.2.0" },
        { "exponent too long to sum", true, 200, R"({"latest": "1.2.0", "n": 1e+9999999999})", "" },
        { "long numbers inside texts", true, 200, R"({"latest": "1.2.0", "n": "99999999999999999999e99999999999"})", "1.2.0" },
        // Malformed UTF-8, which the parser reads otherwise than any outline of the bytes: a stray
        // byte ending a text as a quote would, and a lead byte that takes the point after it along.
        { "stray byte ending a text before deep nesting", true, 200,
          R"({"latest": "1.2.0", "n": ")" "\xA2" R"(, "m": )" + std::string (30000, '[') + std::string (30000, ']')
              + R"(, "z": "end"})",
          "" },
        { "lead byte hiding a long integer", true, 200,
          R"({"latest": "1.2.0", "n": )" "\xE9\xCF." + std::string (20, '9') + "}", "" },
        { "well-formed UTF-8", true, 200,
          R"({"latest": "1.2.0", "notes": "\u00e9 )" "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB8" R"("})", "1.2.0" },
        { "brackets inside texts", true, 200, R"({"latest": "1.2.0", "n": "[[[[[[[[[[", "m": '\'[[[[[[[[[['})", "1.2.0" },
        { "nested deep enough to exhaust the stack", true, 200, nestedManifest (30000), "" },
    };
}

} // namespace tidewinder::testing
