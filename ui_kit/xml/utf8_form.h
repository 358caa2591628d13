#pragma once

#include <juce_core/juce_core.h>

namespace velk_ui
{

// True when the zero-terminated text is UTF-8 as RFC 3629 defines it: every character in its
// shortest form, no surrogate halves, nothing beyond U+10FFFF. The framework's own check lets longer
// forms through, and its readers take a malformed sequence apart in more than one way: stepping
// over it by its lead byte alone, or reading the lead byte as a character of its own. Its XML
// writer also miscounts a longer form, so a tag "<\xC1\x85/>" is written back as "<\xC1/>".
bool isWellFormedUtf8 (const char* text);

} // namespace velk_ui
