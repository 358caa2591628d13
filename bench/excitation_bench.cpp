#include "bench_support.h"

#include <cmath>

namespace tidewinder::bench
{
namespace
{

const std::vector<float> silence (48000, 0.0f);

// The default tank plucked four times a second at pick positions across the spring.
void pluck (benchmark::State& state)
{
    renderPlayedBlocks (state, EngineParams {}, silence, [] (EngineParams& params, std::int64_t block) {
        if (block % 24 == 0)
        {
            ++params.pluckCount;
            params.pickPos = 10.0f + static_cast<float> ((block / 24) % 9) * 10.0f;
            params.pickHard = block % 48 == 0 ? 100.0f : 40.0f;
        }
    });
}
BENCHMARK (pluck)->Name ("engine_pluck");

// The pick scraping to and fro along the spring, a sweep of two seconds each way.
void scrape (benchmark::State& state, KernelIsa isa)
{
    EngineParams start;
    start.scrape = true;
    renderPlayedBlocks (
        state, start, silence,
        [] (EngineParams& params, std::int64_t block) {
            const double phase = static_cast<double> (block % 375) / 375.0;
            params.pickPos = static_cast<float> (10.0 + 80.0 * (1.0 - std::fabs (2.0 * phase - 1.0)));
        },
        { isa });
}
BENCHMARK_CAPTURE (scrape, sse2, KernelIsa::sse2)->Name ("scrape/sse2");
BENCHMARK_CAPTURE (scrape, avx2, KernelIsa::avx2)->Name ("scrape/avx2");

} // namespace
} // namespace tidewinder::bench
