// Any blob a host may hand over as saved state, through the guarded reader as the processor reads
// it. What the reader accepts, saved again as the processor saves its tree, is accepted again: a
// restored state never turns into one that the next session refuses.
#include "tests/ui_kit/xml/xml_fixtures.h"
#include "ui_kit/xml/state_reader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace
{

// As the processor reads a host's state.
constexpr int hostStateByteLimit = 1048576;
const juce::StringArray uncheckedProperties { "theme" };

std::unique_ptr<juce::XmlElement> readState (const void* data, std::size_t size)
{
    return velk_ui::readStateXml (data, static_cast<int> (std::min<std::size_t> (size, INT_MAX)), hostStateByteLimit,
                                  uncheckedProperties);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto xml = readState (data, size);
    if (xml == nullptr)
        return 0;

    const auto saved = juce::ValueTree::fromXml (*xml).createXml();
    if (saved == nullptr)
        std::abort();
    const auto blob = velk_ui::test::blobOf (saved->toString (juce::XmlElement::TextFormat().singleLine()));
    if (readState (blob.getData(), blob.getSize()) == nullptr)
        std::abort();
    return 0;
}
