// The whole editor at zoom 1.0, its views ringing after a pluck.
#include "editor/tidewinder_editor.h"
#include "tests/editor/gallery/picture_support.h"
#include "tests/editor/gallery/view_pictures.h"
#include "tests/editor/view_test_support.h"

namespace tidewinder::gallery
{

juce::Image paintEditor (TidewinderProcessor& processor, const velk_ui::Skin& skin)
{
    useProgram (processor);
    processor.parameters.state.setProperty ("theme", skin.key, nullptr);
    processor.parameters.state.removeProperty ("editorZoom", nullptr);
    TidewinderEditor editor (processor);

    // Published as the audio thread would; a few ticks let the meters and glows build up.
    const auto snapshot = ringingSnapshotOf (processor);
    for (int tick = 0; tick < 3; ++tick)
    {
        processor.getSnapshotMailbox().publish (snapshot);
        editor.timerCallback();
    }

    return testing::paintToImage (editor);
}

} // namespace tidewinder::gallery
