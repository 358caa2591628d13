#pragma once

#include <cstdint>

namespace tidewinder
{

// Water in the tank: a fill level that follows the control, and two standing waves on its
// surface (the first and fifth of the 0.3 m tank) pushed by kicks, by sudden loud input and by
// changes of the level. From level and waves follows how deeply each spring lies under water.
struct WaterState
{
    double sampleRate = 48000.0;
    double level = 0.0;                // 0..1
    double levelCoefficient = 0.0;     // per frame
    double waveA = 0.0, velocityA = 0.0; // the slow, long wave
    double waveB = 0.0, velocityB = 0.0; // the fast, short wave
    double fastEnvelope = 0.0, slowEnvelope = 0.0; // mean-square input envelopes
    double envelopeAttack = 0.0, envelopeRelease = 0.0, slowEnvelopeCoefficient = 0.0;
    bool armed = true;                 // ready to react to the next onset
    int directionA = 1, directionB = 1; // sign of each wave's next push
    float sloshA = 0.0f, sloshB = 0.0f; // display values of the waves
    std::int32_t immersionCounter = 0;  // frames since the immersion was computed
    double immersion[4] {};             // 0 dry .. 1 fully under water

    void prepare (double fs) noexcept;

    // Sets the level at once and stills the water; directions and immersion stay.
    void reset (double fillLevel) noexcept;

    // One frame of four input samples. target is the fill level the control asks for, slosh the
    // slosh control in percent (0..100); kicked tells that a kick started since the last frame.
    void step (double target, double slosh, const float input[4], bool kicked) noexcept;

private:
    void followInput (const float input[4], double& fast, double& slow) noexcept;
    void refreshImmersion() noexcept;
};

} // namespace tidewinder
