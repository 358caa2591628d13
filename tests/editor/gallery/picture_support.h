#pragma once

#include "processor/engine_params_reader.h"
#include "processor/tidewinder_processor.h"
#include "tests/editor/snapshot_fixtures.h"

#include <initializer_list>
#include <utility>

namespace tidewinder::gallery
{

// Every parameter at its default, then the given ones at their raw values: the program a picture shows.
inline void useProgram (TidewinderProcessor& processor, std::initializer_list<std::pair<const char*, float>> values = {})
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    for (const auto& [id, raw] : values)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (raw));
    }
}

// What the engine shows shortly after a pluck of the processor's current program.
inline DisplaySnapshot ringingSnapshotOf (TidewinderProcessor& processor)
{
    return testing::ringingSnapshot (params::readEngineParams (processor.parameters), 0.08);
}

} // namespace tidewinder::gallery
