// The whole editor: one timer tick with a new snapshot (take, three view updates, and every third
// tick the program and update status), and a full repaint into an image at zoom 1.0 and 2.0.
#include "bench/editor/view_bench_support.h"
#include "editor/tidewinder_editor.h"
#include "processor/engine_params_reader.h"
#include "processor/tidewinder_processor.h"
#include "tests/editor/snapshot_fixtures.h"
#include "tests/editor/temporary_home.h"

#include <benchmark/benchmark.h>

namespace tidewinder
{
namespace
{

struct RingingEditor
{
    RingingEditor() { publish(); }

    // As the audio thread hands each new snapshot over.
    void publish() { processor.getSnapshotMailbox().publish (snapshot); }

    testing::ScopedTemporaryHome home;
    TidewinderProcessor processor;
    TidewinderEditor editor { processor };
    const DisplaySnapshot snapshot = testing::ringingSnapshot (params::readEngineParams (processor.parameters));
};

// The publish is the audio thread's share; it copies one snapshot.
void editorTick (benchmark::State& state)
{
    RingingEditor ringing;

    for (auto _ : state)
    {
        ringing.publish();
        ringing.editor.timerCallback();
    }
}

BENCHMARK (editorTick)->Unit (benchmark::kMicrosecond);

void editorRepaint (benchmark::State& state)
{
    RingingEditor ringing;
    const auto zoom = bench::zoomOf (state.range (0));
    ringing.editor.setSize (juce::roundToInt (1000.0f * zoom), juce::roundToInt (690.0f * zoom));
    ringing.editor.timerCallback();
    bench::ZoomedCanvas canvas (ringing.editor, 1.0f);

    for (auto _ : state)
        canvas.paint();
}

BENCHMARK (editorRepaint)->ArgName ("zoom_x10")->Arg (10)->Arg (20)->Unit (benchmark::kMillisecond);

} // namespace
} // namespace tidewinder
