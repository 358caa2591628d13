// Any text against the XML guard, and the guard against the framework's parser. Whatever the guard
// accepts, the parser reads without a crash, an endless loop (the run's time limit per input) or a
// read past the end (the address sanitizer), and builds no deeper than the guard allows. A plain
// document of the kind the product writes, built from the same bytes, is always accepted.
#include "tests/ui_kit/xml/xml_fixtures.h"
#include "ui_kit/preset_store.h"
#include "ui_kit/xml/state_reader.h"
#include "ui_kit/xml/xml_parse_guard.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace
{

// As the preset store reads a preset file.
constexpr int byteLimit = velk_ui::PresetStore::byteLimit;

// Tags and attribute names as the product writes them, and a few of the other characters a name
// may hold.
const char* const names[] = { "Tidewinder", "PARAM", "id", "value", "theme", "editorZoom", "VelkUserPreset",
                              "State", "name", "product", "formatVersion", "e", "x_1", "a.b", "n-2", "p:q" };

juce::String someName (FuzzedDataProvider& input)
{
    return names[input.ConsumeIntegralInRange<size_t> (0, std::size (names) - 1)];
}

// Any characters but the zero, mostly ASCII (where the markup is), and no lone surrogate halves,
// which a text cannot hold.
juce::String someText (FuzzedDataProvider& input)
{
    std::vector<juce::juce_wchar> text;
    for (auto length = input.ConsumeIntegralInRange (0, 24); length > 0; --length)
    {
        auto c = static_cast<juce::juce_wchar> (input.ConsumeIntegralInRange<int> (1, 0xFF));
        if (c >= 0x80)
            c = input.ConsumeIntegralInRange<juce::juce_wchar> (0x80, 0x10FFFF);
        text.push_back (c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
    text.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (text.data()));
}

// Elements, attributes and (where withTexts) texts in any order, about as many as in a state, no
// deeper than the guard allows.
std::unique_ptr<juce::XmlElement> someDocument (FuzzedDataProvider& input, bool withTexts)
{
    auto root = std::make_unique<juce::XmlElement> (someName (input));
    std::vector<std::pair<juce::XmlElement*, int>> elements { { root.get(), 1 } };

    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step)
    {
        const auto [element, depth] = elements[input.ConsumeIntegralInRange<size_t> (0, elements.size() - 1)];
        switch (input.ConsumeIntegralInRange (0, 2))
        {
            case 0: element->setAttribute (someName (input), someText (input)); break;
            case 1:
                if (withTexts)
                    element->addTextElement (someText (input));
                break;
            default:
                if (depth < velk_ui::maxXmlNestingDepth)
                    elements.emplace_back (element->createNewChildElement (someName (input)), depth + 1);
                break;
        }
    }
    return root;
}

void checkGuardAgainstParser (const juce::String& text)
{
    if (! velk_ui::isSafeToParseXml (text))
        return;
    const auto xml = juce::parseXML (text);
    if (xml != nullptr && velk_ui::test::elementDepth (*xml) > velk_ui::maxXmlNestingDepth)
        std::abort();
}

// As a state is written, from a tree without texts on one line, or a preset file, with texts in the
// framework's default format. (The framework's writer cannot write an element with children after
// a text on one line: it writes a null pointer's text.)
void checkWrittenDocumentIsAccepted (FuzzedDataProvider& input)
{
    const bool state = input.ConsumeBool();
    const auto format = state ? juce::XmlElement::TextFormat().singleLine() : juce::XmlElement::TextFormat();
    const auto text = someDocument (input, ! state)->toString (format);
    if (text.getNumBytesAsUTF8() <= static_cast<size_t> (byteLimit) && velk_ui::parseXmlSafely (text, byteLimit) == nullptr)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // The bytes as they are, invalid UTF-8 and all, as the state reader makes its text.
    checkGuardAgainstParser (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size)));

    FuzzedDataProvider input (data, size);
    checkWrittenDocumentIsAccepted (input);
    return 0;
}
