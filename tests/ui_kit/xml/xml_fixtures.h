#pragma once

// The readers' test fixtures: state texts and blobs, and XML texts at the edges of what the parser
// reads safely. The readers' tests check them; the reader fuzz targets start from them.
#include <juce_data_structures/juce_data_structures.h>

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace velk_ui::test
{

// A text of exactly these bytes, valid UTF-8 or not.
inline juce::String textOfBytes (const char* bytes)
{
    return juce::String (juce::CharPointer_UTF8 (bytes), juce::CharPointer_UTF8 (bytes + std::strlen (bytes)));
}

inline juce::String repeated (const juce::String& text, int times)
{
    return juce::String::repeatedString (text, juce::jmax (0, times));
}

inline juce::String stateText (const juce::String& rootAttributes = {}, const juce::String& mixValue = "35")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tidewinder" + rootAttributes
           + "><PARAM id=\"mix\" value=\"" + mixValue + "\"/><PARAM id=\"decay\" value=\"4.4\"/></Tidewinder>";
}

// The binary layout of juce::AudioProcessor::copyXmlToBinary, with the declared length optionally forged.
inline juce::MemoryBlock blobOf (const juce::String& text, std::optional<juce::uint32> declaredLength = {})
{
    const auto textBytes = std::strlen (text.toRawUTF8());
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (declaredLength.value_or (static_cast<juce::uint32> (textBytes))));
    out.write (text.toRawUTF8(), textBytes);
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The bytes of a blob's text, without its header and final zero; empty for a blob too short to
// hold any.
inline juce::MemoryBlock textOfBlob (const juce::MemoryBlock& blob)
{
    constexpr size_t headerBytes = 8;
    return blob.getSize() > headerBytes + 1 ? juce::MemoryBlock (static_cast<const char*> (blob.getData()) + headerBytes,
                                                                 blob.getSize() - headerBytes - 1)
                                            : juce::MemoryBlock();
}

struct BlobCase
{
    const char* name;
    juce::MemoryBlock blob;
    bool accepted; // by readStateXml with "theme" unchecked
};

inline std::vector<BlobCase> blobCases()
{
    const auto state = stateText();
    const auto realBlob = blobOf (state);
    auto wrongMagic = realBlob;
    static_cast<char*> (wrongMagic.getData())[3] = 'X';
    const auto firstBytes = [&realBlob] (size_t count) { return juce::MemoryBlock (realBlob.getData(), count); };
    return {
        { "realState", realBlob, true },
        { "headerOnly", firstBytes (8), false },
        { "headerAndOneByte", firstBytes (9), false },
        { "wrongMagic", wrongMagic, false },
        { "zeroDeclaredLength", blobOf (state, 0u), false },
        { "declaredLengthBeyondData", blobOf (state, 1u << 20), true },
        { "declaredLengthNegativeAsInt", blobOf (state, 0x80000000u), false },
        { "declaredLengthCutsText", blobOf (state, 60u), false },
        { "notXml", blobOf ("spring"), false },
        { "documentTypeFirst", blobOf ("<!DOCTYPE Tidewinder>" + state), false },
        { "entityDeclarationInComment", blobOf (state + "<!-- <!ENTITY x \"y\"> -->"), false },
        { "nestedTooDeep", blobOf (repeated ("<Tidewinder>", 1000)), false },
        { "invalidUtf8", blobOf (textOfBytes ("<Tidewinder theme=\"\xFF\"/>")), false },
        { "unterminatedHexReference", blobOf ("<Tidewinder>&#x"), false },
        { "instructionBeforeText", blobOf ("<Tidewinder><?p?>x</Tidewinder>"), false },
        { "paramNan", blobOf (stateText ({}, "nan")), false },
        { "paramInf", blobOf (stateText ({}, "inf")), false },
        { "paramMinusInfUpperCase", blobOf (stateText ({}, "-INF")), false },
        { "paramOverflowingExponent", blobOf (stateText ({}, "1e999")), false },
        { "paramPaddedNumber", blobOf (stateText ({}, " 36.5 ")), true },
        { "paramWord", blobOf (stateText ({}, "loud")), true },
        { "rootPropertyInfinite", blobOf (stateText (" editorZoom=\"inf\"")), false },
        { "themeInfinity", blobOf (stateText (" theme=\"infinity\"")), true },
        { "themeInOtherCaseInfinity", blobOf (stateText (" Theme=\"infinity\"")), false },
        // The tree reads the first of two, and the next save writes the second.
        { "repeatedAttributeHidingNan", blobOf (stateText ({}, "35\" value=\"nan")), false },
        { "repeatedAttributeOfNumbers", blobOf (stateText ({}, "35\" value=\"36")), false },
        { "repeatedRootAttribute", blobOf (stateText (" editorZoom=\"1\" editorZoom=\"1\"")), false },
    };
}

// Element depth of a parsed document, counted without recursion.
inline int elementDepth (const juce::XmlElement& root)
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

// A document of exactly `depth` levels, each level opened by `open` and closed by "</e>".
inline juce::String nestedDocument (const juce::String& open, int depth)
{
    return repeated (open, depth - 1) + "<e/>" + repeated ("</e>", depth - 1);
}

// Ways of nesting elements that the parser builds as nested, however the markup hides it.
struct Nesting
{
    const char* name;
    juce::String (*document) (int depth);
};

inline const Nesting nestings[] = {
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

struct TextCase
{
    const char* name;
    const char* text;
    bool safe; // for isSafeToParseXml
};

// Texts on which the parser reads past the end, loops for ever or steps blindly, next to the
// harmless texts closest to them.
inline const TextCase hazards[] = {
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
    // Forms that UTF-8 does not allow, which the framework reads and then writes back wrongly.
    { "overlongTagName", "<\xC1\x85/>", false },
    { "overlongLessThan", "<a>\xE0\x80\xBC</a>", false },
    { "surrogateHalf", "<a>\xED\xA0\x80</a>", false },
    { "beyondTheLastCharacter", "<a>\xF4\x90\x80\x80</a>", false },
    { "lastCharacter", "<a>\xF4\x8F\xBF\xBF</a>", true },
    { "lastCharacterBeforeSurrogates", "<a>\xED\x9F\xBF</a>", true },
    { "documentType", "<!DOCTYPE a><a/>", false },
};

} // namespace velk_ui::test
