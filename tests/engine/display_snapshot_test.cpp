/*
 * Drives a SpringEngine with silence or noise and checks the display snapshot it leaves in its
 * mailbox. A test prepares the engine, renders at least 800 samples at 48 kHz so that a snapshot
 * is published, then takes it and compares. Models are built on the calling thread, so the results
 * do not depend on a worker's timing. One test runs a separate SpringBank beside the engine as its
 * reference, fed with the request read through the inspector.
 */
#include "engine/spring_engine.h"

#include "engine/spring_model_builder.h"

#include "engine_inspector.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tidewinder
{
namespace
{

struct Rendered
{
    std::vector<float> left, right;
};

// Both input channels share one buffer, and a null `input` is handed on as null pointers, which
// the tests use for silence. The whole length goes to the engine in one call, even when it is
// longer than the 512 samples given to prepare.
Rendered render (SpringEngine& engine, const std::vector<float>* input, int numSamples)
{
    Rendered out { std::vector<float> (static_cast<size_t> (numSamples)), std::vector<float> (static_cast<size_t> (numSamples)) };
    const float* in = input != nullptr ? input->data() : nullptr;
    engine.process (in, in, out.left.data(), out.right.data(), numSamples);
    return out;
}

// Returns a value, so the check has to be EXPECT: an ASSERT can only be used in a function
// returning void. Taking empties the mailbox, so a second call needs another render first.
DisplaySnapshot takeSnapshot (SpringEngine& engine)
{
    DisplaySnapshot snapshot;
    EXPECT_TRUE (engine.getSnapshotMailbox().take (snapshot));
    return snapshot;
}

TEST (DisplaySnapshot, ALongCallPublishesExactlyOneAndSerialsCountEveryPublish)
{
    EngineParams oneSpring; // keeps the long call cheap
    oneSpring.springs = 1;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, oneSpring);
    DisplaySnapshot snapshot;

    // 10000 samples cover more than twelve stretches of 800, yet the call leaves a single snapshot
    // with serial 1.
    render (engine, nullptr, 10000);
    ASSERT_TRUE (engine.getSnapshotMailbox().take (snapshot));
    EXPECT_EQ (snapshot.serial, 1);
    EXPECT_EQ (snapshot.modelSerial, 1);
    // The first take has emptied the mailbox, and nothing was published since.
    EXPECT_FALSE (engine.getSnapshotMailbox().take (snapshot));

    // Two more publishes, one take: serials count publishes, not takes.
    render (engine, nullptr, 800);
    render (engine, nullptr, 800);
    // The later snapshot has replaced the one with serial 2, which was not taken. A reader sees
    // from the gap between 1 and 3 that it missed one.
    ASSERT_TRUE (engine.getSnapshotMailbox().take (snapshot));
    EXPECT_EQ (snapshot.serial, 3);
}

TEST (DisplaySnapshot, ShowsAtMost128ModesAndNoModesBeyondTheSpringCount)
{
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, EngineParams {});
    // Noise sets many modes moving at once, so the displacement and rate arrays have nonzero
    // entries to find.
    const auto input = test::noise (2000);
    render (engine, &input, 2000);
    const DisplaySnapshot s = takeSnapshot (engine);

    ASSERT_EQ (s.springCount, 3);
    // The first spring must have far more modes than can be shown, or the limit of 128 would not
    // be put to the test.
    ASSERT_GE (s.modeCount[0], 300);
    EXPECT_EQ (s.shownModes[0], 128);
    EXPECT_TRUE (std::any_of (s.modeState[0], s.modeState[0] + 128, [] (float q) { return q != 0.0f; }));
    EXPECT_TRUE (std::any_of (s.modeQuadrature[0], s.modeQuadrature[0] + 128, [] (float v) { return v != 0.0f; }));
    EXPECT_TRUE (std::any_of (s.modeShape[0], s.modeShape[0] + 128, [] (float a) { return a != 0.0f; }));

    // The fourth spring is not running: no modes, and the default header's geometry.
    EXPECT_EQ (s.shownModes[3], 0);
    EXPECT_EQ (s.modeCount[3], 0);
    EXPECT_EQ (s.modesWanted[3], 0);
    EXPECT_EQ (s.wireRadius[3], 0.0);
    EXPECT_EQ (s.youngsModulus[3], 2.0e11);
    EXPECT_EQ (s.density[3], 7850.0);
}

// Beside the engine, a bank of the same model takes the same input frames: the snapshot shows each
// spring's RMS over the period and, for the first modes, the bank's displacement and its rate of
// change dq/dt = v - sigma q.
TEST (DisplaySnapshot, SpringRmsAndModeValuesAreThoseOfTheBank)
{
    const EngineParams params;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, params);
    const auto input = test::noise (800);
    render (engine, &input, 800);
    const DisplaySnapshot s = takeSnapshot (engine);

    // The model is built from the engine's own current request, so both banks have the same modes
    // in the same order and can be compared index by index.
    auto model = std::make_unique<SpringModel>();
    buildSpringModel (*model, SpringEngineInspector { engine }.request());
    // Only the decay is copied; the other controls keep their defaults, which therefore have to
    // agree with what the engine derives from default parameters.
    BankControls controls;
    controls.decay = static_cast<double> (params.decay);
    SpringBank bank;
    bank.allocate (48000.0);
    bank.loadModel (*model, controls);
    double sumOfSquares[4] {};
    // One step consumes four samples. The 800 samples make exactly 200 steps, so the last one does
    // not read past the end of the input.
    for (size_t at = 0; at < input.size(); at += 4)
    {
        // Indexed by spring, then by sample within the frame.
        float out[4][4];
        bank.stepFrame (input.data() + at, nullptr, nullptr, controls, out);
        for (int spring = 0; spring < 4; ++spring)
            for (const float x : out[spring])
                sumOfSquares[spring] += static_cast<double> (x) * static_cast<double> (x);
    }

    for (int spring = 0; spring < 3; ++spring)
    {
        // The input is exactly one snapshot period long, so the engine's mean and this one run
        // over the same 800 samples.
        const double rms = std::sqrt (sumOfSquares[spring] / 800.0);
        // The tolerance below shrinks with the RMS, so a silent spring would compare zero with
        // zero and prove nothing.
        ASSERT_GT (rms, 1.0e-4) << spring;
        EXPECT_NEAR (s.springRms[spring], rms, 1.0e-6 * rms) << spring;
        for (int n = 0; n < s.shownModes[spring]; ++n)
        {
            // The bank keeps its modes in one flat array with kMaxModesPerSpring places per
            // spring, while the snapshot has a row for each: mode 5 of spring 2 is at 2 *
            // kMaxModesPerSpring + 5.
            const int i = spring * kMaxModesPerSpring + n;
            EXPECT_FLOAT_EQ (s.modeState[spring][n], bank.displacement[i]) << spring << " " << n;
            EXPECT_FLOAT_EQ (s.modeQuadrature[spring][n], bank.shiftedVelocity[i] - bank.sigma[i] * bank.displacement[i]) << spring << " " << n;
        }
    }
    EXPECT_EQ (s.springRms[3], 0.0f);
}

TEST (DisplaySnapshot, OutputPeaksIncludeHissAndDrySpringRmsNeither)
{
    // Hiss alone on silent springs: the output moves, the springs do not.
    EngineParams hiss;
    hiss.hiss = 100.0f;
    hiss.mix = 100.0f;
    SpringEngine hissing (test::inlineConfig());
    hissing.prepare (48000.0, 512, hiss);
    render (hissing, nullptr, 800);
    const DisplaySnapshot h = takeSnapshot (hissing);
    EXPECT_GT (h.outputPeakL, 0.0f);
    EXPECT_GT (h.outputPeakR, 0.0f);
    // Exactly zero, not merely small: the hiss is added to the output and does not pass through
    // the springs.
    for (float rms : h.springRms)
        EXPECT_EQ (rms, 0.0f);

    // A dry mix: the output peak is the input's, whatever the springs make of it.
    EngineParams dry;
    dry.mix = 0.0f;
    SpringEngine direct (test::inlineConfig());
    direct.prepare (48000.0, 512, dry);
    const auto input = test::noise (800, 0.5f);
    render (direct, &input, 800);
    const DisplaySnapshot d = takeSnapshot (direct);
    // The peak is the largest magnitude and may belong to a negative sample, so the search
    // compares absolute values and the result is made positive afterwards.
    const float inputPeak = std::fabs (*std::max_element (input.begin(), input.end(), [] (float a, float b) { return std::fabs (a) < std::fabs (b); }));
    // A fully dry mix passes the samples unchanged, so the peaks agree exactly and need no
    // tolerance.
    EXPECT_EQ (d.inputPeak, inputPeak);
    EXPECT_EQ (d.outputPeakL, inputPeak);
    EXPECT_EQ (d.outputPeakR, inputPeak);
    // The springs are still driven and measured although none of their sound reaches the output.
    EXPECT_GT (d.springRms[0], 0.0f);
}

// An edge of 0 means that the band has no limit on that side; with bands off both edges are 0.
TEST (DisplaySnapshot, BandEdgesAreOpenInTankModeAndFollowTheBandsOtherwise)
{
    EngineParams p;
    p.springs = 4;
    SpringEngine engine (test::inlineConfig());
    engine.prepare (48000.0, 512, p);
    render (engine, nullptr, 800);
    const DisplaySnapshot tank = takeSnapshot (engine);
    EXPECT_FALSE (tank.bandsMode);
    for (int spring = 0; spring < 4; ++spring)
        EXPECT_EQ (tank.bandLow[spring] + tank.bandHigh[spring], 0.0) << spring;

    // Four bands around 1200 Hz: spring 0 plays the third (1200..3600), spring 2 the open top one.
    p.mode = true;
    // Preparing the same engine again puts the new mode in force before the next render, so that
    // the first snapshot taken afterwards already shows the bands.
    engine.prepare (48000.0, 512, p);
    render (engine, nullptr, 800);
    const DisplaySnapshot bands = takeSnapshot (engine);
    EXPECT_TRUE (bands.bandsMode);
    EXPECT_DOUBLE_EQ (bands.bandLow[0], 1200.0);
    EXPECT_DOUBLE_EQ (bands.bandHigh[0], 3600.0);
    EXPECT_DOUBLE_EQ (bands.bandLow[2], 3600.0);
    EXPECT_EQ (bands.bandHigh[2], 0.0);
}

} // namespace
} // namespace tidewinder
