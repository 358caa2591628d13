#pragma once

// The per-mode arithmetic of every kernel, written once over a lane type (float_lanes.h) and the
// variant flags. Each instruction set's source file instantiates it into a ModeKernelSet. This
// header holds templates only, so the AVX2 file can compile it for its own target.

#include "engine/bank_controls.h"
#include "engine/lane_pair.h"
#include "engine/mode_decay.h"
#include "engine/mode_kernels.h"
#include "engine/rotation_terms.h"
#include "engine/spring_bank.h"

#include <type_traits>
#include <utility>

namespace tidewinder
{

enum class KernelFamily
{
    refresh,
    changed,
    transition
};

// The frame's input, pick and kick samples, each broadcast across the lanes.
template <class V>
struct FrameLanes
{
    V input[4], pick[4], kick[4];

    FrameLanes (const float* in, const float* pk, const float* kk) noexcept
    {
        for (int j = 0; j < 4; ++j)
        {
            input[j] = V::broadcast (in[j]);
            pick[j] = V::broadcast (pk[j]);
            kick[j] = V::broadcast (kk[j]);
        }
    }
};

// The Catalan numbers 132, 42, 14, 5, 2, 1, 1: the series (1 - sqrt(1 - 4 x)) / (2 x), highest term first.
constexpr float catalanFromTop[7] = { 132.0f, 42.0f, 14.0f, 5.0f, 2.0f, 1.0f, 1.0f };

template <class V>
V lanes (float x) noexcept
{
    return V::broadcast (x);
}

// Lanes 0..count-1 set (1), the others clear (0): the last group of a range that does not fill one.
template <class V>
V firstLanes (int count) noexcept
{
    static constexpr float ones[16] = { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    static_assert (V::width <= 8);
    return V::load (ones + 8 - count);
}

// The four output sums of a range, one per sample, summed across the lanes at the end.
template <class V>
struct OutputLanes
{
    V sample[4] = { lanes<V> (0.0f), lanes<V> (0.0f), lanes<V> (0.0f), lanes<V> (0.0f) };

    // sample j += gain x value, in every lane or only where inRange is set
    void add (int j, V gain, V value) noexcept { sample[j] = mulAdd (gain, value, sample[j]); }
    void add (int j, V gain, V value, V inRange) noexcept { sample[j] = choose (inRange, mulAdd (gain, value, sample[j]), sample[j]); }

    void addTo (float sums[4]) const noexcept
    {
        for (int j = 0; j < 4; ++j)
            sums[j] += horizontalSum (sample[j]);
    }
};

// A pair of lane groups sums into one group's registers: four fewer to hold in the longest loops.
template <class L>
struct OutputLanes<LanePair<L>>
{
    OutputLanes<L> halves;

    void add (int j, LanePair<L> gain, LanePair<L> value) noexcept
    {
        halves.add (j, gain.low, value.low);
        halves.add (j, gain.high, value.high);
    }

    void addTo (float sums[4]) const noexcept { halves.addTo (sums); }
};

// cos(theta / 2) and sin(theta / 2) / (theta / 2) for theta = omega T, in Horner form in omega^2
// with T^2 folded into the terms: 1 - z t0 (1 - z t1 (1 - z t2 (1 - z t3 (1 - z t4)))).
template <class V>
V halfAngleSeries (V omegaSq, const float (&terms)[5]) noexcept
{
    const V one = lanes<V> (1.0f);
    V r = negMulAdd (omegaSq, lanes<V> (terms[4]), one);
    for (int t = 3; t >= 0; --t)
        r = negMulAdd (omegaSq * lanes<V> (terms[t]), r, one);
    return r;
}

// The bank's per-mode arrays, held in locals: a vector store may alias anything, so a pointer read
// from the bank inside the loop would be read again after every store. One per lane type, so that
// no instruction set shares its code.
template <class V>
struct KernelArrays
{
    float* audible;
    float* decayPerSample;
    float* dispersionSq;
    float* inverseDecayShape;
    float* displacement;
    float* driveFrom;
    float* driveGain;
    float* driveTarget;
    float* immersionProfile;
    float* kSquared;
    float* kSquaredBar;
    float* kSquaredBendingBar;
    float* frequencyScaleSq;
    float* kickShape;
    float* nearCurvature;
    float* nextCos;
    float* nextSin;
    float* omega;
    float* omega0From;
    float* omegaStep;
    float* pickWeights;
    float* pickupFrom;
    float* pickupGain;
    float* pickupSigma;
    float* pickupTarget;
    float* rotCos;
    float* rotSinOverOmega;
    float* rotSinTimesOmega;
    float* shiftedVelocity;
    float* sigma;
    float* thermoelastic;
    float* waterViscous;

    explicit KernelArrays (SpringBank& b) noexcept
        : audible (b.audible), decayPerSample (b.decayPerSample), dispersionSq (b.dispersionSq),
          inverseDecayShape (b.inverseDecayShape), displacement (b.displacement), driveFrom (b.driveFrom),
          driveGain (b.driveGain), driveTarget (b.driveTarget), immersionProfile (b.immersionProfile),
          kSquared (b.kSquared), kSquaredBar (b.kSquaredBar), kSquaredBendingBar (b.kSquaredBendingBar),
          frequencyScaleSq (b.frequencyScaleSq), kickShape (b.kickShape), nearCurvature (b.nearCurvature), nextCos (b.nextCos),
          nextSin (b.nextSin), omega (b.omega), omega0From (b.omega0From), omegaStep (b.omegaStep),
          pickWeights (b.pickWeights), pickupFrom (b.pickupFrom), pickupGain (b.pickupGain),
          pickupSigma (b.pickupSigma), pickupTarget (b.pickupTarget), rotCos (b.rotCos),
          rotSinOverOmega (b.rotSinOverOmega), rotSinTimesOmega (b.rotSinTimesOmega),
          shiftedVelocity (b.shiftedVelocity), sigma (b.sigma), thermoelastic (b.thermoelastic),
          waterViscous (b.waterViscous)
    {
    }
};

// Where a group writes the bank's arrays. The last group of a range that does not fill one reads
// the modes beyond the range (the next range's, or unused slots; the arrays are padded) and
// writes each of them back as it was.
template <class V, bool last>
struct GroupWriter
{
    V inRange;

    // For the modes from n to end, of which the last group holds fewer than V::width.
    static GroupWriter forRange (int n, int end) noexcept
    {
        if constexpr (last)
            return { firstLanes<V> (end - n) };
        else
            return { V::broadcast (1.0f) };
    }

    void operator() (V value, float* p) const noexcept
    {
        if constexpr (last)
            choose (inRange, value, V::load (p)).store (p);
        else
            value.store (p);
    }
};

// What the passes of a full kernel leave for the next, for one chunk of modes: each mode's series
// formed for this frame alone, and its first rotation with its decay, the rotation's increment,
// sigma / omega, 1 / omega, v and omega q. A chunk of 256 (9 KiB) stays in the nearest cache between
// the passes and is long enough that their set-up and the output sums cost little beside its
// modes. Indexed from the chunk's first mode; the last group of a range may run past the chunk's
// end. The lanes load and store unaligned, so the stack needs no wider alignment for it.
struct PassScratch
{
    static constexpr int modes = 256;
    static constexpr int size = modes + 8;
    float series[size];
    float firstCos[size];
    float firstSin[size];
    float incrementCos[size];
    float incrementSin[size];
    float sigmaOverOmega[size];
    float inverseOmega[size];
    float velocity[size];
    float omegaDisplacement[size];
};

// The dispersion series of the modes n..end-1 of the spring whose first slot is base, the part of
// each undamped frequency squared that depends on the curvature alone, into to[n - first]: in as
// many whole groups of V::width as fit, or (last) the one group that holds the remaining modes.
// It is the longest chain of dependent steps in a full kernel; in a pass of its own the processor
// overlaps it across groups. Returns the first mode not processed.
template <class V, bool last>
int formSeries (const KernelSetup& k, SpringBank& bank, int base, int n, int end, float* to, int first) noexcept
{
    const KernelArrays<V> b (bank);
    // Twisted and untwisted curvatures lie within a factor 2: their difference, and twisted plus it, are exact.
    const V twisted = lanes<V> (k.twistedCurvatureSq), untwistedLessTwisted = lanes<V> (k.curvatureSq - k.twistedCurvatureSq);
    const V bendingSq = lanes<V> (k.bendingSpeedSq), barSq = lanes<V> (k.barSpeedSq);
    const auto put = GroupWriter<V, last>::forRange (n, end);

    for (; last ? n < end : n + V::width <= end; n += V::width)
    {
        // The Catalan series of the dispersion's smaller root.
        const int i = base + n;
        const V kappaSq = mulAdd (V::load (b.nearCurvature + i), untwistedLessTwisted, twisted); // flag 1 or 0
        const V d = kappaSq - V::load (b.kSquared + i);
        const V dSq = d * d;
        const V e = mulAdd (dSq, bendingSq, mulAdd (kappaSq, barSq, V::load (b.kSquaredBar + i)));
        const V inverseE = reciprocal (e);
        const V pOverE = V::load (b.kSquaredBendingBar + i) * dSq * inverseE;
        const V x = pOverE * inverseE;
        V terms = lanes<V> (132.0f);
        for (int t = 1; t < 7; ++t)
            terms = mulAdd (terms, x, lanes<V> (catalanFromTop[t]));
        put (terms * pOverE, to + (n - first));
    }
    return n;
}

// The main pass of a full kernel over the modes n..end-1 of the spring whose first slot is base,
// as many whole groups of V::width as fit, or (last) the one group that holds the remaining modes:
// frequency, decay, couplings and angles, from the series at series[n - seriesFirst]. Returns the
// first mode not processed.
template <class V, KernelFamily family, bool last, bool primed>
int prepareFullModes (const KernelSetup& k, SpringBank& bank, int base, int n, int end, PassScratch& scratch,
                      int chunk, const float* series, int seriesFirst) noexcept
{
    constexpr bool changesDecay = family != KernelFamily::refresh;
    constexpr bool glides = family == KernelFamily::transition;
    const KernelArrays<V> b (bank);

    const V one = lanes<V> (1.0f);
    const V pitchScaleSq = lanes<V> (k.pitchScaleSq), decayRate = lanes<V> (k.decayRate), fraction = lanes<V> (k.fraction);
    const V period = lanes<V> (k.period), halfPeriod = lanes<V> (k.halfPeriod);

    const auto put = GroupWriter<V, last>::forRange (n, end);

    for (; last ? n < end : n + V::width <= end; n += V::width)
    {
        const int i = base + n;

        // Undamped frequency squared: the series, scaled by detuning, tension and water.
        const V undampedSq = V::load (series + (n - seriesFirst)) * (pitchScaleSq * V::load (b.frequencyScaleSq + i));

        V sigma, g, sigmaOld;
        if constexpr (changesDecay)
        {
            modeDecay (decayRate, V::load (b.inverseDecayShape + i), V::load (b.thermoelastic + i), V::load (b.immersionProfile + i),
                       V::load (b.waterViscous + i), V::load (b.audible + i), period, sigma, g);
            sigmaOld = V::load (b.sigma + i);
            put (sigma, b.sigma + i);
            put (g, b.decayPerSample + i);
        }
        else
        {
            sigma = V::load (b.sigma + i);
            g = V::load (b.decayPerSample + i);
        }

        V drive, pickup;
        if constexpr (glides)
        {
            const V driveFrom = V::load (b.driveFrom + i), pickupFrom = V::load (b.pickupFrom + i);
            drive = mulAdd (V::load (b.driveTarget + i) - driveFrom, fraction, driveFrom);
            pickup = mulAdd (V::load (b.pickupTarget + i) - pickupFrom, fraction, pickupFrom);
            put (drive, b.driveGain + i);
            put (pickup, b.pickupGain + i);
        }
        else
        {
            drive = V::load (b.driveGain + i);
            pickup = V::load (b.pickupGain + i);
        }

        // Damped frequency; in a transition the undamped one glides from where the mode started.
        V omega;
        if constexpr (glides)
        {
            const V from = V::load (b.omega0From + i);
            const V u = mulAdd (squareRoot (undampedSq) - from, fraction, from);
            omega = dampedFrequency (u * u, sigma);
        }
        else
        {
            omega = dampedFrequency (undampedSq, sigma);
        }

        // The frequency ramps linearly over the frame: sample j turns by the frequency at its middle,
        // omegaPrev + dw (2 j + 1) / 8.
        const V omegaPrev = V::load (b.omega + i);
        put (omega, b.omega + i);
        const V dw = omega - omegaPrev;
        const V step = dw * lanes<V> (0.25f);

        V c, s; // the angle of the sample at hand
        if constexpr (primed)
        {
            // The previous frame predicted the first angle for an unchanged step; correct by epsilon.
            const V stepChange = step - V::load (b.omegaStep + i);
            const V epsilon = stepChange * halfPeriod;
            const V keep = negMulAdd (stepChange * stepChange, lanes<V> (k.primeTerm), one);
            const V predictedCos = V::load (b.nextCos + i), predictedSin = V::load (b.nextSin + i);
            c = negMulAdd (epsilon, predictedSin, keep * predictedCos);
            s = mulAdd (epsilon, predictedCos, keep * predictedSin);
        }
        else
        {
            const V first = mulAdd (dw, lanes<V> (0.125f), omegaPrev);
            const V omegaSq = first * first;
            const V cosHalf = halfAngleSeries (omegaSq, k.cosHalfTerms);
            const V sinHalf = halfAngleSeries (omegaSq, k.sincHalfTerms) * first * halfPeriod;
            c = negMulAdd (sinHalf, sinHalf, cosHalf * cosHalf);
            s = lanes<V> (2.0f) * sinHalf * cosHalf;
        }
        put (step, b.omegaStep + i);

        // Each following angle by a fixed increment of step x T; the fifth, the prediction for the
        // next frame's first sample, by four increments at once.
        const V dwSq = dw * dw;
        const V incCos = negMulAdd (dwSq, lanes<V> (k.incrementCosTerm), one);
        const V incSin = negMulAdd (dwSq, lanes<V> (k.incrementSinTerm), one) * (step * period);
        const V frameCos = negMulAdd (dwSq, lanes<V> (k.frameCosTerm), one);
        const V frameSin = negMulAdd (dwSq, lanes<V> (k.frameSinTerm), one) * (dw * period);
        put (negMulAdd (s, frameSin, c * frameCos), b.nextCos + i);
        put (mulAdd (c, frameSin, s * frameCos), b.nextSin + i);

        // The oscillator turns as the pair (v, omega q), whose length |v + i omega q| is the mode's
        // amplitude whatever its frequency: a frequency that moves (a glide to another model, the
        // tension, the twist, the water) carries the amplitude over and cannot pump energy into
        // the mode. q is taken at the frame's first frequency and read and stored at its last.
        V v = V::load (b.shiftedVelocity + i);
        const V q = V::load (b.displacement + i);
        if constexpr (changesDecay)
            v = mulAdd (sigma - sigmaOld, q, v); // keeps dq/dt = v - sigma q continuous
        const V omegaQ = q * omegaPrev;
        const V inverseOmega = reciprocal (omega);
        const V sigmaOverOmega = sigma * inverseOmega;

        // For the last pass: each sample's rotation with its decay (the increments turn the
        // decayed pair as they would the plain one), and what the samples read.
        const int at = n - chunk;
        (c * g).store (scratch.firstCos + at);
        (s * g).store (scratch.firstSin + at);
        incCos.store (scratch.incrementCos + at);
        incSin.store (scratch.incrementSin + at);
        sigmaOverOmega.store (scratch.sigmaOverOmega + at);
        inverseOmega.store (scratch.inverseOmega + at);
        v.store (scratch.velocity + at);
        omegaQ.store (scratch.omegaDisplacement + at);
    }
    return n;
}

// The last pass of a full kernel over the groups of the main one: the four samples of each mode,
// from the coefficients the main pass left. Apart, each pass holds fewer values at once.
template <class V, bool picked, bool kicked, bool last>
int turnFullModes (SpringBank& bank, int base, int n, int end, const FrameLanes<V>& frame, const PassScratch& scratch,
                   int chunk, float sums[4]) noexcept
{
    const KernelArrays<V> b (bank);
    OutputLanes<V> acc;
    const auto put = GroupWriter<V, last>::forRange (n, end);
    const auto addOutput = [&] (int j, V gain, V value)
    {
        if constexpr (last)
            acc.add (j, gain, value, put.inRange);
        else
            acc.add (j, gain, value);
    };

    for (; last ? n < end : n + V::width <= end; n += V::width)
    {
        const int i = base + n, at = n - chunk;
        const V drive = V::load (b.driveGain + i), pickup = V::load (b.pickupGain + i);
        const V incCos = V::load (scratch.incrementCos + at), incSin = V::load (scratch.incrementSin + at);
        const V sigmaOverOmega = V::load (scratch.sigmaOverOmega + at);
        V cg = V::load (scratch.firstCos + at), sg = V::load (scratch.firstSin + at);
        V v = V::load (scratch.velocity + at), omegaQ = V::load (scratch.omegaDisplacement + at);
        const V kickShape = kicked ? V::load (b.kickShape + i) : V {};
        for (int j = 0; j < 4; ++j)
        {
            v = mulAdd (drive, frame.input[j], v);
            if constexpr (picked)
                v = mulAdd (V::load (b.pickWeights + pickWeightIndex (n, j)), frame.pick[j], v);
            if constexpr (kicked)
                v = mulAdd (kickShape, frame.kick[j], v);
            addOutput (j, pickup, negMulAdd (sigmaOverOmega, omegaQ, v));
            const V vNext = negMulAdd (sg, omegaQ, cg * v);
            omegaQ = mulAdd (sg, v, cg * omegaQ);
            v = vNext;
            if (j < 3)
            {
                const V cgNext = negMulAdd (sg, incSin, cg * incCos);
                sg = mulAdd (cg, incSin, sg * incCos);
                cg = cgNext;
            }
        }
        put (v, b.shiftedVelocity + i);
        put (omegaQ * V::load (scratch.inverseOmega + at), b.displacement + i);
    }

    acc.addTo (sums);
    return n;
}

// The frozen kernels: the stored per-sample rotation and decay, nothing recomputed.
template <class V, bool picked, bool last = false>
int stepFrozenModes (SpringBank& bank, int base, int n, int end, const FrameLanes<V>& frame, float sums[4]) noexcept
{
    const KernelArrays<V> b (bank);

    OutputLanes<V> acc;
    const auto put = GroupWriter<V, last>::forRange (n, end);

    for (; last ? n < end : n + V::width <= end; n += V::width)
    {
        const int i = base + n;
        const V drive = V::load (b.driveGain + i), kickShape = V::load (b.kickShape + i);
        const V pickup = V::load (b.pickupGain + i), pickupSigma = V::load (b.pickupSigma + i);
        const V rotCos = V::load (b.rotCos + i);
        const V sinOverOmega = V::load (b.rotSinOverOmega + i), sinTimesOmega = V::load (b.rotSinTimesOmega + i);

        V v = V::load (b.shiftedVelocity + i);
        V q = V::load (b.displacement + i);
        for (int j = 0; j < 4; ++j)
        {
            V excitation = mulAdd (drive, frame.input[j], kickShape * frame.kick[j]);
            if constexpr (picked)
                excitation = mulAdd (V::load (b.pickWeights + pickWeightIndex (n, j)), frame.pick[j], excitation);
            v = v + excitation;
            const V sum = mulAdd (pickup, v, mulAdd (pickupSigma, q, acc.sample[j]));
            if constexpr (last)
                acc.sample[j] = choose (put.inRange, sum, acc.sample[j]);
            else
                acc.sample[j] = sum;
            const V vNext = mulAdd (rotCos, v, sinTimesOmega * q);
            q = mulAdd (sinOverOmega, v, rotCos * q);
            v = vNext;
        }
        put (v, b.shiftedVelocity + i);
        put (q, b.displacement + i);
    }

    acc.addTo (sums);
    return n;
}

// The groups in which a full kernel's passes run: each mode is one long chain of dependent steps,
// and a group of four lanes gives the processor too few of them to overlap, so those go in pairs.
template <class Wide>
using FullGroup = std::conditional_t<(Wide::width >= 8), Wide, LanePair<Wide>>;

// The lanes of one call of a pass, and whether it takes the last, partly filled group of a range.
template <class V, bool isLast>
struct PassLanes
{
    using Lanes = V;
    static constexpr bool last = isLast;
};

// Runs pass (PassLanes, first mode) over the modes n..end-1: in groups while they last, then a
// whole group of Wide where the groups are pairs, then one group for the modes that remain. A pass
// returns the first mode it left.
template <class Wide, class Pass>
void overGroups (int n, int end, Pass&& pass)
{
    using Group = FullGroup<Wide>;
    n = pass (PassLanes<Group, false> {}, n);
    if constexpr (Group::width > Wide::width)
        n = pass (PassLanes<Wide, false> {}, n);
    if (n < end)
        pass (PassLanes<Wide, true> {}, n);
}

// A full kernel: chunk by chunk, the series (when it is formed), the main and the last pass over the
// modes, each over the groups of overGroups.
template <class Wide, KernelFamily family, bool picked, bool kicked, bool primed, SeriesUse series>
void fullKernel (SpringBank& bank, int spring, int start, int end, const BankControls& controls, double fraction,
                 const float input[4], const float pick[4], const float kick[4], float out[4])
{
    static_assert (PassScratch::modes % FullGroup<Wide>::width == 0);
    const KernelSetup k = makeKernelSetup (bank, spring, controls, fraction);
    const int base = spring * kMaxModesPerSpring;
    for (int j = 0; j < 4; ++j)
        out[j] = 0.0f;

    // The series as kept, or formed now: kept for the frames that follow, or for this one alone.
    constexpr bool formed = series != SeriesUse::held;
    constexpr bool alone = series == SeriesUse::fresh;

    PassScratch scratch;
    for (int chunk = start; chunk < end; chunk += PassScratch::modes)
    {
        const int chunkEnd = end - chunk > PassScratch::modes ? chunk + PassScratch::modes : end;
        float* const seriesAt = alone ? scratch.series : bank.dispersionSq + base;
        const int seriesFirst = alone ? chunk : 0;

        if constexpr (formed)
            overGroups<Wide> (chunk, chunkEnd, [&] (auto group, int n) {
                using L = decltype (group);
                return formSeries<typename L::Lanes, L::last> (k, bank, base, n, chunkEnd, seriesAt, seriesFirst);
            });
        overGroups<Wide> (chunk, chunkEnd, [&] (auto group, int n) {
            using L = decltype (group);
            return prepareFullModes<typename L::Lanes, family, L::last, primed> (k, bank, base, n, chunkEnd, scratch,
                                                                                   chunk, seriesAt, seriesFirst);
        });
        overGroups<Wide> (chunk, chunkEnd, [&] (auto group, int n) {
            using L = decltype (group);
            const FrameLanes<typename L::Lanes> frame (input, pick, kick);
            return turnFullModes<typename L::Lanes, picked, kicked, L::last> (bank, base, n, chunkEnd, frame, scratch,
                                                                              chunk, out);
        });
    }
}

template <class Wide, bool picked>
void frozenKernel (SpringBank& bank, int spring, int start, int end, const float input[4], const float pick[4],
                   const float kick[4], float out[4])
{
    const int base = spring * kMaxModesPerSpring;
    for (int j = 0; j < 4; ++j)
        out[j] = 0.0f;
    const FrameLanes<Wide> frame (input, pick, kick);
    const int n = stepFrozenModes<Wide, picked> (bank, base, start, end, frame, out);
    if (n < end)
        stepFrozenModes<Wide, picked, true> (bank, base, n, end, frame, out);
}

// Freezes the modes n..end-1 in whole groups, or (last) the one group that holds the remaining ones.
template <class V, bool last = false>
int freezeGroups (SpringBank& bank, int base, int n, int end) noexcept
{
    const KernelArrays<V> b (bank);
    const V period = V::broadcast (bank.samplePeriod);
    const auto put = GroupWriter<V, last>::forRange (n, end);
    for (; last ? n < end : n + V::width <= end; n += V::width)
    {
        const int i = base + n;
        V rotCos, sinOverOmega, sinTimesOmega, pickupSigma;
        frozenRotation (V::load (b.omega + i), V::load (b.decayPerSample + i), V::load (b.sigma + i),
                        V::load (b.pickupGain + i), period, rotCos, sinOverOmega, sinTimesOmega, pickupSigma);
        put (rotCos, b.rotCos + i);
        put (sinOverOmega, b.rotSinOverOmega + i);
        put (sinTimesOmega, b.rotSinTimesOmega + i);
        put (pickupSigma, b.pickupSigma + i);
    }
    return n;
}

template <class Wide>
void freezeKernel (SpringBank& bank, int spring, int start, int end)
{
    const int base = spring * kMaxModesPerSpring;
    const int n = freezeGroups<Wide> (bank, base, start, end);
    if (n < end)
        freezeGroups<Wide, true> (bank, base, n, end);
}

// Variant v of a family: series use v % 3, then the flags primed, kicked and picked in the bits of v / 3.
template <class Wide, KernelFamily family, std::size_t... v>
constexpr ModeKernelFamily kernelVariants (std::index_sequence<v...>) noexcept
{
    ModeKernelFamily f {};
    ((f.variants[v / 12][v / 6 % 2][v / 3 % 2][v % 3] =
          &fullKernel<Wide, family, v / 12 != 0, v / 6 % 2 != 0, v / 3 % 2 != 0, static_cast<SeriesUse> (v % 3)>),
     ...);
    return f;
}

template <class Wide, KernelFamily family>
constexpr ModeKernelFamily kernelFamily() noexcept
{
    return kernelVariants<Wide, family> (std::make_index_sequence<8 * seriesUses> {});
}

// Every kernel for one instruction set, on its widest lanes.
template <class Wide>
constexpr ModeKernelSet makeModeKernelSet() noexcept
{
    return { kernelFamily<Wide, KernelFamily::refresh>(),
             kernelFamily<Wide, KernelFamily::changed>(),
             kernelFamily<Wide, KernelFamily::transition>(),
             &frozenKernel<Wide, false>,
             &frozenKernel<Wide, true>,
             &freezeKernel<Wide> };
}

} // namespace tidewinder
