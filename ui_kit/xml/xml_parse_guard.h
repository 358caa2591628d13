#pragma once

#include <juce_core/juce_core.h>

namespace velk_ui
{

// Deepest element nesting accepted in a state or preset document (a real state is two deep).
constexpr int maxXmlNestingDepth = 32;

// True when juce::parseXML can read the text without harm. Its parser
// - recurses once per level of nesting, so a deep document overflows the stack;
// - steps past the end of the text after an unterminated hexadecimal character reference;
// - loops for ever on a processing instruction followed by text inside an element;
// - searches the rest of an element's text again at every '&' after an unterminated entity
//   reference, which takes minutes on a large state (and fails in the end);
// - steps over invalid UTF-8 blindly, and reads a character written longer than it need be as the
//   character (which the framework's writer then miswrites).
// This checks the encoding, then walks the text step by step the way the parser does, without
// building anything, and refuses all of these. Document-type blocks are refused too (their
// entities can expand to anything).
bool isSafeToParseXml (const juce::String& text);

} // namespace velk_ui
