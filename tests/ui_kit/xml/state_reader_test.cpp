/*
 * Tests the checks that stand between stored state and its use: readStateXml takes a binary blob,
 * isStateTreeSafe a value tree already built, and hasForbiddenDeclarations and parseXmlSafely
 * plain text. Refusal shows as a null document or a false result. Limits are mostly pinned from
 * both sides, with an accepted input next to the nearest refused one. Blobs and texts come from
 * the shared fixtures, whose table also records which blobs must be accepted.
 */
#include "ui_kit/xml/state_reader.h"
#include "ui_kit/xml/xml_parse_guard.h"

#include "xml_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velk_ui
{
namespace
{

using namespace test;

// Properties exempt from the number check. A theme key is free text, so "infinity" is allowed
// there although it would be refused as a parameter value.
const juce::StringArray themeUnchecked { "theme" };

// Well above any blob of these tests.
constexpr int byteLimit = 1048576;

TEST (ReadStateXml, AcceptsOnlyBlobsThatAreSafeWholeStates)
{
    for (const auto& c : blobCases())
        EXPECT_EQ (readStateXml (c.blob.getData(), static_cast<int> (c.blob.getSize()), byteLimit, themeUnchecked) != nullptr,
                   c.accepted)
            << c.name;
}

TEST (ReadStateXml, RefusesNullShortAndOversizedData)
{
    const auto blob = blobOf (stateText());
    const auto size = static_cast<int> (blob.getSize());
    EXPECT_EQ (readStateXml (nullptr, size, byteLimit, {}), nullptr);
    // The header alone takes 8 bytes, so none of these sizes leaves room for any text.
    for (int shortSize = 0; shortSize <= 8; ++shortSize)
        EXPECT_EQ (readStateXml (blob.getData(), shortSize, byteLimit, {}), nullptr) << shortSize;
    // The limit counts the whole blob, header and final zero included, and is inclusive: a blob of
    // exactly that size passes, and one byte less refuses it.
    EXPECT_NE (readStateXml (blob.getData(), size, size, {}), nullptr);
    EXPECT_EQ (readStateXml (blob.getData(), size, size - 1, {}), nullptr);
}

TEST (ReadStateXml, ReadsNoFurtherThanTheDeclaredText)
{
    // The last byte starts a two-byte sequence whose second byte lies beyond the text.
    juce::MemoryBlock blob = blobOf (stateText() + "\xC3");
    blob.setSize (blob.getSize() - 1); // drop the terminating zero
    // The declared length still covers the 0xC3, now the last byte of the buffer. Decoding it as a
    // pair would read past the end, so the blob has to be refused.
    EXPECT_EQ (readStateXml (blob.getData(), static_cast<int> (blob.getSize()), byteLimit, {}), nullptr);
}

TEST (ReadStateXml, ReturnsTheWholeDocument)
{
    const auto blob = blobOf (stateText (" theme=\"midnight\""));
    const auto xml = readStateXml (blob.getData(), static_cast<int> (blob.getSize()), byteLimit, themeUnchecked);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Tidewinder");
    EXPECT_EQ (xml->getStringAttribute ("theme"), "midnight");
    EXPECT_EQ (xml->getNumChildElements(), 2);
}

struct ValueCase
{
    const char* name;
    juce::var value;
    bool safe;
};

// Text is judged by the number it would read as, since values loaded from XML arrive as text;
// words, blanks and binary data are not numbers and pass.
TEST (IsStateTreeSafe, RefusesEveryNonFiniteNumberAndNothingElse)
{
    const auto infinity = std::numeric_limits<double>::infinity();
    juce::MemoryBlock binary ("\xFF\xFF", 2);
    // 1e308 still fits in a double and 1e999 overflows to infinity. Exponents pass with nine
    // significant digits, not counting leading zeros, but 1e-2147483649 is refused for its length
    // although its value is merely tiny.
    const ValueCase cases[] = {
        { "int", 3, true },
        { "int64", static_cast<juce::int64> (1) << 40, true },
        { "double", 0.25, true },
        { "doubleInfinity", infinity, false },
        { "doubleNan", std::nan (""), false },
        { "numberText", "0.4", true },
        { "paddedNumberText", "  -12.5 ", true },
        { "emptyText", "", true },
        { "blankText", "   ", true },
        { "wordText", "Tidewinder", true },
        { "nanText", "nan", false },
        { "paddedInfText", "  INF ", false },
        { "minusInfinityText", "-Infinity", false },
        { "overflowText", "1e999", false },
        { "largeFiniteText", "1e308", true },
        { "exponentOfNineDigits", "1e-999999999", true },
        { "exponentOfNineDigitsAfterZeros", "2.5E-000999999999", true },
        { "exponentTooLongToRead", "1e-2147483649", false },
        { "exponentTooLongAfterFraction", "-0.5e1000000000", false },
        { "bool", true, true },
        { "binary", binary, true },
    };
    for (const auto& c : cases)
    {
        juce::ValueTree tree ("Tidewinder");
        tree.setProperty ("value", c.value, nullptr);
        EXPECT_EQ (isStateTreeSafe (tree, {}), c.safe) << c.name;
    }
}

TEST (IsStateTreeSafe, ChecksEveryDescendantButSkipsUncheckedNamesOfExactCase)
{
    juce::ValueTree root ("Tidewinder");
    juce::ValueTree child ("PARAM");
    juce::ValueTree grandchild ("Deep");
    child.appendChild (grandchild, nullptr);
    root.appendChild (child, nullptr);
    // ValueTree handles share their node, so a property set after the grandchild was attached is
    // visible from the root, two levels up.
    grandchild.setProperty ("theme", "inf", nullptr);

    EXPECT_TRUE (isStateTreeSafe (root, themeUnchecked));
    EXPECT_FALSE (isStateTreeSafe (root, {}));
    // The exemption is case-sensitive: "Theme" does not cover a property called "theme".
    EXPECT_FALSE (isStateTreeSafe (root, { "Theme" }));
}

TEST (IsStateTreeSafe, RefusesTreesDeeperThanTheNestingLimit)
{
    for (const int depth : { maxXmlNestingDepth, maxXmlNestingDepth + 1 })
    {
        juce::ValueTree root ("e");
        auto leaf = root;
        // The root is level 1 and the loop adds depth - 1 descendants, so the tree has exactly
        // depth levels; the limit itself passes and one more is refused.
        for (int level = 1; level < depth; ++level)
        {
            juce::ValueTree child ("e");
            leaf.appendChild (child, nullptr);
            leaf = child;
        }
        EXPECT_EQ (isStateTreeSafe (root, {}), depth <= maxXmlNestingDepth) << depth;
    }
}

TEST (HasForbiddenDeclarations, MatchesBothDeclarationsInExactCaseOnly)
{
    // The search covers the whole text, so a declaration after the root element counts too.
    EXPECT_TRUE (hasForbiddenDeclarations ("<a/><!DOCTYPE a>"));
    EXPECT_TRUE (hasForbiddenDeclarations ("<a><!ENTITY x 'y'></a>"));
    EXPECT_FALSE (hasForbiddenDeclarations ("<!doctype a><a/>"));
    EXPECT_FALSE (hasForbiddenDeclarations ("<!ELEMENT a ANY><a/>"));
}

TEST (ParseXmlSafely, HoldsTheByteLimitInUtf8Bytes)
{
    const auto text = juce::String (juce::CharPointer_UTF8 ("<a b=\"\xE2\x82\xAC\"/>")); // 12 bytes, 10 characters
    EXPECT_NE (parseXmlSafely (text, 12), nullptr);
    // The euro sign takes three bytes, so a limit checked in characters would wrongly let these 10
    // characters through at 11.
    EXPECT_EQ (parseXmlSafely (text, 11), nullptr);
    EXPECT_EQ (parseXmlSafely ({}, 100), nullptr);
}

TEST (ParseXmlSafely, RefusesDeclarationsAndUnsafeDocuments)
{
    EXPECT_NE (parseXmlSafely (stateText(), 65536), nullptr);
    EXPECT_EQ (parseXmlSafely ("<!DOCTYPE a><a/>", 65536), nullptr);
    // Forty elements are opened and none is closed.
    EXPECT_EQ (parseXmlSafely (juce::String::repeatedString ("<a>", 40), 65536), nullptr);
    EXPECT_EQ (parseXmlSafely ("<a><?p?>x</a>", 65536), nullptr);
}

} // namespace
} // namespace velk_ui
