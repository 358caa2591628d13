#pragma once

#include "engine/spring_engine.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace tidewinder::bench
{

// Reports the real-time factor: seconds of audio rendered per second of CPU time on one thread.
inline void reportRealTimeFactor (benchmark::State& state, std::int64_t samplesPerIteration, double sampleRate)
{
    const double audioSeconds = static_cast<double> (samplesPerIteration) / sampleRate;
    state.counters["rtf"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

// Renders mono input through a prepared engine in blocks, looping over the input. Before each block
// play (params, block index) may change the parameters, which then reach the engine.
template <typename Play>
void renderPlayedBlocks (benchmark::State& state, EngineParams params, const std::vector<float>& input, Play play)
{
    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;
    SpringEngine engine (EngineConfig {});
    engine.prepare (sampleRate, blockSize, params);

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
    reportRealTimeFactor (state, blockSize, sampleRate);
}

} // namespace tidewinder::bench
