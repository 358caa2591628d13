#include "bench_support.h"

#include "engine/bank_controls.h"
#include "engine/flush_denormals.h"
#include "engine/mode_kernels.h"
#include "engine/model_request.h"
#include "engine/spring_bank.h"
#include "engine/spring_engine.h"
#include "engine/spring_model_builder.h"

#include <cmath>
#include <memory>
#include <vector>

// The springs of the default program at 48 kHz in 512-sample blocks, on each instruction set's
// kernels: ringing at rest, under a continuously moving decay, tension or twist, and through an
// in-place model change every 0.3 s.
namespace tidewinder::bench
{
namespace
{

constexpr double sampleRate = 48000.0;

std::vector<float> noiseBlock()
{
    std::vector<float> block (blockSize);
    unsigned seed = 7;
    for (float& x : block)
    {
        seed = seed * 1664525u + 1013904223u;
        x = 0.5f * (static_cast<float> (seed >> 8) / 16777216.0f - 0.5f);
    }
    return block;
}

// Renders noise through the default program; sweep (if any) moves the parameters with the block's
// time in seconds.
template <class Sweep>
void renderEngine (benchmark::State& state, Rendering rendering, EngineParams params, Sweep sweep)
{
    renderPlayedBlocks (state, params, noiseBlock(),
                        [&] (EngineParams& p, std::int64_t block) { sweep (p, blockTime (block, rendering.sampleRate)); },
                        rendering);
}

void steady (benchmark::State& state, KernelIsa isa)
{
    renderEngine (state, { isa }, EngineParams {}, [] (EngineParams&, double) {});
}

// Decay glides between 1.4 and 7.4 s over a 4 s period: every frame changes the decay.
void decayGlide (EngineParams& p, double t)
{
    p.decay = static_cast<float> (4.4 + 3.0 * std::sin (1.5 * t));
}

void decaySweep (benchmark::State& state, KernelIsa isa)
{
    renderEngine (state, { isa }, EngineParams {}, decayGlide);
}

// Tension glides through +-5 % over a 4 s period: every frame moves every frequency.
void tensionSweep (benchmark::State& state, KernelIsa isa)
{
    renderEngine (state, { isa }, EngineParams {}, [] (EngineParams& p, double t) { p.tension = static_cast<float> (5.0 * std::sin (1.5 * t)); });
}

// Twist glides through +-5 % over a 4 s period: every frame moves the modes outside the
// near-curvature window.
void twistSweep (benchmark::State& state, KernelIsa isa)
{
    renderEngine (state, { isa }, EngineParams {}, [] (EngineParams& p, double t) { p.twist = static_cast<float> (5.0 * std::sin (1.5 * t)); });
}

// The largest tank: four springs at 96 kHz, their decay gliding.
void fourSpringDecaySweep96k (benchmark::State& state, KernelIsa isa)
{
    EngineParams params;
    params.springs = 4;
    renderEngine (state, { isa, 96000.0 }, params, decayGlide);
}

// The bank itself alternates between the default build and one 2 cm longer, in place, every 0.3 s.
void modelChange (benchmark::State& state, KernelIsa isa)
{
    if (! selectKernels (state, isa))
        return;
    ModelRequest request;
    auto models = std::make_unique<SpringModel[]> (2);
    buildSpringModel (models[0], request);
    request.length = 18.0;
    buildSpringModel (models[1], request);

    SpringBank bank;
    bank.allocate (sampleRate);
    const BankControls controls;
    bank.loadModel (models[0], controls);
    bank.kernels = &modeKernels (isa);

    const std::vector<float> input = noiseBlock();
    const int changePeriod = static_cast<int> (0.3 * sampleRate);
    int untilChange = changePeriod, next = 1;
    std::int32_t serial = 1;
    float out[4][4];
    const ScopedFlushDenormals flushDenormals;
    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; i += 4)
        {
            if ((untilChange -= 4) <= 0)
            {
                untilChange += changePeriod;
                models[next].serial = ++serial;
                bank.applyModelIncrementally (models[next]);
                next = 1 - next;
            }
            bank.stepFrame (input.data() + i, nullptr, nullptr, controls, out);
        }
        benchmark::DoNotOptimize (out);
    }
    reportRealTimeFactor (state, blockSize, sampleRate);
}

BENCHMARK_CAPTURE (steady, sse2, KernelIsa::sse2);
BENCHMARK_CAPTURE (steady, avx2, KernelIsa::avx2);
BENCHMARK_CAPTURE (decaySweep, sse2, KernelIsa::sse2)->Name ("decay_sweep/sse2");
BENCHMARK_CAPTURE (decaySweep, avx2, KernelIsa::avx2)->Name ("decay_sweep/avx2");
BENCHMARK_CAPTURE (tensionSweep, sse2, KernelIsa::sse2)->Name ("tension_sweep/sse2");
BENCHMARK_CAPTURE (tensionSweep, avx2, KernelIsa::avx2)->Name ("tension_sweep/avx2");
BENCHMARK_CAPTURE (twistSweep, sse2, KernelIsa::sse2)->Name ("twist_sweep/sse2");
BENCHMARK_CAPTURE (twistSweep, avx2, KernelIsa::avx2)->Name ("twist_sweep/avx2");
BENCHMARK_CAPTURE (fourSpringDecaySweep96k, sse2, KernelIsa::sse2)->Name ("decay_sweep_4_springs_96k/sse2");
BENCHMARK_CAPTURE (fourSpringDecaySweep96k, avx2, KernelIsa::avx2)->Name ("decay_sweep_4_springs_96k/avx2");
BENCHMARK_CAPTURE (modelChange, sse2, KernelIsa::sse2)->Name ("model_change/sse2");
BENCHMARK_CAPTURE (modelChange, avx2, KernelIsa::avx2)->Name ("model_change/avx2");

} // namespace
} // namespace tidewinder::bench
