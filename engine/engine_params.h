#pragma once

#include <cstdint>

namespace tidewinder
{

// Everything the player sets, in the units of the parameter table. The engine copies the whole
// block and guards every field where it uses it (see param_guards.h), so any value is safe here.
struct EngineParams
{
    float wireGauge = 0.4f;           // mm
    float coilRadius = 2.5f;          // mm
    float length = 16.0f;             // cm
    std::int32_t springs = 3;         // 1..4
    std::int32_t material[4] = { 0, 0, 0, 0 }; // 0 Steel, 1 Stainless, 2 Bronze, 3 Titanium
    bool mode = false;                // Bands mode; false is Tank mode
    float crossoverCentre = 1200.0f;  // Hz, centre of the default band split
    float xover[3] = { 0.0f, 0.0f, 0.0f }; // Hz; 0 or less in the first selects the default split
    float level[4] = { 0.0f, 0.0f, 0.0f, 0.0f };    // dB
    float decayMul[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    bool mute[4] = { false, false, false, false };
    bool solo[4] = { false, false, false, false };
    float twist = 0.0f;               // percent, -10..10
    float tension = 0.0f;             // percent, -10..10
    float decay = 4.4f;               // s
    float tone = 7.0f;                // kHz
    float pickPos = 30.0f;            // percent of the spring length
    bool scrape = false;
    float pickHard = 100.0f;          // percent
    std::int32_t pluckCount = 0;      // every change starts one pluck
    std::int32_t kickCount = 0;       // every change starts one kick
    float pluckGain = 1.0f;           // 0..1, read when pluckCount changes
    float kickGain = 1.0f;            // 0..1, read when kickCount changes
    float splash = 50.0f;             // percent
    float hiss = 0.0f;                // percent
    float water = 0.0f;               // percent
    float slosh = 50.0f;              // percent
    float mix = 35.0f;                // percent wet
    float output = 0.0f;              // dB
};

// Handed to the engine's constructor once.
struct EngineConfig
{
    bool useWorkerThread = true;      // false: models are built on the calling thread at once
    double maxModeFrequency = 16000.0; // Hz; the builder also holds it below 0.45 x sample rate
    double detuneSpread = 0.003;      // relative spread of the modes' random detuning
};

} // namespace tidewinder
