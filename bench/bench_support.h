#pragma once

#include "engine/mode_kernels.h"
#include "engine/spring_engine.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace tidewinder::bench
{

// The samples of a host's block, in every scenario.
constexpr int blockSize = 512;

// Reports the real-time factor: seconds of audio rendered per second of CPU time on one thread.
inline void reportRealTimeFactor (benchmark::State& state, std::int64_t samplesPerIteration, double sampleRate)
{
    const double audioSeconds = static_cast<double> (samplesPerIteration) / sampleRate;
    state.counters["rtf"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

// False, with the scenario marked skipped, when this processor lacks the instruction set.
inline bool selectKernels (benchmark::State& state, KernelIsa isa)
{
    if (isKernelIsaSupported (isa))
        return true;
    state.SkipWithError ("instruction set not available on this processor");
    return false;
}

// Where and how a scenario renders: the springs' kernels and the sample rate.
struct Rendering
{
    KernelIsa isa = fastestKernelIsa();
    double sampleRate = 48000.0;
};

// Renders mono input through a prepared engine in blocks, looping over the input. Before each
// block play (params, block index) may change the parameters, which then reach the engine.
template <typename Play>
void renderPlayedBlocks (benchmark::State& state, EngineParams params, const std::vector<float>& input, Play play,
                         Rendering rendering = {})
{
    if (! selectKernels (state, rendering.isa))
        return;
    SpringEngine engine (EngineConfig {});
    engine.prepare (rendering.sampleRate, blockSize, params);
    engine.useModeKernels (rendering.isa);

    std::vector<float> left (blockSize), right (blockSize);
    const std::int64_t blocks = static_cast<std::int64_t> (input.size()) / blockSize;
    std::int64_t block = 0;
    for (auto _ : state)
    {
        play (params, block);
        engine.setParameters (params);
        engine.process (input.data() + (block % blocks) * blockSize, nullptr, left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        ++block;
    }
    reportRealTimeFactor (state, blockSize, rendering.sampleRate);
}

// Seconds of audio before a block.
inline double blockTime (std::int64_t block, double sampleRate)
{
    return static_cast<double> (block * blockSize) / sampleRate;
}

} // namespace tidewinder::bench
