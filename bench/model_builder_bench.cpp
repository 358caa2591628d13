#include "bench_support.h"

#include "engine/spring_model_builder.h"

#include <memory>

namespace tidewinder::bench
{
namespace
{

// Building a model renders no audio, so these report plain build times and the modes built.
void buildModel (benchmark::State& state, const ModelRequest& request)
{
    auto model = std::make_unique<SpringModel>();
    for (auto _ : state)
    {
        buildSpringModel (*model, request);
        benchmark::DoNotOptimize (model.get());
        benchmark::ClobberMemory();
    }
    state.counters["modes"] = model->totalModes;
}

// The engine's first model: three steel springs of 0.4 mm on 2.5 mm, 16 cm, at 48 kHz.
void modelBuilderDefault (benchmark::State& state)
{
    buildModel (state, ModelRequest {});
}
BENCHMARK (modelBuilderDefault)->Name ("model_builder_default_48k")->Unit (benchmark::kMillisecond);

// The costliest build: four fine, long springs filling the tank's 6144 modes, in Bands mode.
void modelBuilderFullTank (benchmark::State& state)
{
    ModelRequest request;
    request.wireGauge = 0.2;
    request.coilRadius = 5.0;
    request.length = 40.0;
    request.springs = 4;
    request.bands = true;
    request.sampleRate = 96000.0;
    buildModel (state, request);
}
BENCHMARK (modelBuilderFullTank)->Name ("model_builder_full_tank_bands_96k")->Unit (benchmark::kMillisecond);

} // namespace
} // namespace tidewinder::bench
