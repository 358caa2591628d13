#pragma once

#include "engine/spring_geometry.h"

#include <cstdint>
#include <type_traits>

namespace tidewinder
{

inline constexpr int kMaxSprings = 4;
inline constexpr int kMaxModesPerSpring = 3072;
inline constexpr int kMaxModes = 6144; // for the whole tank

// One spring of a built model: its geometry, dispersion summary, mode range and normalisation.
struct SpringHeader
{
    SpringGeometry geometry { 0.0, 0.0, 0.0, 0.0, 2.0e11, 7850.0 };
    std::int32_t material = 0;

    // From the spring's HelixDispersion.
    double curvature = 0.0;     // 1/m
    double wireLength = 0.0;    // m
    double bendingSpeed = 0.0;  // m^2/s
    double barSpeed = 0.0;      // m/s
    double turns = 0.0;
    double massPerLength = 0.0; // kg/m

    double approxTransitionFreq = 0.0; // Hz, closed-form estimate
    double transitionFreq = 0.0;       // Hz, peak of the lower branch
    double topModeFreq = 0.0;          // Hz, highest detuned frequency among the modes that count for the energy
    std::int32_t modeCount = 0;        // modes simulated
    std::int32_t firstMode = 0;        // index of the spring's first mode in the model's arrays
    std::int32_t modesWanted = 0;      // number of the last mode below the top frequency, before the caps
    float outputNorm = 1.0f;
    double bandLow = 0.0;  // Hz, band edges in Bands mode; 0 for an open edge
    double bandHigh = 0.0;
    float shapeANorm = 1.0f;
    float shapeBNorm = 1.0f;
    std::int32_t seed = 1; // spring index + 1
};

// The mode tables of every spring of the tank. A plain value, copied whole between threads.
// Mode n (1-based) of a spring lives at index firstMode + n - 1 of each array. The top frequency is
// min(maxModeFrequency, 0.45 x sample rate) of the request.
struct SpringModel
{
    std::int32_t serial = 0;
    std::int32_t springCount = 0;
    bool bands = false;
    std::int32_t totalModes = 0; // at most kMaxModes
    double sampleRate = 48000.0;
    SpringHeader headers[kMaxSprings] {};

    float k[kMaxModes] {};             // wavenumber, 1/m
    float detuneRatio[kMaxModes] {};   // detuned / undetuned frequency
    float t60Shape[kMaxModes] {};      // decay-time factor
    float thermoelastic[kMaxModes] {}; // extra decay rate, 1/s
    float waterViscous[kMaxModes] {};  // decay rate in water, 1/s
    float waterLoading[kMaxModes] {};  // added-mass coefficient
    float drive[kMaxModes] {};         // input coupling
    float pickup[kMaxModes] {};        // output coupling, signed
    float shapeA[kMaxModes] {};        // pick shape weight (also what the display shows)
    float shapeB[kMaxModes] {};        // kick shape weight
    std::uint8_t nearCurvature[kMaxModes] {}; // 1 when |k / curvature - 1| < 0.2
    // 1 for a silent mode, left out of the energy: its undetuned frequency lies below the energy floor, or its
    // frequency at or above the top frequency (it would alias). Such modes keep their place so that every
    // mode keeps its number.
    std::uint8_t belowFloor[kMaxModes] {};
};

static_assert (std::is_trivially_copyable_v<SpringHeader>);
static_assert (std::is_trivially_copyable_v<SpringModel>);
static_assert (std::is_standard_layout_v<SpringModel>);

} // namespace tidewinder
