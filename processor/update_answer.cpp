#include "processor/update_answer.h"

#include "processor/version_order.h"

namespace tidewinder
{
namespace
{

// Deepest nesting of objects and arrays, with strings skipped as the JSON parser reads them
// (double or single quotes, a backslash escapes the next character). Unmatched closers never
// lower the count below zero, so the result is never less than what the parser would descend.
int nestingDepthOf (const char* text)
{
    int depth = 0, deepest = 0;
    char quote = 0;

    for (auto* c = text; *c != 0; ++c)
    {
        if (quote != 0)
        {
            if (*c == '\\' && c[1] != 0)
                ++c;
            else if (*c == quote)
                quote = 0;
        }
        else if (*c == '"' || *c == '\'')
            quote = *c;
        else if (*c == '{' || *c == '[')
            deepest = std::max (deepest, ++depth);
        else if (*c == '}' || *c == ']')
            depth = std::max (0, depth - 1);
    }

    return deepest;
}

juce::String utf8TextOf (const juce::MemoryBlock& body)
{
    const auto* data = static_cast<const char*> (body.getData());
    return { juce::CharPointer_UTF8 (data), juce::CharPointer_UTF8 (data + body.getSize()) };
}

} // namespace

bool isManifestStatus (int httpStatus)
{
    return httpStatus >= 200 && httpStatus <= 299;
}

juce::String publishedVersionOf (const UpdateAnswer& answer)
{
    if (! answer.transferOk || ! isManifestStatus (answer.httpStatus) || answer.body.getSize() > maxUpdateAnswerBytes)
        return {};

    const auto text = utf8TextOf (answer.body);

    if (nestingDepthOf (text.toRawUTF8()) > maxUpdateAnswerNesting)
        return {};

    const auto manifest = juce::JSON::parse (text);

    if (! manifest.isObject())
        return {};

    const auto latest = manifest.getProperty ("latest", {}).toString();
    return isVersion (latest.toStdString()) ? latest : juce::String();
}

} // namespace tidewinder
