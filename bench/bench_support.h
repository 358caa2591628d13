#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace tidewinder::bench
{

// Reports the real-time factor: seconds of audio rendered per second of CPU time on one thread.
inline void reportRealTimeFactor (benchmark::State& state, std::int64_t samplesPerIteration, double sampleRate)
{
    const double audioSeconds = static_cast<double> (samplesPerIteration) / sampleRate;
    state.counters["rtf"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace tidewinder::bench
