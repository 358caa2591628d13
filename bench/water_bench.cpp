#include "bench_support.h"

#include "engine/xorshift.h"

#include <cmath>

namespace tidewinder::bench
{
namespace
{

// Two seconds of a drum-like pattern: decaying noise hits with a low thump, four to the second,
// every other one accented.
std::vector<float> drumLoop()
{
    constexpr int sampleRate = 48000, beat = sampleRate / 4;
    std::vector<float> loop (2 * sampleRate);
    Xorshift32 noise { 0x2545F491u };
    for (size_t i = 0; i < loop.size(); ++i)
    {
        const int sinceHit = static_cast<int> (i) % beat;
        const float accent = (static_cast<int> (i) / beat) % 2 == 0 ? 0.9f : 0.45f;
        const double t = sinceHit / static_cast<double> (sampleRate);
        const double body = std::sin (2.0 * M_PI * 60.0 * t) + 0.5 * static_cast<double> (noise.nextBipolar());
        loop[i] = static_cast<float> (accent * body * std::exp (-t * 30.0));
    }
    return loop;
}

// A tank filled to 60 % whose water sloshes freely under a drum pattern.
void slosh (benchmark::State& state, KernelIsa isa)
{
    EngineParams params;
    params.water = 60.0f;
    params.slosh = 80.0f;
    renderPlayedBlocks (state, params, drumLoop(), [] (EngineParams&, std::int64_t) {}, { isa });
}
BENCHMARK_CAPTURE (slosh, sse2, KernelIsa::sse2)->Name ("water_slosh/sse2");
BENCHMARK_CAPTURE (slosh, avx2, KernelIsa::avx2)->Name ("water_slosh/avx2");

} // namespace
} // namespace tidewinder::bench
