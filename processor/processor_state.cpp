#include "processor/tidewinder_processor.h"

#include "processor/program_table.h"
#include "processor/saved_state_values.h"
#include "ui_kit/xml/state_reader.h"

#include <cstdlib>

namespace tidewinder
{
namespace
{

const juce::Identifier programAttribute ("tidewinderProgram");
const juce::Identifier programSelectedAttribute ("tidewinderProgramSelected");

// The state type that the processor gives its parameter tree.
constexpr const char* stateType = "Tidewinder";

// The leading decimal number as C's atol reads it (saturating where atol would overflow); 0 when
// there is none.
long leadingInteger (const juce::String& text)
{
    return std::strtol (text.toRawUTF8(), nullptr, 10);
}

} // namespace

void TidewinderProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    std::unique_ptr<juce::XmlElement> xml;
    {
        const juce::ScopedLock lock (stateLock);
        auto state = parameters.copyState(); // under the tree's own lock
        replaceNonFiniteParameterValues (state);
        xml = state.createXml();
    }
    if (xml == nullptr)
        return;

    xml->setAttribute (programAttribute, static_cast<int> (currentProgram.load()));
    xml->setAttribute (programSelectedAttribute, programSelected.load() ? 1 : 0);
    copyXmlToBinary (*xml, destData);
}

void TidewinderProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = velk_ui::readStateXml (data, sizeInBytes, hostStateByteLimit, { "theme" }); // a skin key is free text
    // Ignoring case, as XmlElement::hasTagName compares (without its debug-build warning).
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType))
        return;

    const auto index = leadingInteger (xml->getStringAttribute (programAttribute));
    const bool selected = xml->hasAttribute (programSelectedAttribute.toString())
                          && leadingInteger (xml->getStringAttribute (programSelectedAttribute)) != 0
                          && params::isProgramIndex (index);
    // The program fields live beside the tree, never in it (the reader refuses an attribute given twice).
    xml->removeAttribute (programAttribute);
    xml->removeAttribute (programSelectedAttribute);

    const juce::ScopedLock lock (stateLock);
    parameters.replaceState (juce::ValueTree::fromXml (*xml)); // under the tree's own lock
    currentProgram.exchange (selected ? static_cast<std::int32_t> (index) : 0);
    programSelected.exchange (selected);
}

} // namespace tidewinder
