#pragma once

#include <juce_core/juce_core.h>

namespace tidewinder
{

// Deepest element nesting accepted in a state or preset document (a real state is two deep).
constexpr int maxXmlNestingDepth = 32;

// True when juce::parseXML can read the text without harm. Its parser recurses once per level of
// nesting, so a deep document overflows the stack; it steps past the end of the text after an
// unterminated hexadecimal character reference; it loops for ever on a processing instruction
// followed by text inside an element; and it steps over invalid UTF-8 blindly. This refuses all
// four: it checks the encoding, then walks the text step by step the way the parser does, without
// building anything. Document-type blocks are refused too (their entities can expand to anything).
bool isSafeToParseXml (const juce::String& text);

} // namespace tidewinder
