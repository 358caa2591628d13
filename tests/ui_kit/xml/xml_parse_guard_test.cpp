/*
 * Feeds texts to isSafeToParseXml and compares its verdict with the expected one. The nesting
 * cases also go through juce::parseXML, which ties the limit to the tree the parser really builds;
 * the others test the verdict alone. The nesting constructions and the hazard texts come from
 * fixture tables, whose names become the test suffixes.
 */
#include "ui_kit/xml/xml_parse_guard.h"

#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace velk_ui
{
namespace
{

using namespace test;

class XmlNestingLimit : public ::testing::TestWithParam<Nesting>
{
};

TEST_P (XmlNestingLimit, AcceptsThirtyTwoLevelsAndRefusesThirtyThreeAsTheParserBuildsThem)
{
    // The expectation follows maxXmlNestingDepth, so the two depths straddle the limit only while
    // that constant is 32.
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
    // 1 << 20 gives 1,048,576 opened elements, none of them closed.
    EXPECT_FALSE (isSafeToParseXml (repeated ("<e>", 1 << 20)));
}

TEST (XmlParseGuard, RefusesElementTextWithUnterminatedEntitiesAtTheFirst)
{
    // The parser would search the rest of the text again at each of them.
    EXPECT_FALSE (isSafeToParseXml ("<a>" + repeated ("&", 1 << 20) + "</a>"));
    // The only semicolon comes after the whole run, and the first ampersand stands before a child
    // element.
    EXPECT_FALSE (isSafeToParseXml ("<a>&<b>" + repeated ("&", 1 << 20) + ";</a>"));
}

TEST (XmlParseGuard, CountsSiblingsAndAbandonedTagsAsOneLevel)
{
    // Siblings, and elements whose attributes the parser gives up on, do not nest.
    EXPECT_TRUE (isSafeToParseXml ("<r>" + repeated ("<PARAM id=\"mix\" value=\"35\"/>", 200) + "</r>"));
    // 200 is far above the limit, so counting these as nested would refuse the text.
    EXPECT_TRUE (isSafeToParseXml ("<r>" + repeated ("<e x>", 200) + "</r>"));
    EXPECT_TRUE (isSafeToParseXml ("<r>" + repeated ("<e x=1>", 200) + "</r>"));
}

class XmlHazard : public ::testing::TestWithParam<TextCase>
{
};

TEST_P (XmlHazard, IsRefusedWhileItsHarmlessNeighboursPass)
{
    EXPECT_EQ (isSafeToParseXml (textOfBytes (GetParam().text)), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P (Texts, XmlHazard, ::testing::ValuesIn (hazards),
                          [] (const auto& info) { return std::string (info.param.name); });

} // namespace
} // namespace velk_ui
