#include "ui_kit/xml/xml_parse_guard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace velk_ui
{
namespace
{

// Element depth of a parsed document, counted without recursion.
int elementDepth (const juce::XmlElement& root)
{
    std::vector<std::pair<const juce::XmlElement*, int>> pending { { &root, 1 } };
    int deepest = 0;
    while (! pending.empty())
    {
        const auto [element, depth] = pending.back();
        pending.pop_back();
        if (element->isTextElement())
            continue;
        deepest = std::max (deepest, depth);
        for (const auto* child : element->getChildIterator())
            pending.emplace_back (child, depth + 1);
    }
    return deepest;
}

juce::String repeated (const juce::String& text, int times)
{
    return juce::String::repeatedString (text, juce::jmax (0, times));
}

// A document of exactly `depth` levels, each level opened by `open` and closed by "</e>".
juce::String nestedDocument (const juce::String& open, int depth)
{
    return repeated (open, depth - 1) + "<e/>" + repeated ("</e>", depth - 1);
}

struct Nesting
{
    const char* name;
    juce::String (*document) (int depth);
};

const Nesting nestings[] = {
    { "plain", [] (int depth) { return nestedDocument ("<e>", depth); } },
    { "closingMarkupInQuotes", [] (int depth) { return nestedDocument ("<e a=\"/>\" b='</e>'>", depth); } },
    { "closeTagsInComments", [] (int depth) { return nestedDocument ("<e><!-- </e></e> -->", depth); } },
    { "closeTagsInCdata", [] (int depth) { return nestedDocument ("<e><![CDATA[</e></e>]]>", depth); } },
    { "commentsInsideTags", [] (int depth) { return nestedDocument ("<e <!-- /> --> >", depth); } },
    { "spaceAfterOpeningBracket", [] (int depth) { return nestedDocument ("<  e  >", depth); } },
    { "instructionsBeforeChildren", [] (int depth) { return nestedDocument ("<e><?p /> ?>", depth); } },
    { "textBeforeChildren", [] (int depth) { return nestedDocument ("<e>x /> y", depth); } },
    // The parser reads an unknown entity's name back as markup.
    { "elementsInsideEntity", [] (int depth) { return "<r>&" + nestedDocument ("<e>", depth - 1) + ";</r>"; } },
};

class XmlNestingLimit : public ::testing::TestWithParam<Nesting>
{
};

TEST_P (XmlNestingLimit, AcceptsThirtyTwoLevelsAndRefusesThirtyThreeAsTheParserBuildsThem)
{
    for (const int depth : { 32, 33 })
    {
        const auto text = GetParam().document (depth);
        const auto parsed = juce::parseXML (text);
        ASSERT_NE (parsed, nullptr) << depth;
        EXPECT_EQ (elementDepth (*parsed), depth);
        EXPECT_EQ (isSafeToParseXml (text), depth <= maxXmlNestingDepth) << depth;
    }
}

INSTANTIATE_TEST_SUITE_P (Constructions, XmlNestingLimit, ::testing::ValuesIn (nestings),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (XmlParseGuard, RefusesMillionsOfLevelsWithoutRecursing)
{
    EXPECT_FALSE (isSafeToParseXml (repeated ("<e>", 1 << 20)));
}

TEST (XmlParseGuard, RefusesElementTextWithUnterminatedEntitiesAtTheFirst)
{
    // The parser would search the rest of the text again at each of them.
    EXPECT_FALSE (isSafeToParseXml ("<a>" + repeated ("&", 1 << 20) + "</a>"));
    EXPECT_FALSE (isSafeToParseXml ("<a>&<b>" + repeated ("&", 1 << 20) + ";</a>"));
}

TEST (XmlParseGuard, CountsSiblingsAndAbandonedTagsAsOneLevel)
{
    // Siblings, and elements whose attributes the parser gives up on, do not nest.
    EXPECT_TRUE (isSafeToParseXml ("<r>" + repeated ("<PARAM id=\"mix\" value=\"35\"/>", 200) + "</r>"));
    EXPECT_TRUE (isSafeToParseXml ("<r>" + repeated ("<e x>", 200) + "</r>"));
    EXPECT_TRUE (isSafeToParseXml ("<r>" + repeated ("<e x=1>", 200) + "</r>"));
}

juce::String fromBytes (const char* bytes)
{
    return juce::String (juce::CharPointer_UTF8 (bytes), juce::CharPointer_UTF8 (bytes + std::strlen (bytes)));
}

struct TextCase
{
    const char* name;
    const char* text;
    bool safe;
};

// Texts on which the parser reads past the end, loops for ever or steps blindly, next to the
// harmless texts closest to them.
const TextCase hazards[] = {
    { "hexReferenceAtEndOfText", "<a>&#x", false },
    { "hexDigitsAtEndOfText", "<a>&#x4F", false },
    { "hexReferenceAtEndOfAttribute", "<a b=\"&#x41", false },
    { "hexReferenceAtEndOfEntity", "<a>&<b>&#x;</a>", false },
    { "terminatedHexReference", "<a>&#x41;</a>", true },
    { "hexReferenceEndedByOtherCharacter", "<a>&#x4g</a>", true },
    { "decimalReferenceAtEndOfText", "<a>&#65", true },
    { "unterminatedEntityInText", "<a>x &amp y</a>", false },
    { "unterminatedEntityInAttribute", "<a b=\"&=''/>", true },
    { "instructionBeforeText", "<a><?p?>x</a>", false },
    { "instructionBetweenTexts", "<a>x<?p?> y</a>", false },
    { "instructionBeforeElement", "<a><?p?><b/></a>", true },
    { "instructionBeforeDocument", "<?xml version=\"1.0\"?><?p?><a>x</a>", true },
    { "loneContinuationByte", "<a>\x80</a>", false },
    { "truncatedSequenceAtEnd", "<a/>\xC3", false },
    { "invalidLeadByte", "<a b=\"\xFF\"/>", false },
    { "validMultiByteText", "<a b=\"\xC3\xA9\">\xE2\x82\xAC</a>", true },
    { "documentType", "<!DOCTYPE a><a/>", false },
};

class XmlHazard : public ::testing::TestWithParam<TextCase>
{
};

TEST_P (XmlHazard, IsRefusedWhileItsHarmlessNeighboursPass)
{
    EXPECT_EQ (isSafeToParseXml (fromBytes (GetParam().text)), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P (Texts, XmlHazard, ::testing::ValuesIn (hazards),
                          [] (const auto& info) { return std::string (info.param.name); });

} // namespace
} // namespace velk_ui
