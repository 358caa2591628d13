// The tank panel's share of an editor tick: one update with a snapshot and one repaint.
#include "bench/editor/view_bench_support.h"
#include "editor/tank_panel.h"
#include "processor/engine_params_reader.h"
#include "processor/tidewinder_processor.h"
#include "tests/editor/snapshot_fixtures.h"

#include <benchmark/benchmark.h>

namespace tidewinder
{
namespace
{

void tankPanelUpdateAndPaint (benchmark::State& state)
{
    TidewinderProcessor processor;
    testing::SkinnedFrame frame (velk_ui::findSkin ("nightwire"));
    TankPanel panel;
    frame.hold (panel, 326, 270);
    panel.attach (processor.parameters);
    const auto snapshot = testing::ringingSnapshot (params::readEngineParams (processor.parameters));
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
