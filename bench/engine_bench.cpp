/*
 * Times a prepared engine on default parameters as it renders one and the same noise block over
 * and over, handing it the parameters before each block, and reports the real-time factor.
 */
#include "bench_support.h"

#include "engine/spring_engine.h"

#include <vector>

namespace tidewinder::bench
{
namespace
{

// The default program rendering stereo noise in 512-sample blocks.
void engineDefaultBlocks (benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    SpringEngine engine (EngineConfig {});
    EngineParams params;
    engine.prepare (sampleRate, blockSize, params);

    std::vector<float> left (blockSize), right (blockSize), outLeft (blockSize), outRight (blockSize);
    unsigned seed = 1;
    for (int i = 0; i < blockSize; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly, so samples run from -0.5 up to
        // just below 0.5.
        left[static_cast<size_t> (i)] = right[static_cast<size_t> (i)] = static_cast<float> (seed >> 8) / 16777216.0f - 0.5f;
    }

    for (auto _ : state)
    {
        engine.setParameters (params);
        engine.process (left.data(), right.data(), outLeft.data(), outRight.data(), blockSize);
        benchmark::DoNotOptimize (outLeft.data());
    }
    reportRealTimeFactor (state, blockSize, sampleRate);
}
BENCHMARK (engineDefaultBlocks)->Name ("engine_default_blocks");

} // namespace
} // namespace tidewinder::bench
