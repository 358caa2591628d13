#pragma once

#include "engine/bank_controls.h"
#include "engine/biquad.h"
#include "engine/display_snapshot.h"
#include "engine/engine_params.h"
#include "engine/excitation_state.h"
#include "engine/gain_ramp.h"
#include "engine/mode_kernels.h"
#include "engine/model_request.h"
#include "engine/model_worker.h"
#include "engine/nonblocking.h"
#include "engine/output_state.h"
#include "engine/spring_bank.h"
#include "engine/spring_model.h"
#include "engine/water_state.h"

#include <cstdint>
#include <memory>

namespace tidewinder
{

// The spring reverb: collects input in frames of four samples, runs the spring model once per
// frame and plays the frame's wet output four samples later, mixed with the undelayed dry input.
// Driven from one audio thread at a time; process() allocates nothing and takes no lock.
class SpringEngine
{
public:
    explicit SpringEngine (const EngineConfig& config);
    ~SpringEngine();

    SpringEngine (const SpringEngine&) = delete;
    SpringEngine& operator= (const SpringEngine&) = delete;

    // Rebuilds everything that depends on the sample rate and loads a freshly built model.
    // Throws std::system_error when the model worker thread cannot be started.
    void prepare (double sampleRate, int blockSize, const EngineParams& params);

    // Null inputs are silence; a null right input or output (or one equal to the left) is mono.
    void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numSamples)
        TIDEWINDER_NONBLOCKING;

    void setParameters (const EngineParams& params);

    // Silence at once, without touching the model.
    void reset();

    // Stops and joins the model worker; process() keeps working with the model it has.
    void release();

    double getSampleRate() const noexcept { return sampleRate; }

    // About sixty display snapshots a second of audio; the editor is the mailbox's only reader.
    SnapshotMailbox& getSnapshotMailbox() noexcept { return snapshotMailbox; }

    // Runs the springs on the kernels of another instruction set (the widest the processor has by
    // default), so that tests and benchmarks can compare them.
    void useModeKernels (KernelIsa isa) noexcept;

private:
    friend struct SpringEngineInspector; // read-only view for the tests

    struct Crossfade
    {
        int state = 0; // 0 idle, 1 fading out, 2 fading in
        float gain = 1.0f;
        float step = 0.0f;
        int length = 1680;
    };

    // One-pole smoother that lands exactly on its target once close enough.
    struct OnePole
    {
        double value = 0.0;
        double coefficient = 0.0;

        double advance (double target) noexcept;
    };

    // Twist and tension: a 60 Hz low-pass that holds its target exactly once it has arrived, so
    // that a control at rest is bit-stable and the bank sees no change.
    struct ControlSmoother
    {
        Biquad filter;
        double target = 0.0;
        double value = 0.0;

        double advance (double newTarget) noexcept;
        void settle (double newTarget) noexcept;
    };

    void runFrame();
    void smoothControls();
    void resetSmoothers();
    void updateMixTargets();

    // Excitation: pluck, scrape and kick.
    void startPluck();
    void startKick();
    void setPickHardness (double hardness);
    void placePickAtRest (double position);
    void restBankPick (double position);
    double scrapeTurns() const noexcept;
    void updatePickPosition();
    void renderExcitation (float pick[4], float kick[4]);
    void resetExcitation();

    // Water and slosh: writes the springs' immersion for the frame.
    void prepareWater();
    void updateWater (const float input[4], bool kicked, double immersion[4]);
    void resetWater();

    // Output stage.
    void prepareOutputStage();
    void renderWetFrame (float springs[4][4], const float input[4]);
    void resetOutputStage();
    float springGain (int spring) const noexcept;
    float audibleSpringFraction() const noexcept;
    void settleSpringGains() noexcept;
    void setPansToTargets() noexcept;
    void updateOutputTargets() noexcept;

    // Model requests, hand-over and crossfade.
    ModelRequest makeModelRequest() const;
    void takeRunningModel (const SpringModel& model);
    void requestModelIfChanged();
    void takeFinishedModel();
    void handOverModel();
    bool needsCrossfade (const SpringModel& model) const;
    void applyModelInPlace();
    void applyPendingModel();
    float advanceCrossfade();
    void settleCrossfadeForReset();

    // Display snapshot.
    void publishSnapshot();
    void cacheDisplayShapes (const SpringModel& model);

    EngineConfig config;
    double sampleRate = 48000.0;
    EngineParams params;

    SpringBank bank;
    std::unique_ptr<SpringModel> currentModel = std::make_unique<SpringModel>(); // the newest model received or built
    std::unique_ptr<SpringModel> pendingModel = std::make_unique<SpringModel>(); // waits for the silent point of a crossfade

    Crossfade crossfade;

    ModelWorker worker;
    ModelRequest currentRequest;
    std::int32_t requestSerial = 0;

    SpringHeader runningHeaders[kMaxSprings] {}; // of the model the bank plays now

    int lastPluckCount = 0;
    int lastKickCount = 0;

    // The frame being collected and the wet output of the last frame.
    float inputRing[4] {};
    float wetLeftRing[4] {};
    float wetRightRing[4] {};
    int ringPosition = 0;

    // Control smoothers, stepped once per frame (the pick position once per 16 samples).
    ControlSmoother twistSmoother, tensionSmoother;
    Biquad pickSmoother;
    double previousPickPosition = 0.3, pickPosition = 0.3;
    int pickCountdown = 0;
    OnePole decaySmoother { 4.4, 0.0 };
    OnePole decayMulSmoother[4] { { 1.0, 0.0 }, { 1.0, 0.0 }, { 1.0, 0.0 }, { 1.0, 0.0 } };

    // The frame's smoothed controls and immersion for the bank.
    BankControls bankControls;

    GainRamp dryRamp, wetRamp, outputRamp;

    int samplesSinceSnapshot = 0;
    int snapshotCountdown = 0;
    int snapshotPeriod = 800;
    float inputPeak = 0.0f, outputPeakLeft = 0.0f, outputPeakRight = 0.0f;
    SnapshotMailbox snapshotMailbox;
    DisplaySnapshot snapshot; // the working copy, filled and published on the audio thread
    std::int32_t snapshotSerial = 0;
    float displayShapes[kMaxSprings][kShownModes] {}; // shape weights of the running model's first modes

    // The running model as the output stage and the scrape see it.
    int runningSpringCount = 3;
    bool runningBands = false;
    float pickedSpringTurns = 320.0f;   // turns of spring 0, which the pick plays
    float pickedSpringLength = 0.16f;   // m

    ExcitationState excitation;
    WaterState water;
    OutputState output;

    // What the output stage's glides move toward, from the parameters and the running model: worked
    // out when either changes, not every frame.
    struct OutputTargets
    {
        float hiss = 0.0f, splash = 0.0f;
        float springGain[4] {};
        float audibleFraction = 1.0f;
        float panLeft[4] {}, panRight[4] {};
    };
    OutputTargets outputTargets;

    double noiseScale = 1.0; // keeps the excitation's energy per second independent of the sample rate
};

} // namespace tidewinder
