// The helix view's work per timer tick: update with a ringing snapshot, then paint into an image.
#include "editor/helix_view.h"
#include "processor/tidewinder_processor.h"
#include "tests/editor/snapshot_fixtures.h"
#include "tests/editor/view_test_support.h"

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

// Arguments: springs drawn (1 = the first spring alone, 4 = all four stacked), zoom in percent.
void BM_HelixViewUpdateAndPaint (benchmark::State& state)
{
    const int springs = (int) state.range (0);
    const float zoom = (float) state.range (1) / 100.0f;
    const auto& tail = ringingTail (springs);

    TidewinderProcessor processor;
    testing::SkinnedFrame frame (velk_ui::findSkin ("nightwire"));
    HelixView view (processor);
    frame.hold (view, 640, 270);
    view.refreshSkin();
    view.update (tail.front());
    view.selectSpring (springs == 1 ? 0 : -1);

    juce::Image image (juce::Image::ARGB, juce::roundToInt (640 * zoom), juce::roundToInt (270 * zoom), true);
    size_t tick = 0;
    for (auto _ : state)
    {
        view.update (tail[tick++ % tail.size()]);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (zoom));
        view.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}

BENCHMARK (BM_HelixViewUpdateAndPaint)
    ->ArgNames ({ "springs", "zoom%" })
    ->Args ({ 1, 100 })
    ->Args ({ 1, 200 })
    ->Args ({ 4, 100 })
    ->Args ({ 4, 200 })
    ->Unit (benchmark::kMillisecond);

} // namespace
} // namespace tidewinder::bench
