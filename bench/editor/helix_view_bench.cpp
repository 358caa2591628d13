// The helix view's work per timer tick: update with a ringing snapshot, then paint into an image.
#include "bench/editor/view_bench_support.h"
#include "editor/helix_view.h"
#include "processor/tidewinder_processor.h"
#include "tests/editor/snapshot_fixtures.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace tidewinder::bench
{
namespace
{

// A few moments of a tank ringing after a pluck and a kick, so the coils move from tick to tick.
const std::vector<DisplaySnapshot>& ringingTail (int springs)
{
    static std::vector<DisplaySnapshot> tails[5];
    auto& tail = tails[springs];
    if (tail.empty())
    {
        EngineParams params;
        params.springs = springs;
        params.water = 30.0f;
        for (int i = 0; i < 8; ++i)
            tail.push_back (testing::ringingSnapshot (params, 0.02 + 0.01 * i, true));
    }
    return tail;
}

// Arguments: springs drawn (1 = the first spring alone, 4 = all four stacked), zoom in tenths.
void helixViewUpdateAndPaint (benchmark::State& state)
{
    const int springs = (int) state.range (0);
    const auto& tail = ringingTail (springs);

    TidewinderProcessor processor;
    testing::SkinnedFrame frame (velk_ui::findSkin ("nightwire"));
    HelixView view (processor);
    frame.hold (view, 640, 270);
    view.refreshSkin();
    view.update (tail.front());
    view.selectSpring (springs == 1 ? 0 : -1);

    bench::ZoomedCanvas canvas (view, bench::zoomOf (state.range (1)));
    size_t tick = 0;
    for (auto _ : state)
    {
        view.update (tail[tick++ % tail.size()]);
        canvas.paint();
    }
}

BENCHMARK (helixViewUpdateAndPaint)
    ->ArgNames ({ "springs", "zoom_x10" })
    ->ArgsProduct ({ { 1, 4 }, { 10, 20 } })
    ->Unit (benchmark::kMillisecond);

} // namespace
} // namespace tidewinder::bench
