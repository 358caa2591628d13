/*
 * Chooses the kernel set for an instruction set and sends each call on a spring's modes to an
 * entry of the set the bank points to. Support is tested in modeKernels; the step functions test
 * nothing and rely on bank.kernels being a set this processor can run. They only index a table and
 * make one indirect call. The setup function forms in double the constants that a full kernel
 * shares between the modes of its range.
 */
#include "engine/mode_kernels.h"

#include "engine/bank_controls.h"
#include "engine/float_lanes.h"
#include "engine/mode_kernel_sets.h"
#include "engine/mode_kernel_steps.h"
#include "engine/spring_bank.h"

#include <initializer_list>

namespace tidewinder
{

const ModeKernelSet& scalarModeKernelSet() noexcept
{
    // Formed at compile time with static storage, so the returned reference stays valid for the
    // whole run.
    static constexpr ModeKernelSet set = makeModeKernelSet<BaselineScalar>();
    return set;
}

bool isKernelIsaSupported (KernelIsa isa) noexcept
{
    switch (isa)
    {
        case KernelIsa::scalar:
            return true;
#if TIDEWINDER_HAS_SSE2_LANES
        case KernelIsa::sse2:
            return true;
        case KernelIsa::avx2:
            // Fills the feature data the next line reads, which matters if this is reached during
            // static initialisation. Both features are required because the AVX2 kernels are
            // compiled for the two together.
            __builtin_cpu_init();
            return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#elif TIDEWINDER_HAS_NEON_LANES
        case KernelIsa::neon:
            return true;
#endif
        // An instruction set this build has no lanes for ends here, so callers may ask about any
        // enumerator on any platform.
        default:
            return false;
    }
}

KernelIsa fastestKernelIsa() noexcept
{
    // Widest first, since the first supported entry wins: AVX2 has to precede SSE2, which is
    // reported as supported wherever AVX2 is.
    for (const KernelIsa isa : { KernelIsa::avx2, KernelIsa::sse2, KernelIsa::neon })
        if (isKernelIsaSupported (isa))
            return isa;
    return KernelIsa::scalar;
}

const ModeKernelSet& modeKernels (KernelIsa isa) noexcept
{
    // From here on isa is one that can run, so the switch needs no tests of its own.
    if (! isKernelIsaSupported (isa))
        isa = fastestKernelIsa();
    switch (isa)
    {
#if TIDEWINDER_HAS_SSE2_LANES
        case KernelIsa::avx2:
            return avx2ModeKernelSet();
        case KernelIsa::sse2:
            return fourLaneModeKernelSet();
#elif TIDEWINDER_HAS_NEON_LANES
        case KernelIsa::neon:
            return fourLaneModeKernelSet();
#endif
        default:
            return scalarModeKernelSet();
    }
}

KernelSetup makeKernelSetup (const SpringBank& bank, int spring, const BankControls& controls, double fraction)
{
    constexpr double ln1000 = 6.907755278982137;
    const BankSpringState& st = bank.states[spring];
    const double period = bank.samplePeriod;
    const double tSq = period * period;
    // By the divisor's reciprocal, formed at compile time: a call makes a dozen of these.
    const auto folded = [tSq] (double divisor) { return static_cast<float> (tSq * (1.0 / divisor)); };

    KernelSetup k {};
    k.twistedCurvatureSq = static_cast<float> (bank.twistedCurvatureSquared (spring, controls.twist));
    k.curvatureSq = static_cast<float> (st.curvatureSq);
    k.bendingSpeedSq = st.bendingSpeedSq;
    k.barSpeedSq = st.barSpeedSq;
    const auto pitchScale = static_cast<float> (1.0 + controls.tension);
    k.pitchScaleSq = pitchScale * pitchScale;
    // A decay of exp(-rate * t) reaches 1/1000 after decayMul * decay seconds: 2 s with a
    // multiplier of 1 gives about 3.45 per second. Neither factor may be zero.
    k.decayRate = static_cast<float> (ln1000 / (controls.decayMul[spring] * controls.decay));
    k.fraction = static_cast<float> (fraction);
    k.period = bank.samplePeriod;
    k.halfPeriod = 0.5f * bank.samplePeriod;
    // With x = theta / 2, x^2 is omega^2 T^2 / 4, so each Horner divisor is 4 times two successive
    // factorial factors: 4*1*2 = 8, 4*3*4 = 48 for the cosine, 4*2*3 = 24, 4*4*5 = 80 for the
    // sine.
    const double cosDivisors[5] = { 8.0, 48.0, 120.0, 224.0, 360.0 };
    const double sincDivisors[5] = { 24.0, 80.0, 168.0, 288.0, 440.0 };
    for (int t = 0; t < 5; ++t)
    {
        k.cosHalfTerms[t] = folded (cosDivisors[t]);
        k.sincHalfTerms[t] = folded (sincDivisors[t]);
    }
    k.incrementCosTerm = folded (32.0);
    k.incrementSinTerm = folded (96.0);
    k.frameCosTerm = folded (2.0);
    k.frameSinTerm = folded (6.0);
    k.primeTerm = folded (8.0);
    return k;
}

void stepModesRefresh (SpringBank& bank, bool picked, bool unprimed, bool kicked, SeriesUse series, int spring,
                       int start, int end, const BankControls& controls, double fraction, const float input[4],
                       const float pick[4], const float kick[4], float out[4])
{
    // The index order differs from the parameter order, and unprimed is inverted because the table
    // is indexed by primed. Kicked alone, with primed modes and a held series, selects
    // variants[0][1][1][2].
    bank.kernels->refresh.variants[picked][kicked][! unprimed][static_cast<int> (series)] (bank, spring, start, end, controls, fraction, input, pick, kick, out);
}

void stepModesChanged (SpringBank& bank, bool picked, bool unprimed, bool kicked, SeriesUse series, int spring,
                       int start, int end, const BankControls& controls, double fraction, const float input[4],
                       const float pick[4], const float kick[4], float out[4])
{
    bank.kernels->changed.variants[picked][kicked][! unprimed][static_cast<int> (series)] (bank, spring, start, end, controls, fraction, input, pick, kick, out);
}

void stepModesTransition (SpringBank& bank, bool picked, bool unprimed, bool kicked, SeriesUse series, int spring,
                          int start, int end, const BankControls& controls, double fraction, const float input[4],
                          const float pick[4], const float kick[4], float out[4])
{
    bank.kernels->transition.variants[picked][kicked][! unprimed][static_cast<int> (series)] (bank, spring, start, end, controls, fraction, input, pick, kick, out);
}

// Takes no controls or fraction: the rotation must already be stored, as freezeModes does, and
// stays as it was until stored again.
void stepModesFrozen (SpringBank& bank, int spring, int start, int end, const float input[4], const float pick[4],
                      const float kick[4], float out[4])
{
    bank.kernels->frozen (bank, spring, start, end, input, pick, kick, out);
}

void stepModesFrozenPicked (SpringBank& bank, int spring, int start, int end, const float input[4],
                            const float pick[4], const float kick[4], float out[4])
{
    bank.kernels->frozenPicked (bank, spring, start, end, input, pick, kick, out);
}

void freezeModes (SpringBank& bank, int spring, int start, int end)
{
    // An empty range, such as 12 to 12, returns without reaching the kernel.
    if (start < end)
        bank.kernels->freeze (bank, spring, start, end);
}

} // namespace tidewinder
