#pragma once

namespace tidewinder
{

// The live, smoothed controls the engine hands to the spring bank with every frame and every full
// model load. The bank compares each frame's values against the last ones it applied.
struct BankControls
{
    double twist = 0.0;   // extra turns as a fraction (0.05 = 5 % more turns)
    double tension = 0.0; // every mode's undamped frequency is scaled by 1 + tension
    double decay = 4.4;   // reference decay time T60, s
    double decayMul[4] = { 1.0, 1.0, 1.0, 1.0 };  // decay-time multiplier per spring
    double immersion[4] = { 0.0, 0.0, 0.0, 0.0 }; // depth under water per spring, 0..1 of its length
};

} // namespace tidewinder
