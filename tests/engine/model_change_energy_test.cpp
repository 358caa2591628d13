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

constexpr int inputSamples = 24000; // 0.5 s of steady noise at 48 kHz
constexpr int settledFrom = 12000;  // the level is measured over its last 0.25 s
constexpr int silentSamples = 6000; // then 0.125 s without input, the steps going on
constexpr int blockFrames = 128;    // a host's block of 512 samples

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

// One fully wet spring whose length steps between 16 and 18 cm every periodFrames frames (never
// for 0), each step a change taken over in place. On the worker, steps a block or more apart wait
// until their model has landed, so that they land where the period says; closer ones coalesce,
// as they do while a knob turns fast.
class LengthStepper
{
public:
    LengthStepper (bool useWorkerThread, int periodFrames)
        : engine (configFor (useWorkerThread)), period (4 * periodFrames),
          waitsForModels (useWorkerThread && periodFrames >= blockFrames)
    {
        params.springs = 1;
        params.mix = 100.0f;
        engine.prepare (48000.0, 512, params);
    }

    // Renders the input (null: silence) in calls that end where the next step falls.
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
            int n = period > 0 ? std::min (untilStep, numSamples - done) : numSamples - done;
            if (waitsForModels && ! modelLanded())
            {
                n = std::min (n, 4);
                std::this_thread::sleep_for (std::chrono::microseconds (100));
            }
            engine.process (input != nullptr ? input + done : nullptr, nullptr, output + done, nullptr, n);
            done += n;
            untilStep -= n;
        }
    }

    const SpringBank& bank() const { return SpringEngineInspector { engine }.bank(); }

private:
    static EngineConfig configFor (bool useWorkerThread)
    {
        EngineConfig config;
        config.useWorkerThread = useWorkerThread;
        return config;
    }

    bool modelLanded() const { return bank().loadedSerial == SpringEngineInspector { engine }.requestSerial(); }

    SpringEngine engine;
    EngineParams params;
    int period;
    bool waitsForModels;
    int untilStep = 0;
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
