// Any body of a 2xx answer to the update check, evaluated against the running version. The check
// ends failed, up to date or with an update available; what it publishes is a version; and a
// manifest it accepts nests no deeper than the check lets the JSON parser go.
#include "processor/update_checker.h"
#include "processor/version_order.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{

// Deepest nesting of arrays and objects in a parsed value, counted without recursion.
int nestingOf (const juce::var& value)
{
    std::vector<std::pair<const juce::var*, int>> pending { { &value, 0 } };
    int deepest = 0;
    while (! pending.empty())
    {
        const auto [v, depth] = pending.back();
        pending.pop_back();
        if (const auto* array = v->getArray())
        {
            deepest = std::max (deepest, depth + 1);
            for (const auto& element : *array)
                pending.emplace_back (&element, depth + 1);
        }
        else if (auto* object = v->getDynamicObject())
        {
            deepest = std::max (deepest, depth + 1);
            for (const auto& property : object->getProperties())
                pending.emplace_back (&property.value, depth + 1);
        }
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    using tidewinder::UpdateChecker;

    tidewinder::UpdateAnswer answer;
    answer.transferOk = true;
    answer.httpStatus = 200;
    answer.body = juce::MemoryBlock (data, size);

    const auto result = UpdateChecker::evaluate (answer, "1.0.0");
    switch (result.status)
    {
        case UpdateChecker::failed:
            if (result.latestVersion.isNotEmpty())
                std::abort();
            return 0;
        case UpdateChecker::upToDate:
        case UpdateChecker::updateAvailable:
            break;
        default:
            std::abort();
    }

    const auto manifest = juce::JSON::parse (answer.body.toString());
    if (! tidewinder::isVersion (result.latestVersion.toStdString())
        || nestingOf (manifest) > tidewinder::maxUpdateAnswerNesting)
        std::abort();
    return 0;
}
