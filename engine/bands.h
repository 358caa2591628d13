#pragma once

namespace tidewinder
{

// Crossovers used when the player sets none: 600, 2400 and 6000 Hz.
inline constexpr double kDefaultCrossovers[3] = { 600.0, 2400.0, 6000.0 };

// The default band split around a centre frequency (0 or less, or NaN, means 1200 Hz) for a spring count:
// none for one spring, {centre} for two, {centre / 2, 2 centre} for three, {centre / 3, centre, 3 centre}
// for four. Returns how many crossovers were written.
int defaultCrossovers (int springs, double centre, double (&result)[3]);

// The band (0 = lowest) a spring plays in Bands mode; the count is clamped to 1..4, the spring to 0..3.
int bandOfSpring (int springCount, int spring);

// The spring's name: its band's name in Bands mode with more than one spring, else its Tank-mode role.
const char* springRoleName (bool bands, int springCount, int spring);

} // namespace tidewinder
