// The dispersion view at its size in the editor: Tank mode, and Bands mode with a crossover line
// being dragged.
#include "editor/dispersion_view.h"
#include "tests/editor/gallery/picture_support.h"
#include "tests/editor/gallery/view_pictures.h"
#include "tests/editor/view_test_support.h"

namespace tidewinder::gallery
{

juce::Image paintDispersionTank (TidewinderProcessor& processor, const velk_ui::Skin& skin)
{
    useProgram (processor);
    testing::SkinnedFrame frame (skin);
    DispersionView view;
    frame.hold (view, 400, 320);
    view.refreshSkin();
    view.update (ringingSnapshotOf (processor));
    return testing::paintToImage (view);
}

juce::Image paintDispersionBands (TidewinderProcessor& processor, const velk_ui::Skin& skin)
{
    useProgram (processor, { { "mode", 1.0f }, { "springs", 3.0f } });
    testing::SkinnedFrame frame (skin);
    DispersionView view;
    frame.hold (view, 400, 320);
    view.refreshSkin();
    const auto snapshot = ringingSnapshotOf (processor);
    view.update (snapshot);
    view.setSelectedSpring (2);

    // Grab the second crossover, the top edge of the spring in band 1.
    const auto x = 58.0f + 320.0f * (float) std::log (snapshot.bandHigh[3] / 100.0) / std::log (200.0f);
    view.mouseDown (testing::mouseEventAt (view, { x, 150.0f }, testing::leftButton));
    return testing::paintToImage (view);
}

} // namespace tidewinder::gallery
