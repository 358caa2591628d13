// The tank panel's share of an editor tick: one update with a snapshot and one repaint.
#include "bench/editor/view_bench_support.h"
#include "processor/engine_params_reader.h"
#include "tests/editor/snapshot_fixtures.h"
#include "tests/editor/tank_panel_fixture.h"

#include <benchmark/benchmark.h>

namespace tidewinder
{
namespace
{

void tankPanelUpdateAndPaint (benchmark::State& state)
{
    testing::TankPanelFixture fixture;
    auto& panel = fixture.panel;
    const auto snapshot = testing::ringingSnapshot (params::readEngineParams (fixture.processor.parameters));
    bench::ZoomedCanvas canvas (panel, bench::zoomOf (state.range (0)));

    for (auto _ : state)
    {
        panel.update (snapshot);
        canvas.paint();
    }
}

BENCHMARK (tankPanelUpdateAndPaint)->ArgName ("zoom_x10")->Arg (10)->Arg (20)->Unit (benchmark::kMicrosecond);

} // namespace
} // namespace tidewinder
