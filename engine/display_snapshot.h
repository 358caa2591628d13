#pragma once

#include "engine/three_slot_exchange.h"

#include <cstdint>
#include <type_traits>

namespace tidewinder
{

inline constexpr int kShownModes = 128; // modes per spring carried in a snapshot

// What the editor and its views draw: the running model's springs, their modes moving, the water,
// the pick and kick, and the meters. Arrays of four are per spring, spring 0 first. A fixed-size
// plain record, all zero when constructed.
struct DisplaySnapshot
{
    std::int32_t serial = 0;       // snapshots this engine has published, 1 for the first
    std::int32_t modelSerial = 0;  // serial of the model loaded in the bank
    std::int32_t springCount = 0;  // of the running model
    std::int32_t modeCount[4] {};  // modes simulated; 0 beyond the spring count
    std::int32_t modesWanted[4] {}; // modes wanted before the caps; 0 beyond the spring count
    float transitionFreq[4] {};    // Hz, closed-form estimate
    float topModeFreq[4] {};       // Hz, highest counted mode frequency

    // The running model's geometry and material, in SI units.
    double wireRadius[4] {};
    double coilRadius[4] {};
    double pitch[4] {};
    double length[4] {};
    double youngsModulus[4] {};
    double density[4] {};
    std::int32_t material[4] {};

    bool bandsMode = false;  // the running model is in Bands mode
    double bandLow[4] {};    // Hz; 0 for an open edge and in Tank mode
    double bandHigh[4] {};

    float waterLevel = 0.0f; // 0..1
    float immersion[4] {};   // 0..1
    float sloshA = 0.0f, sloshB = 0.0f;

    float twist = 0.0f, tension = 0.0f; // smoothed, as fractions (0.05 is 5 %)
    float decay = 0.0f;                 // smoothed, s
    float tone = 0.0f;                  // smoothed, kHz
    float pickPos = 0.0f;               // fraction of the spring, 0.005..0.995
    bool scraping = false;

    // Meters since the previous snapshot.
    float pluckPeak = 0.0f;
    float kickPeak = 0.0f;
    float springRms[4] {}; // each spring's own output, without hiss or dry signal
    float inputPeak = 0.0f;
    float outputPeakL = 0.0f, outputPeakR = 0.0f;

    // The first shownModes[i] entries of each spring's rows are valid; the rest are not to be read.
    std::int32_t shownModes[4] {};
    float modeState[4][kShownModes] {};      // displacement
    float modeQuadrature[4][kShownModes] {}; // rate of change of the displacement, per second
    float modeShape[4][kShownModes] {};      // shape weight
};

static_assert (std::is_trivially_copyable_v<DisplaySnapshot>);

// Audio thread -> the editor's timer, its only reader.
using SnapshotMailbox = ThreeSlotExchange<DisplaySnapshot>;

} // namespace tidewinder
