#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace velk_ui
{

// The guarded readers of untrusted state. Each refuses (returns null) rather than report: oversized
// or short input, document-type and entity declarations, documents the XML parser cannot read
// safely (see isSafeToParseXml), XML that does not parse and, for state blobs, any number in the
// tree that is not finite. Free functions without state, callable from any thread.

// A state blob in the binary XML layout of juce::AudioProcessor::copyXmlToBinary, at most
// byteLimit bytes. Properties named in uncheckedProperties (exact case) skip the number check.
std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes, int byteLimit,
                                                const juce::StringArray& uncheckedProperties);

// XML text of at most byteLimit bytes of UTF-8.
std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text, int byteLimit);

// True when every checked property in the tree is finite where it is a number: numeric values,
// and texts whose leading number (after trimming) is not infinite or NaN and has an exponent of
// at most nine significant digits (longer ones overflow the framework's reader). Trees nested
// deeper than maxXmlNestingDepth are refused, and so are nodes with two properties of one name
// (which only XML with a repeated attribute gives).
bool isStateTreeSafe (const juce::ValueTree& tree, const juce::StringArray& uncheckedProperties);

// True when the text contains "<!DOCTYPE" or "<!ENTITY" (exact case).
bool hasForbiddenDeclarations (const juce::String& text);

} // namespace velk_ui
