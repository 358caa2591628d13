#pragma once

#include <juce_core/juce_core.h>

namespace tidewinder
{

// What the update server sent back, as far as the fetch got.
struct UpdateAnswer
{
    bool transferOk = false; // connected, and neither the request nor the read of the body failed
    int httpStatus = 0;
    juce::MemoryBlock body;  // read only while it held no more than maxUpdateAnswerBytes
};

constexpr size_t maxUpdateAnswerBytes = 65536;

// The JSON parser recurses once per level, so deeper answers are refused before parsing.
constexpr int maxUpdateAnswerNesting = 8;

// Only a 2xx answer carries a manifest; redirects are not followed.
bool isManifestStatus (int httpStatus);

// The version that an answer publishes as "latest", or an empty text when the answer is no
// usable manifest: a failed transfer, another status, a body over the cap, not in UTF-8, nested
// too deeply or with a number too long for the JSON parser, no JSON object, or a "latest" that is
// not a version.
juce::String publishedVersionOf (const UpdateAnswer& answer);

} // namespace tidewinder
