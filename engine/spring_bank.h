#pragma once

#include "engine/bank_controls.h"
#include "engine/mode_kernels.h"
#include "engine/spring_geometry.h"
#include "engine/spring_model.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace tidewinder
{

// The running state of one spring of the bank.
struct BankSpringState
{
    std::int32_t modeCount = 0;     // modes simulated; in a transition the larger of the old and new count
    std::int32_t newModeCount = 0;  // mode count of the model being moved to
    std::int32_t transitionPos = 0; // samples elapsed in the bank transition
    bool inTransition = false;
    std::int32_t outerCountdown = 0;  // frames the modes outside the window keep running full kernels
    std::int32_t outerPhase = 0;      // frames since that countdown started, modulo 32
    std::int32_t windowCountdown = 0; // the same for the near-curvature window
    std::int32_t windowPhase = 0;
    std::int32_t windowStart = 0; // first mode flagged near the curvature (0 when none)
    std::int32_t windowEnd = 0;   // last such mode plus 1 (0 when none)
    SpringGeometry geometry { 0.0002, 0.0025, 0.0005, 0.16, 2.0e11, 7850.0 };
    double curvatureSq = 0.0; // of the untwisted helix, 1/m^2
    double wireLength = 1.0;  // m
    float bendingSpeedSq = 0.0f;
    float barSpeedSq = 0.0f;
    float bendingBarSq = 0.0f; // bendingSpeed^2 x barSpeed^2
    // The last twist asked of twistedCurvatureSquared and its answer: a moving twist asks once per
    // frame and range, and each answer builds the twisted helix.
    mutable double memoTwist = std::numeric_limits<double>::quiet_NaN();
    mutable double memoCurvatureSq = 0.0;
    // The twisted curvature squared (as the kernels take it) at which each group's full kernels
    // last kept dispersionSq; not a number until they keep it for the modes of this model and
    // window. While it stays, a group's full kernels take dispersionSq as it stands.
    float outerSeriesCurvatureSq = std::numeric_limits<float>::quiet_NaN();
    float windowSeriesCurvatureSq = std::numeric_limits<float>::quiet_NaN();

    void forgetSeries() noexcept { outerSeriesCurvatureSq = windowSeriesCurvatureSq = std::numeric_limits<float>::quiet_NaN(); }
};

// Where the pick weight of mode n of spring 0 for sample j of the frame lives in pickWeights: one
// row of modes per sample, so that the kernels read the weights of neighbouring modes together.
constexpr int pickWeightIndex (int n, int j) noexcept
{
    return j * kMaxModesPerSpring + n;
}

// Which kernel family ran on each range of each spring in the last frame: what the tests watch
// to see a bank at rest return to its cheapest kernels.
enum class RangeKernel : std::uint8_t
{
    none,
    frozen,
    refresh,
    changed,
    transition
};

// The modal state of the tank: up to four springs of up to 3072 damped oscillators each, held as
// separate per-mode float arrays (structure of arrays) so the kernels stream through them.
// Mode n of spring s lives at index s x 3072 + n; the pick tables describe spring 0 only.
// Audio thread only; nothing is allocated after allocate().
class SpringBank
{
public:
    static constexpr int modeSlots = kMaxSprings * kMaxModesPerSpring;

    SpringBank();
    ~SpringBank();

    SpringBank (const SpringBank&) = delete;
    SpringBank& operator= (const SpringBank&) = delete;

    // Sizes and zeroes the arrays for a sample rate (not above 0 means 48 kHz); the only allocation.
    void allocate (double sampleRate);

    // Replaces the whole content by the model: every oscillator silent, every coefficient fresh.
    void loadModel (const SpringModel& model, const BankControls& controls);

    // Frequency, decay and stored rotation of every mode of a spring, from the arrays and appliedControls.
    void recomputeSpringCoefficients (int spring);

    // The stored rotation and pickupSigma of one mode from its current omega, decay and pickup.
    void freezeModeRotation (int index);

    // Silences every oscillator; coefficients, countdowns and transitions stay.
    void clearState();

    // Curvature squared of the spring twisted by a fraction; exactly curvatureSq for no twist.
    double twistedCurvatureSquared (int spring, double twist) const;

    // Places spring 0's pick point at position (fraction of the length) moving by step per sample.
    void setExcitationPosition (double position, double step);

    // The pick weight of each of spring 0's modes for each sample of the coming frame.
    void updatePickWeights();

    // The spring's immersion profile and water frequency factors for a water level.
    void applyImmersion (int spring, double level);
    void computeImmersionProfile (int spring, double level, int modeCount);

    // Advances every spring by four samples; out[s][j] is sample j of spring s. A null pick or
    // kick counts as four zeros.
    void stepFrame (const float input[4], const float* pick, const float* kick, const BankControls& controls,
                    float out[4][4]);

    // Moves to a new model without silencing: kept modes glide, new ones fade in, removed ones out.
    void applyModelIncrementally (const SpringModel& model);

    double sampleRate = 48000.0;
    float samplePeriod = 1.0f / 48000.0f;
    std::int32_t transitionLength = 1200;
    BankControls appliedControls;
    BankSpringState states[kMaxSprings];
    float shapeANorm[kMaxSprings] = { 1.0f, 1.0f, 1.0f, 1.0f };
    float shapeBNorm[kMaxSprings] = { 1.0f, 1.0f, 1.0f, 1.0f };
    bool pickMoving = false;
    std::int32_t pickMoveSamples = 0;
    std::int32_t loadedSerial = 0;

    // Per-mode arrays of modeSlots floats (null until allocate).
    float* displacement = nullptr;    // q
    float* shiftedVelocity = nullptr; // v = dq/dt + sigma q
    float* omega = nullptr;           // damped angular frequency of the last frame, rad/s
    float* sigma = nullptr;           // decay rate, 1/s
    float* decayPerSample = nullptr;  // g = exp(-sigma T) x audible
    float* rotCos = nullptr;          // stored g cos(omega T)
    float* rotSinOverOmega = nullptr;  // stored g sin(omega T) / omega
    float* rotSinTimesOmega = nullptr; // stored -g omega sin(omega T)
    float* pickupSigma = nullptr;      // -sigma x pickupGain
    float* nextCos = nullptr;          // rotation predicted for the next frame's first sample
    float* nextSin = nullptr;
    float* omegaStep = nullptr;        // frequency change per sample in the last frame
    float* driveGain = nullptr;
    float* pickupGain = nullptr;
    float* driveTarget = nullptr;
    float* pickupTarget = nullptr;
    float* driveFrom = nullptr;
    float* pickupFrom = nullptr;
    float* omega0From = nullptr;       // undamped frequency at the start of a transition
    float* kSquared = nullptr;
    float* kSquaredBar = nullptr;        // kSquared x barSpeedSq of the spring
    float* kSquaredBendingBar = nullptr; // kSquared x bendingBarSq of the spring
    float* detuneRatio = nullptr;
    float* decayShape = nullptr;
    float* inverseDecayShape = nullptr; // 1 / decayShape
    float* thermoelastic = nullptr;
    float* waterViscous = nullptr;
    float* waterLoading = nullptr;
    float* nearCurvature = nullptr;    // 1 or 0
    float* belowFloor = nullptr;       // 1 or 0
    float* audible = nullptr;          // 1, or 0 for a mode that never sounds
    float* pickShape = nullptr;
    float* kickShape = nullptr;
    float* immersionProfile = nullptr; // share of the mode's energy under water
    float* waterFactor = nullptr;      // frequency factor of the water's added mass
    float* frequencyScaleSq = nullptr; // (detuneRatio x waterFactor)^2
    // The undamped frequency squared by the kernels' series before detuning, tension and water:
    // poly(x) P / e at the curvature the mode's group last kept it at (BankSpringState).
    float* dispersionSq = nullptr;
    float* pickSin = nullptr;          // sin and cos of (n + 1) pi p, spring 0
    float* pickCos = nullptr;
    float* stepSin = nullptr;          // sin and cos of (n + 1) pi d, spring 0
    float* stepCos = nullptr;
    float* pickWeights = nullptr;      // weight of mode n on sample j of the frame, at pickWeightIndex (n, j)
    float* immersionSines = nullptr;   // scratch, kMaxModesPerSpring entries
    float* invTwoPiN = nullptr;        // 1 / (2 pi (n + 1)), kMaxModesPerSpring entries

    // The kernels in use: the widest this processor runs, unless a test or benchmark picks others.
    const ModeKernelSet* kernels;

    // The family each range ran in the last frame: [spring][range: below, inside, above the window].
    RangeKernel lastKernels[kMaxSprings][3] {};

private:
    struct FreeAligned
    {
        void operator() (float* p) const noexcept;
    };

    // The exact undamped frequency, decay, damped frequency and stored rotation of one mode.
    void recomputeMode (int spring, int index, float twistedCurvatureSq);
    float undampedFrequency (int spring, int index, float twistedCurvatureSq) const;

    // Copies a spring's geometry, speeds and shape norms from a model header.
    void takeSpringHeader (int spring, const SpringHeader& header);
    // Copies the model's per-mode values of one mode; the gains are the caller's.
    void takeModeValues (const SpringModel& model, int spring, int n);
    void findWindow (int spring, int count);
    // The products of the spring's first modes that the kernels take whole.
    void updateModeProducts (int spring, int count);

    void stepSpring (int spring, const float input[4], const float* pick, const float* kick, bool pickAny,
                     bool kickAny, bool twistChanged, bool tensionChanged, bool decayChanged,
                     const BankControls& controls, float out[4]);
    RangeKernel runRange (int spring, int start, int end, int countdown, int phase, RangeKernel family,
                          bool picked, bool kicked, SeriesUse series, const BankControls& controls, double fraction,
                          const float input[4], const float* pick, const float* kick, float out[4]);
    void stepCountdown (std::int32_t& countdown, std::int32_t& phase, int spring, int start, int end, bool window);
    void finishTransition (int spring);

    std::unique_ptr<float[], FreeAligned> storage;
};

} // namespace tidewinder
