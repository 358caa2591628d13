#include "engine/spring_engine.h"

#include "engine_inspector.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace tidewinder
{
namespace
{

constexpr int inputSamples = 12000; // 0.25 s of steady noise at 48 kHz
constexpr int settledFrom = 6000;   // the level is measured over its last 0.125 s
constexpr int silentSamples = 3000; // then 62.5 ms without input, the steps going on
constexpr int blockSamples = 512;   // a host's block

// Each mode's amplitude squared, |v + i omega q|^2: what its rotation keeps and its decay shrinks.
std::vector<double> modeEnergies (const SpringBank& bank)
{
    std::vector<double> energies (static_cast<size_t> (bank.states[0].modeCount));
    for (size_t n = 0; n < energies.size(); ++n)
    {
        const double v = bank.shiftedVelocity[n];
        const double omegaQ = static_cast<double> (bank.omega[n]) * static_cast<double> (bank.displacement[n]);
        energies[n] = v * v + omegaQ * omegaQ;
    }
    return energies;
}

// One fully wet spring, its modes up to 5 kHz, whose length steps between 16 and 18 cm every
// periodFrames frames (never for 0), each step a change taken over in place. Built at once, a
// step lands on its frame. On the worker, steps within a block coalesce into one model, which
// lands at the start of the next block, as when a host renders in real time: before each block
// the stepper waits until the worker has built what was asked for.
class LengthStepper
{
public:
    LengthStepper (bool useWorkerThread, int periodFrames)
        : engine (configFor (useWorkerThread)), period (4 * periodFrames), onWorker (useWorkerThread)
    {
        params.springs = 1;
        params.mix = 100.0f;
        engine.prepare (48000.0, 512, params);
    }

    // Renders the input (null: silence) in calls that end where the next step or block falls.
    void render (const float* input, float* output, int numSamples)
    {
        for (int done = 0; done < numSamples;)
        {
            if (period > 0 && untilStep == 0)
            {
                params.length = params.length == 16.0f ? 18.0f : 16.0f;
                engine.setParameters (params);
                untilStep = period;
            }
            int n = numSamples - done;
            if (onWorker && untilBlock == 0 && ! workerCaughtUp())
            {
                // The worker takes the newest request within 5 ms and builds it in well under a
                // millisecond; a call takes the model once it is there.
                std::this_thread::sleep_for (std::chrono::microseconds (500));
                n = 1;
            }
            else if (onWorker)
            {
                untilBlock = untilBlock == 0 ? blockSamples : untilBlock;
                n = std::min (n, untilBlock);
            }
            if (period > 0)
                n = std::min (n, untilStep);
            engine.process (input != nullptr ? input + done : nullptr, nullptr, output + done, nullptr, n);
            done += n;
            untilStep -= n;
            untilBlock = std::max (untilBlock - n, 0);
        }
    }

    const SpringBank& bank() const { return SpringEngineInspector { engine }.bank(); }

private:
    bool workerCaughtUp() const { return bank().loadedSerial == SpringEngineInspector { engine }.requestSerial(); }

    static EngineConfig configFor (bool useWorkerThread)
    {
        EngineConfig config;
        config.useWorkerThread = useWorkerThread;
        config.maxModeFrequency = 5000.0;
        return config;
    }

    SpringEngine engine;
    EngineParams params;
    int period;
    bool onWorker;
    int untilStep = 0;
    int untilBlock = 0;
};

struct Played
{
    double level;       // RMS of the wet output once settled
    double worstGrowth; // the largest ratio of a mode's energy after the silence to that when the input stopped
};

Played play (bool useWorkerThread, int periodFrames)
{
    LengthStepper stepper (useWorkerThread, periodFrames);
    const std::vector<float> input = test::noise (inputSamples);
    std::vector<float> output (input.size()), tail (silentSamples);
    stepper.render (input.data(), output.data(), inputSamples);
    const std::vector<double> atStop = modeEnergies (stepper.bank());
    stepper.render (nullptr, tail.data(), silentSamples);
    const std::vector<double> after = modeEnergies (stepper.bank());

    Played played { 0.0, 0.0 };
    for (size_t i = settledFrom; i < output.size(); ++i)
        played.level += static_cast<double> (output[i]) * static_cast<double> (output[i]);
    played.level = std::sqrt (played.level / (output.size() - settledFrom));
    for (size_t n = 0; n < std::min (atStop.size(), after.size()); ++n)
        if (after[n] > 0.0)
            played.worstGrowth = std::max (played.worstGrowth, atStop[n] > 0.0 ? after[n] / atStop[n] : HUGE_VAL);
    return played;
}

// Each step glides every mode to its frequency in the other model; it carries some of them
// across the dip of the dispersion at the coil's curvature, by a factor of up to 75. Steps
// that come faster than a glide lasts start from a glide half done, and steps at a steady rate
// swing the modes' frequencies at that rate. However often it comes, a step must carry each
// mode's amplitude across and add no energy.
class InPlaceModelChanges : public testing::TestWithParam<bool>
{
};

TEST_P (InPlaceModelChanges, KeepTheWetLevelAndAddNoEnergyAtAnyRate)
{
    const Played steady = play (GetParam(), 0);
    ASSERT_GT (steady.level, 0.01);

    // In frames: every frame; at a rate that swings modes near 1 kHz at twice their frequency;
    // while glides overlap; just as a glide ends; every 50 ms.
    for (const int period : { 1, 3, 40, 300, 600 })
    {
        SCOPED_TRACE ("a step every " + std::to_string (period) + " frames");
        const Played changed = play (GetParam(), period);
        EXPECT_LT (changed.level, 2.0 * steady.level);
        EXPECT_GT (changed.level, 0.5 * steady.level);
        // Without input every mode only decays, however the steps go on.
        EXPECT_LT (changed.worstGrowth, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P (Building, InPlaceModelChanges, testing::Bool(),
                          [] (const testing::TestParamInfo<bool>& info) { return info.param ? "OnTheWorkerThread" : "AtOnce"; });

} // namespace
} // namespace tidewinder
