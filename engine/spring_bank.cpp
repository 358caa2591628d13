/*
 * Stores the vibration modes of all springs in parallel float arrays and derives the coefficients
 * that move them from a spring model and the play controls. allocate lays out the memory, and
 * loadModel then fills it: geometry first, then the values of the modes, then frequencies, decays
 * and rotations. Spring s owns the slots from s * kMaxModesPerSpring on, a layout the methods
 * share. The pick tables set by setExcitationPosition feed updatePickWeights, while applyImmersion
 * replaces the water terms of a loaded spring.
 */
#include "engine/spring_bank.h"

#include "engine/float_lanes.h"
#include "engine/helix_dispersion.h"
#include "engine/mode_decay.h"
#include "engine/mode_kernels.h"
#include "engine/rotation_terms.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <new>

namespace tidewinder
{

namespace
{
    using ModeArray = float* SpringBank::*;

    // Every per-mode array of modeSlots entries.
    constexpr ModeArray modeArrays[] = {
        &SpringBank::displacement, &SpringBank::shiftedVelocity, &SpringBank::omega, &SpringBank::sigma,
        &SpringBank::decayPerSample, &SpringBank::rotCos, &SpringBank::rotSinOverOmega,
        &SpringBank::rotSinTimesOmega, &SpringBank::pickupSigma, &SpringBank::nextCos, &SpringBank::nextSin,
        &SpringBank::omegaStep, &SpringBank::driveGain, &SpringBank::pickupGain, &SpringBank::driveTarget,
        &SpringBank::pickupTarget, &SpringBank::driveFrom, &SpringBank::pickupFrom, &SpringBank::omega0From,
        &SpringBank::kSquared, &SpringBank::kSquaredBar, &SpringBank::kSquaredBendingBar, &SpringBank::detuneRatio,
        &SpringBank::decayShape, &SpringBank::inverseDecayShape, &SpringBank::frequencyScaleSq,
        &SpringBank::dispersionSq, &SpringBank::thermoelastic,
        &SpringBank::waterViscous, &SpringBank::waterLoading, &SpringBank::nearCurvature, &SpringBank::belowFloor,
        &SpringBank::audible, &SpringBank::pickShape, &SpringBank::kickShape, &SpringBank::immersionProfile,
        &SpringBank::waterFactor, &SpringBank::pickSin, &SpringBank::pickCos, &SpringBank::stepSin,
        &SpringBank::stepCos, &SpringBank::pickWeights
    };

    // The two tables of one entry per mode number.
    constexpr ModeArray modeTables[] = { &SpringBank::immersionSines, &SpringBank::invTwoPiN };

    // What a full model load zeroes for every mode of a spring.
    constexpr ModeArray clearedOnLoad[] = {
        &SpringBank::displacement, &SpringBank::shiftedVelocity, &SpringBank::omega, &SpringBank::sigma,
        &SpringBank::decayPerSample, &SpringBank::rotCos, &SpringBank::rotSinOverOmega,
        &SpringBank::rotSinTimesOmega, &SpringBank::driveGain, &SpringBank::pickupGain, &SpringBank::pickupSigma,
        &SpringBank::audible, &SpringBank::omega0From, &SpringBank::driveFrom, &SpringBank::pickupFrom,
        &SpringBank::driveTarget, &SpringBank::pickupTarget
    };

    // Arrays are spaced by a cache line beyond their size, so that equal indices of different
    // arrays do not fall on the same offset within a 4 KiB page.
    constexpr std::size_t alignment = 64;
    constexpr std::size_t arrayStride = SpringBank::modeSlots + alignment / sizeof (float);
    constexpr std::size_t tableStride = kMaxModesPerSpring + alignment / sizeof (float);
    // The lists above decide both this size and where the pointers go in allocate. An array member
    // left out of them gets no memory.
    constexpr std::size_t storageFloats = std::size (modeArrays) * arrayStride + std::size (modeTables) * tableStride;

    constexpr double pi = 3.14159265358979323846;

    float waterFactorOf (float loading, float profile) noexcept
    {
        // Water loading adds mass and so lowers the frequency: loading 3 at profile 1 gives 0.5. A
        // dry mode gets exactly 1.
        return profile != 0.0f ? 1.0f / std::sqrt (loading * profile + 1.0f) : 1.0f;
    }
} // namespace

// Memory from the aligned operator new has to be released with the same alignment, so this must
// match the allocation in allocate.
void SpringBank::FreeAligned::operator() (float* p) const noexcept
{
    ::operator delete (p, std::align_val_t { alignment });
}

// The kernel set is chosen once, at construction, for the fastest instruction set found.
SpringBank::SpringBank() : kernels (&modeKernels (fastestKernelIsa())) {}

SpringBank::~SpringBank() = default;

// Wipes whatever model was loaded, so loadModel has to follow before the bank can sound. A
// repeated call reuses the memory and the array pointers stay valid.
void SpringBank::allocate (double fs)
{
    // Written as a negated test so that NaN also falls back to 48 kHz.
    if (! (fs > 0.0))
        fs = 48000.0;
    sampleRate = fs;
    samplePeriod = static_cast<float> (1.0 / fs);

    if (storage == nullptr)
    {
        storage.reset (static_cast<float*> (::operator new (storageFloats * sizeof (float), std::align_val_t { alignment })));
        float* next = storage.get();
        for (const ModeArray array : modeArrays)
        {
            this->*array = next;
            next += arrayStride;
        }
        for (const ModeArray table : modeTables)
        {
            this->*table = next;
            next += tableStride;
        }
    }
    // Fresh memory is uninitialised and reused memory holds old modes; both start from zero here.
    // The constant table must therefore be filled after this line.
    std::fill (storage.get(), storage.get() + storageFloats, 0.0f);
    for (int n = 0; n < kMaxModesPerSpring; ++n)
        invTwoPiN[n] = static_cast<float> ((1.0 / (2.0 * pi)) / (n + 1));

    // A length of 25 ms, rounded to whole four-sample frames and at least one of them: 1200
    // samples at 48 kHz, 1104 at 44.1 kHz.
    transitionLength = static_cast<std::int32_t> (std::max (4L, 4L * std::lround (0.00625 * fs)));

    for (auto& state : states)
        state = BankSpringState {};
}

// Has to run before takeModeValues for the same spring, which reads the wire length and the shape
// norms set here.
void SpringBank::takeSpringHeader (int spring, const SpringHeader& header)
{
    BankSpringState& st = states[spring];
    st.geometry = header.geometry;
    // NaN compares unequal to every twist, so the next non-zero twist recomputes the curvature for
    // the new geometry.
    st.memoTwist = std::numeric_limits<double>::quiet_NaN();
    const HelixDispersion h = HelixDispersion::fromGeometry (st.geometry);
    st.curvatureSq = h.curvature * h.curvature;
    st.wireLength = h.wireLength;
    const double bendingSq = h.bendingSpeed * h.bendingSpeed;
    const double barSq = h.barSpeed * h.barSpeed;
    st.bendingSpeedSq = static_cast<float> (bendingSq);
    st.barSpeedSq = static_cast<float> (barSq);
    // The product is formed in double and narrowed once, which avoids multiplying two already
    // rounded floats.
    st.bendingBarSq = static_cast<float> (bendingSq * barSq);
    shapeANorm[spring] = header.shapeANorm;
    shapeBNorm[spring] = header.shapeBNorm;
}

void SpringBank::takeModeValues (const SpringModel& model, int spring, int n)
{
    // The model packs its springs' modes one after another, while the bank gives each spring a
    // fixed block. With firstMode 300, mode 5 of spring 1 is read at 305 and stored at
    // kMaxModesPerSpring + 5.
    const int m = model.headers[spring].firstMode + n;
    const int i = spring * kMaxModesPerSpring + n;
    // Mode n has n + 1 half waves along the wire, hence the wave number (n + 1) pi / length.
    const double k = pi / states[spring].wireLength * (n + 1);
    kSquared[i] = static_cast<float> (k * k);
    detuneRatio[i] = model.detuneRatio[m];
    decayShape[i] = model.t60Shape[m];
    inverseDecayShape[i] = 1.0f / decayShape[i];
    thermoelastic[i] = model.thermoelastic[m];
    waterViscous[i] = model.waterViscous[m];
    waterLoading[i] = model.waterLoading[m];
    // Reads the immersion profile, so computeImmersionProfile must have run for this spring.
    waterFactor[i] = waterFactorOf (waterLoading[i], immersionProfile[i]);
    pickShape[i] = shapeANorm[spring] * model.shapeA[m];
    kickShape[i] = model.shapeB[m] * shapeBNorm[spring];
    // Flags are kept as 1 and 0 in float arrays, which lets them sit beside the other mode values;
    // later tests compare with exactly 1.
    nearCurvature[i] = model.nearCurvature[m] != 0 ? 1.0f : 0.0f;
    belowFloor[i] = model.belowFloor[m] != 0 ? 1.0f : 0.0f;
    // A mode below the floor keeps its slot, so indices stay aligned with the mode number, but it
    // is neither driven nor picked up.
    const bool silent = model.belowFloor[m] != 0;
    driveTarget[i] = silent ? 0.0f : model.drive[m];
    pickupTarget[i] = silent ? 0.0f : model.pickup[m];
}

// Must be repeated whenever waterFactor changes, since the frequency scale is built from it.
void SpringBank::updateModeProducts (int spring, int count)
{
    const BankSpringState& st = states[spring];
    const int base = spring * kMaxModesPerSpring;
    for (int i = base; i < base + count; ++i)
    {
        kSquaredBar[i] = kSquared[i] * st.barSpeedSq;
        kSquaredBendingBar[i] = kSquared[i] * st.bendingBarSq;
        const float scale = detuneRatio[i] * waterFactor[i];
        // Squared so that it scales a squared frequency directly: detune 1 with water factor 0.5
        // gives 0.25.
        frequencyScaleSq[i] = scale * scale;
    }
}

// Finds the smallest range that holds all flagged modes, with the end exclusive. Flags at 3, 4 and
// 7 give 3 to 8, so the unflagged 5 and 6 are inside; no flags give the empty range 0 to 0.
void SpringBank::findWindow (int spring, int count)
{
    BankSpringState& st = states[spring];
    const float* flags = nearCurvature + spring * kMaxModesPerSpring;
    st.windowStart = st.windowEnd = 0;
    for (int n = 0; n < count; ++n)
    {
        if (flags[n] != 1.0f)
            continue;
        // An end of 0 means nothing was found yet, because a find sets it to at least 1.
        if (st.windowEnd == 0)
            st.windowStart = n;
        st.windowEnd = n + 1;
    }
}

// Replaces the whole bank at once: motion is cleared and the gains start on their targets, with no
// fade from the former model.
void SpringBank::loadModel (const SpringModel& model, const BankControls& controls)
{
    for (int s = 0; s < kMaxSprings; ++s)
    {
        const int base = s * kMaxModesPerSpring;
        // Whole blocks are cleared, also for springs the new model lacks, so no values of an
        // earlier, larger model remain.
        for (const ModeArray array : clearedOnLoad)
            std::fill (this->*array + base, this->*array + base + kMaxModesPerSpring, 0.0f);

        BankSpringState& st = states[s];
        st = BankSpringState {};
        if (s >= model.springCount)
            continue;

        const SpringHeader& header = model.headers[s];
        takeSpringHeader (s, header);
        st.modeCount = st.newModeCount = header.modeCount;
        // Comes before the mode loop because takeModeValues derives the water factor from this
        // profile.
        computeImmersionProfile (s, controls.immersion[s], st.modeCount);
        for (int n = 0; n < st.modeCount; ++n)
        {
            takeModeValues (model, s, n);
            driveGain[base + n] = driveTarget[base + n];
            pickupGain[base + n] = pickupTarget[base + n];
        }
        updateModeProducts (s, st.modeCount);
    }

    // Has to be stored before the loop below: the recomputation reads twist, tension and decay
    // from appliedControls, not from the argument.
    appliedControls = controls;
    for (int s = 0; s < kMaxSprings; ++s)
    {
        recomputeSpringCoefficients (s);
        findWindow (s, states[s].modeCount);
    }
    loadedSerial = model.serial;
}

// Rebuilding the dispersion is the costly part, so the last twist of each spring is remembered.
// The method is const but writes that memo, so two threads must not call it for one spring at the
// same time.
double SpringBank::twistedCurvatureSquared (int spring, double twist) const
{
    const BankSpringState& st = states[spring];
    // Without twist the curvature from the header applies, and the memo is left as it was.
    if (twist == 0.0)
        return st.curvatureSq;
    if (twist != st.memoTwist)
    {
        const double curvature = HelixDispersion::fromGeometry (twistGeometry (st.geometry, twist)).curvature;
        st.memoTwist = twist;
        st.memoCurvatureSq = curvature * curvature;
    }
    return st.memoCurvatureSq;
}

float SpringBank::undampedFrequency (int spring, int i, float twistedCurvatureSq) const
{
    const BankSpringState& st = states[spring];
    // Flagged modes keep the untwisted curvature, so twist does not shift their frequency.
    const float kappaSq = nearCurvature[i] == 1.0f ? static_cast<float> (st.curvatureSq) : twistedCurvatureSq;
    const float kSq = kSquared[i];
    const float d = kappaSq - kSq;
    const float e = d * d * st.bendingSpeedSq + (kappaSq + kSq) * st.barSpeedSq;
    const float p = kSq * st.bendingBarSq * d * d;
    // The squared frequency is the lower root of x^2 - e x + p = 0. Writing it as 2p / (e + root)
    // avoids subtracting two nearly equal numbers: e = 5, p = 4 gives 8 / (5 + 3) = 1, the other
    // root being 4. The max keeps rounding from putting a negative value under the square root.
    const float root = std::sqrt (2.0f * p / (std::sqrt (std::max (e * e - 4.0f * p, 0.0f)) + e));
    // Tension is a fraction: 0.05 raises the frequency by 5 percent.
    return root * detuneRatio[i] * static_cast<float> (1.0 + appliedControls.tension) * waterFactor[i];
}

// The order matters: the damped frequency needs the decay rate, and freezeModeRotation reads the
// arrays written just before it. The caller must have set audible for this mode.
void SpringBank::recomputeMode (int spring, int i, float twistedCurvatureSq)
{
    const float omega0 = undampedFrequency (spring, i, twistedCurvatureSq);
    omega0From[i] = omega0;

    constexpr double ln1000 = 6.907755278982137;
    // A fall of 60 dB is a factor of 1000 in amplitude, hence ln 1000 over the decay time: 4.4 s
    // with a multiplier of 1 gives a rate of 1.57 per second.
    const auto decayRate = static_cast<float> (ln1000 / (appliedControls.decayMul[spring] * appliedControls.decay));
    BaselineScalar rate, g;
    modeDecay<BaselineScalar> ({ decayRate }, { inverseDecayShape[i] }, { thermoelastic[i] }, { immersionProfile[i] },
                               { waterViscous[i] }, { audible[i] }, { samplePeriod }, rate, g);
    sigma[i] = rate.value;
    decayPerSample[i] = g.value;
    omega[i] = dampedFrequency (BaselineScalar { omega0 * omega0 }, rate).value;
    freezeModeRotation (i);
}

void SpringBank::recomputeSpringCoefficients (int spring)
{
    const auto twisted = static_cast<float> (twistedCurvatureSquared (spring, appliedControls.twist));
    const int base = spring * kMaxModesPerSpring;
    for (int i = base; i < base + states[spring].modeCount; ++i)
    {
        if (belowFloor[i] == 1.0f)
        {
            audible[i] = 0.0f;
            // Zeroed before recomputeMode, because the frozen rotation takes pickupSigma from the
            // pickup gain.
            pickupGain[i] = driveGain[i] = 0.0f;
        }
        else
        {
            audible[i] = 1.0f;
        }
        recomputeMode (spring, i, twisted);
    }
}

// The results are snapshots: a later change of omega, sigma, decay or pickup gain leaves them
// stale until this runs again.
void SpringBank::freezeModeRotation (int i)
{
    BaselineScalar c, sinOverOmega, sinTimesOmega, ps;
    frozenRotation<BaselineScalar> ({ omega[i] }, { decayPerSample[i] }, { sigma[i] }, { pickupGain[i] }, { samplePeriod },
                                    c, sinOverOmega, sinTimesOmega, ps);
    rotCos[i] = c.value;
    rotSinOverOmega[i] = sinOverOmega.value;
    rotSinTimesOmega[i] = sinTimesOmega.value;
    pickupSigma[i] = ps.value;
}

// Stops the motion and keeps coefficients and gains, so the springs respond to the next input as
// before. The output stage calls it when render reports a runaway.
void SpringBank::clearState()
{
    for (int s = 0; s < kMaxSprings; ++s)
    {
        const int base = s * kMaxModesPerSpring;
        std::fill (displacement + base, displacement + base + states[s].modeCount, 0.0f);
        std::fill (shiftedVelocity + base, shiftedVelocity + base + states[s].modeCount, 0.0f);
    }
}

namespace
{
    // The sine and cosine of (n + 1) a for n = 0 .. count - 1, in double, handed to use (n, sine,
    // cosine): from one library sine and cosine by angle addition, in four recurrences that each
    // step by 4 a, so that their chains of dependent products overlap.
    template <class Use>
    void forEachHarmonic (double a, int count, Use use)
    {
        const double sinA = std::sin (a), cosA = std::cos (a);
        double s[4] = { sinA }, c[4] = { cosA };
        // Adding a three times gives the sines and cosines of a, 2a, 3a and 4a, one start value
        // for each recurrence.
        for (int k = 1; k < 4; ++k)
        {
            s[k] = c[k - 1] * sinA + s[k - 1] * cosA;
            c[k] = c[k - 1] * cosA - s[k - 1] * sinA;
        }
        // Saved before the loop, which overwrites s[3] and c[3].
        const double sinStep = s[3], cosStep = c[3]; // of 4 a

        int n = 0;
        for (; n + 4 <= count; n += 4)
            for (int k = 0; k < 4; ++k)
            {
                use (n + k, s[k], c[k]);
                // Held aside because the cosine on the next line still needs the old sine.
                const double next = c[k] * sinStep + s[k] * cosStep;
                c[k] = c[k] * cosStep - s[k] * sinStep;
                s[k] = next;
            }
        // The recurrences already point at the modes left over. With count 6 the loop above serves
        // 0 to 3, and s[0] and s[1] then hold 5a and 6a for modes 4 and 5.
        for (int k = 0; n + k < count; ++k)
            use (n + k, s[k], c[k]);
    }
} // namespace

// The pick acts on the first spring, so its mode count sets the length. Mode n has the shape
// sin((n + 1) pi x): at position 0.5 mode 0 gets 1 and mode 1 about 0. The step is the movement
// per sample and is turned into angles the same way.
void SpringBank::setExcitationPosition (double position, double step)
{
    forEachHarmonic (pi * position, states[0].modeCount, [this] (int n, double s, double c) {
        pickSin[n] = static_cast<float> (s);
        pickCos[n] = static_cast<float> (c);
    });
    forEachHarmonic (pi * step, states[0].modeCount, [this] (int n, double s, double c) {
        stepSin[n] = static_cast<float> (s);
        stepCos[n] = static_cast<float> (c);
    });
    pickMoveSamples = 0;
}

namespace
{
    // The pick weights of a moving point for the modes from n on, whole groups of V::width: each
    // sample turns the mode's pick angle by its step once more, and the tables end one frame on.
    // Returns the first mode left.
    template <class V>
    int turnPickWeights (SpringBank& bank, int n, int count) noexcept
    {
        for (; n + V::width <= count; n += V::width)
        {
            // The tables hold the angle at the frame's first sample, so sample j is weighted for
            // the position after j steps.
            V s = V::load (bank.pickSin + n), c = V::load (bank.pickCos + n);
            const V stepS = V::load (bank.stepSin + n), stepC = V::load (bank.stepCos + n);
            const V shape = V::load (bank.pickShape + n);
            for (int j = 0; j < 4; ++j)
            {
                (shape * s).store (bank.pickWeights + pickWeightIndex (n, j));
                // Angle addition: the sine and cosine of the sum come from the old pair, so the
                // new sine waits in nextS until the cosine is done.
                const V nextS = mulAdd (stepS, c, stepC * s);
                c = negMulAdd (stepS, s, stepC * c);
                s = nextS;
            }
            s.store (bank.pickSin + n);
            c.store (bank.pickCos + n);
        }
        return n;
    }
} // namespace

// With a moving pick a call also advances the tables by one frame, so it must run exactly once per
// frame. Rounding builds up in them until setExcitationPosition computes them afresh.
void SpringBank::updatePickWeights()
{
    const int count = states[0].modeCount;
    if (! pickMoving)
    {
        float* const first = pickWeights + pickWeightIndex (0, 0);
        for (int n = 0; n < count; ++n)
            first[n] = pickSin[n] * pickShape[n];
        // A resting pick has the same weight for all four samples, so one row is computed and
        // copied.
        for (int j = 1; j < 4; ++j)
            std::copy (first, first + count, pickWeights + pickWeightIndex (0, j));
        return;
    }

    int n = 0;
#if TIDEWINDER_HAS_SSE2_LANES || TIDEWINDER_HAS_NEON_LANES
    n = turnPickWeights<FourLanes> (*this, 0, count);
#endif
    // Takes the modes that do not fill a whole group, or all of them where no lanes exist.
    turnPickWeights<BaselineScalar> (*this, n, count);
}

void SpringBank::computeImmersionProfile (int spring, double level, int count)
{
    float* profile = immersionProfile + spring * kMaxModesPerSpring;
    // The negated test sends NaN the same way as a dry spring: a profile of zero.
    if (! (level > 0.0))
    {
        std::fill (profile, profile + count, 0.0f);
        return;
    }

    // 2 x the integral of sin^2((n + 1) pi x) over the immersed length L.
    const double depth = std::min (level, 1.0);
    // The integral comes to L - sin(2 pi (n + 1) L) / (2 pi (n + 1)). For L = 0.25 mode 0 gets
    // 0.25 - 0.159 = 0.091 and mode 1 gets 0.25; full immersion gives 1. The sine table is scratch
    // space shared by the springs and is overwritten by each wet call.
    forEachHarmonic (2.0 * pi * depth, count, [this] (int n, double s, double) { immersionSines[n] = static_cast<float> (s); });
    const auto l = static_cast<float> (depth);
    for (int n = 0; n < count; ++n)
        profile[n] = l - invTwoPiN[n] * immersionSines[n];
}

namespace
{
    // 1 / sqrt(loading x profile + 1) for whole groups of V::width modes; returns the first left.
    template <class V>
    int waterFactors (const float* loading, const float* profile, float* factor, int n, int count) noexcept
    {
        const V one = V::broadcast (1.0f);
        for (; n + V::width <= count; n += V::width)
            reciprocalSquareRoot (mulAdd (V::load (loading + n), V::load (profile + n), one)).store (factor + n);
        // Tells the caller where the next, narrower pass has to start.
        return n;
    }
} // namespace

// Works in a fixed order: profile, water factor, then the products built from the factor. The
// stored omega and frozen rotations are not touched here.
void SpringBank::applyImmersion (int spring, double level)
{
    const int count = states[spring].modeCount;
    computeImmersionProfile (spring, level, count);

    const int base = spring * kMaxModesPerSpring;
    float* factor = waterFactor + base;
    if (! (level > 0.0))
    {
        std::fill (factor, factor + count, 1.0f);
        // Still needed when dry, since the frequency scale may hold the factor of an earlier water
        // level.
        updateModeProducts (spring, count);
        return;
    }

    const float* loading = waterLoading + base;
    const float* profile = immersionProfile + base;
    int n = 0;
#if TIDEWINDER_HAS_SSE2_LANES || TIDEWINDER_HAS_NEON_LANES
    // Eight at a time by the refined hardware estimate, the rest exactly.
    n = waterFactors<FourLanes> (loading, profile, factor, 0, count - count % 8);
#endif
    // With 21 modes the lanes take 16 and this call the last 5; without lanes n is 0 and it takes
    // them all.
    waterFactors<BaselineScalar> (loading, profile, factor, n, count);
    updateModeProducts (spring, count);
}

} // namespace tidewinder
