#pragma once

namespace tidewinder
{

class SpringBank;
struct BankControls;

// A mode kernel advances the modes start..end-1 of one spring by one frame of four samples and
// writes the range's four output sums into out.
using FullModeKernel = void (*) (SpringBank& bank, int spring, int start, int end, const BankControls& controls,
                                 double fraction, const float input[4], const float pick[4], const float kick[4],
                                 float out[4]);
using FrozenModeKernel = void (*) (SpringBank& bank, int spring, int start, int end, const float input[4],
                                   const float pick[4], const float kick[4], float out[4]);
// Stores the rotation of the modes start..end-1 of one spring from their current frequency, decay
// and pickup, as SpringBank::freezeModeRotation does for one mode.
using FreezeKernel = void (*) (SpringBank& bank, int spring, int start, int end);

// How a full kernel comes by each mode's dispersion series (SpringBank::dispersionSq), the part of
// its frequency that depends on the curvature alone.
enum class SeriesUse
{
    fresh, // formed anew and used for this frame only: the curvature is moving
    kept,  // formed anew and stored for the frames that follow
    held   // taken as stored: the curvature is the one it was formed at; the same bits, less work
};

constexpr int seriesUses = 3;

// The variants of one family, indexed [picked][kicked][primed][series use].
struct ModeKernelFamily
{
    FullModeKernel variants[2][2][2][seriesUses];
};

// Every kernel compiled for one instruction set.
struct ModeKernelSet
{
    ModeKernelFamily refresh;    // frequency follows twist and tension; decay and couplings as stored
    ModeKernelFamily changed;    // frequency and decay recomputed
    ModeKernelFamily transition; // as changed, with frequency and couplings gliding to a new model
    FrozenModeKernel frozen;       // stored rotation, no frequency or decay work
    FrozenModeKernel frozenPicked; // the same with the pick excitation
    FreezeKernel freeze;
};

// The reference form runs one mode at a time; SSE2 and NEON four; AVX2 with FMA eight.
enum class KernelIsa
{
    scalar,
    sse2,
    avx2,
    neon
};

bool isKernelIsaSupported (KernelIsa isa) noexcept;

// The widest kernels this processor runs.
KernelIsa fastestKernelIsa() noexcept;

// The kernels of an instruction set; an unsupported one gives the fastest supported set instead.
const ModeKernelSet& modeKernels (KernelIsa isa) noexcept;

// The dispatchers: the variant of a family for the flags and the series use, from the bank's kernel set.
void stepModesRefresh (SpringBank& bank, bool picked, bool unprimed, bool kicked, SeriesUse series, int spring,
                       int start, int end, const BankControls& controls, double fraction, const float input[4],
                       const float pick[4], const float kick[4], float out[4]);
void stepModesChanged (SpringBank& bank, bool picked, bool unprimed, bool kicked, SeriesUse series, int spring,
                       int start, int end, const BankControls& controls, double fraction, const float input[4],
                       const float pick[4], const float kick[4], float out[4]);
void stepModesTransition (SpringBank& bank, bool picked, bool unprimed, bool kicked, SeriesUse series, int spring,
                          int start, int end, const BankControls& controls, double fraction, const float input[4],
                          const float pick[4], const float kick[4], float out[4]);

// The frozen kernels always add the kick term; pass a frame of zeros when there is no kick.
void stepModesFrozen (SpringBank& bank, int spring, int start, int end, const float input[4], const float pick[4],
                      const float kick[4], float out[4]);
void stepModesFrozenPicked (SpringBank& bank, int spring, int start, int end, const float input[4],
                            const float pick[4], const float kick[4], float out[4]);

// Freezes the modes start..end-1 of a spring at their current frequency and decay.
void freezeModes (SpringBank& bank, int spring, int start, int end);

// Per-call constants of a full kernel: one spring's curvature, speeds and controls, with the sample
// period folded into the polynomial constants. Computed once per call, in double, then rounded.
struct KernelSetup
{
    float twistedCurvatureSq; // curvature squared of the twisted helix
    float curvatureSq;        // untwisted, for the near-curvature modes
    float bendingSpeedSq;
    float barSpeedSq;
    float pitchScaleSq; // (1 + tension)^2
    float decayRate;    // ln(1000) / (decay multiplier x decay), 1/s
    float fraction;     // of the bank transition
    float period;       // T
    float halfPeriod;   // T / 2
    float cosHalfTerms[5];  // T^2 / 8, 48, 120, 224, 360: cos(theta / 2) by Horner in omega^2
    float sincHalfTerms[5]; // T^2 / 24, 80, 168, 288, 440: sin(theta / 2) / (theta / 2)
    float incrementCosTerm; // T^2 / 32
    float incrementSinTerm; // T^2 / 96
    float frameCosTerm;     // T^2 / 2: the four increments of a frame at once
    float frameSinTerm;     // T^2 / 6
    float primeTerm;        // T^2 / 8
};

KernelSetup makeKernelSetup (const SpringBank& bank, int spring, const BankControls& controls, double fraction);

} // namespace tidewinder
