#include "ui_kit/xml/state_reader.h"

#include "ui_kit/xml/xml_parse_guard.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace velk_ui
{
namespace
{

// The layout of juce::AudioProcessor::copyXmlToBinary: the bytes "VC2!", the text's length, the text.
constexpr juce::uint32 binaryXmlMagic = 0x21324356;
constexpr int binaryXmlHeaderBytes = 8;

// The framework's number reader sums up the exponent of a text in an int without checking for
// overflow, so an exponent with more than nine significant digits cannot be read safely.
constexpr int maxExponentDigits = 9;

bool hasReadableExponent (const juce::String& number)
{
    auto text = number.getCharPointer();
    if (*text == '-' || *text == '+')
        ++text;
    for (bool pointFound = false;; ++text)
    {
        if (text.isDigit())
            continue;
        if (*text == '.' && ! pointFound)
        {
            pointFound = true;
            continue;
        }
        break;
    }
    if (*text != 'e' && *text != 'E')
        return true;
    ++text;
    if (*text == '-' || *text == '+')
        ++text;
    while (*text == '0')
        ++text;
    for (int digits = 0; text.isDigit(); ++text)
        if (++digits > maxExponentDigits)
            return false;
    return true;
}

bool isFiniteWhereNumeric (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isDouble())
        return std::isfinite (static_cast<double> (value));
    if (value.isString())
    {
        const auto trimmed = value.toString().trim();
        return trimmed.isEmpty() || (hasReadableExponent (trimmed) && std::isfinite (trimmed.getDoubleValue()));
    }
    return true;
}

// Two properties of one name come only from XML that repeats an attribute. The framework's tree
// then reads the first and writes the last, so a check of what it reads would pass a value that
// the next save writes unchecked.
bool hasRepeatedPropertyName (const juce::ValueTree& node)
{
    std::vector<const void*> names; // an identifier's text is pooled: one address per name
    for (int i = 0; i < node.getNumProperties(); ++i)
        names.push_back (node.getPropertyName (i).getCharPointer().getAddress());
    std::sort (names.begin(), names.end());
    return std::adjacent_find (names.begin(), names.end()) != names.end();
}

bool isSubtreeSafe (const juce::ValueTree& node, const juce::StringArray& uncheckedProperties, int depth)
{
    if (depth > maxXmlNestingDepth || hasRepeatedPropertyName (node))
        return false;
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        if (! uncheckedProperties.contains (name.toString()) && ! isFiniteWhereNumeric (node.getProperty (name)))
            return false;
    }
    for (const auto& child : node)
        if (! isSubtreeSafe (child, uncheckedProperties, depth + 1))
            return false;
    return true;
}

std::unique_ptr<juce::XmlElement> parseGuarded (const juce::String& text)
{
    if (hasForbiddenDeclarations (text) || ! isSafeToParseXml (text))
        return {};
    return juce::parseXML (text);
}

} // namespace

std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes, int byteLimit,
                                                const juce::StringArray& uncheckedProperties)
{
    if (data == nullptr || sizeInBytes < binaryXmlHeaderBytes || sizeInBytes > byteLimit)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != binaryXmlMagic)
        return {};

    // Read as the framework reads it: a length that is not positive as an int holds no text.
    const auto declaredLength = juce::ByteOrder::littleEndianInt (bytes + 4);
    if (declaredLength == 0 || declaredLength > static_cast<juce::uint32> (INT_MAX))
        return {};
    const auto textLength = juce::jmin (static_cast<int> (declaredLength), sizeInBytes - binaryXmlHeaderBytes);
    if (textLength <= 0)
        return {};

    // A copy of exactly the declared text, so that nothing reads beyond it.
    const auto* textStart = bytes + binaryXmlHeaderBytes;
    auto xml = parseGuarded (juce::String (juce::CharPointer_UTF8 (textStart),
                                           juce::CharPointer_UTF8 (textStart + textLength)));
    if (xml == nullptr)
        return {};

    const auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.isValid() || ! isStateTreeSafe (tree, uncheckedProperties))
        return {};
    return xml;
}

std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text, int byteLimit)
{
    if (text.isEmpty() || text.getNumBytesAsUTF8() > static_cast<size_t> (juce::jmax (0, byteLimit)))
        return {};
    return parseGuarded (text);
}

bool isStateTreeSafe (const juce::ValueTree& tree, const juce::StringArray& uncheckedProperties)
{
    return isSubtreeSafe (tree, uncheckedProperties, 1);
}

bool hasForbiddenDeclarations (const juce::String& text)
{
    // Searched byte by byte: the text may not be valid UTF-8 yet.
    const auto* bytes = text.toRawUTF8();
    return std::strstr (bytes, "<!DOCTYPE") != nullptr || std::strstr (bytes, "<!ENTITY") != nullptr;
}

} // namespace velk_ui
