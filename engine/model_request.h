#pragma once

#include <cstdint>
#include <type_traits>

namespace tidewinder
{

// What the player has built, at a sample rate: the input of buildSpringModel. Default-constructed it is
// the engine's initial request.
struct ModelRequest
{
    double wireGauge = 0.4;           // wire diameter, mm (0.2..1)
    double coilRadius = 2.5;          // mm (1.5..5)
    double length = 16.0;             // cm (5..40)
    std::int32_t springs = 3;         // 1..4
    double sampleRate = 48000.0;      // Hz
    double maxModeFrequency = 16000.0; // Hz, highest mode frequency wanted
    double detuneSpread = 0.003;      // relative spread of the random detuning
    double energyFloor = 30.0;        // Hz: modes below it are silent and left out of the energy sums
    std::int32_t serial = 0;          // increases with every request the engine makes
    bool bands = false;               // Bands mode
    double crossoverCentre = 1200.0;  // Hz (300..4800): centre of the default band split
    double xover[3] = { 0.0, 0.0, 0.0 }; // Hz; a first value of 0 or less selects the default split
    bool useTransitionResponse = true; // shape the decay near the transition frequency
    std::int32_t material[4] = { 0, 0, 0, 0 }; // material index per spring, 0..3

    // The crossovers of Bands mode for this request's spring count; returns how many were written (0..3).
    int crossovers (double (&result)[3]) const;

    // Share 0..1 of frequency f (Hz) that falls into a band; 1 when there are no crossovers.
    double bandWeight (int band, double f) const;

    // Each band's share of the energy of the average spring, for springCount springs whose modes lie below
    // topFrequency (Hz) at sampleRate (Hz).
    void computeBandGains (int springCount, double topFrequency, double sampleRate, double (&gains)[4]) const;
};

static_assert (std::is_trivially_copyable_v<ModelRequest>);
static_assert (std::is_standard_layout_v<ModelRequest>);

} // namespace tidewinder
