/*
 * Takes a snapshot of the parameter tree as a plain EngineParams, looking each value up by its
 * text id. The tree holds every value as a float, so switches and choices are turned into bools
 * and bounded integers on the way, while continuous values are copied as they are.
 */
#include "processor/engine_params_reader.h"

#include <algorithm>
#include <cmath>

namespace tidewinder::params
{

namespace
{
    bool isOn (float value) noexcept
    {
        return value >= 0.5f;
    }

    // Rounds to the nearest index and limits it to 0..lastIndex, so the result can safely index a
    // table of lastIndex + 1 entries: with lastIndex 3, 2.6 gives 3 and 7 also gives 3. The bound
    // is a long because std::clamp needs the type that std::lround returns.
    std::int32_t choiceIndex (float value, long lastIndex) noexcept
    {
        return static_cast<std::int32_t> (std::clamp (std::lround (value), 0L, lastIndex));
    }

    // Spelled out so that reading them on the audio thread builds no strings.
    constexpr const char* xoverIds[3] = { "xover1", "xover2", "xover3" };
    constexpr const char* materialIds[4] = { "material1", "material2", "material3", "material4" };
    constexpr const char* levelIds[4] = { "level1", "level2", "level3", "level4" };
    constexpr const char* decayMulIds[4] = { "decayMul1", "decayMul2", "decayMul3", "decayMul4" };
    constexpr const char* muteIds[4] = { "mute1", "mute2", "mute3", "mute4" };
    constexpr const char* soloIds[4] = { "solo1", "solo2", "solo3", "solo4" };
} // namespace

float readRawValue (const juce::AudioProcessorValueTreeState& parameters, const char* parameterId)
{
    // The tree returns a null pointer for an unknown id.
    if (const auto* value = parameters.getRawParameterValue (parameterId))
        return value->load();
    return 0.0f;
}

EngineParams readEngineParams (const juce::AudioProcessorValueTreeState& parameters)
{
    const auto raw = [&parameters] (const char* parameterId) { return readRawValue (parameters, parameterId); };

    EngineParams p;
    p.wireGauge = raw ("wireGauge");
    p.coilRadius = raw ("coilRadius");
    p.length = raw ("length");
    // The choice index 0..3 stands for 1..4 springs.
    p.springs = choiceIndex (raw ("springs"), 3) + 1;
    p.mode = isOn (raw ("mode"));
    p.twist = raw ("twist");
    p.tension = raw ("tension");
    p.decay = raw ("decay");
    p.tone = raw ("tone");
    p.pickPos = raw ("pickPos");
    p.scrape = isOn (raw ("scrape"));
    p.pickHard = raw ("pickHard");
    p.splash = raw ("splash");
    p.hiss = raw ("hiss");
    p.water = raw ("water");
    p.slosh = raw ("slosh");
    p.mix = raw ("mix");
    p.output = raw ("output");

    for (int i = 0; i < 3; ++i)
        p.xover[i] = raw (xoverIds[i]);

    for (int i = 0; i < 4; ++i)
    {
        p.material[i] = choiceIndex (raw (materialIds[i]), 3);
        p.level[i] = raw (levelIds[i]);
        p.decayMul[i] = raw (decayMulIds[i]);
        p.mute[i] = isOn (raw (muteIds[i]));
        p.solo[i] = isOn (raw (soloIds[i]));
    }

    return p;
}

} // namespace tidewinder::params
