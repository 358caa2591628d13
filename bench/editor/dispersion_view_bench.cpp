// The dispersion view's share of an editor tick: one update with a snapshot whose curves are current
// and one repaint; and the recompute of four springs' curves when the springs' build changes.
#include "bench/editor/view_bench_support.h"
#include "tests/editor/dispersion_view_fixture.h"

#include <benchmark/benchmark.h>

namespace tidewinder
{
namespace
{

// Argument 0: zoom in tenths; argument 1: 0 for the default program in Tank mode, 1 for four springs
// in Bands mode (every curve drawn twice: faint, then within its band).
void dispersionViewUpdateAndPaint (benchmark::State& state)
{
    testing::DispersionViewFixture fixture;
    auto& view = fixture.view;
    const auto snapshot = testing::ringingSnapshot (state.range (1) == 0 ? EngineParams {} : testing::bandsParams (4));
    view.update (snapshot);
    bench::ZoomedCanvas canvas (view, bench::zoomOf (state.range (0)));

    for (auto _ : state)
    {
        view.update (snapshot);
        canvas.paint();
    }
}

BENCHMARK (dispersionViewUpdateAndPaint)
    ->ArgNames ({ "zoom_x10", "bands" })
    ->ArgsProduct ({ { 10, 20 }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond);

void dispersionCurvesFourSprings (benchmark::State& state)
{
    const auto snapshot = testing::ringingSnapshot (testing::bandsParams (4));
    std::array<SpringCurves, 4> curves;

    for (auto _ : state)
    {
        for (int spring = 0; spring < 4; ++spring)
            computeSpringCurves (snapshot, spring, curves[(size_t) spring]);
        benchmark::DoNotOptimize (curves);
    }
}

BENCHMARK (dispersionCurvesFourSprings)->Unit (benchmark::kMicrosecond);

} // namespace
} // namespace tidewinder
