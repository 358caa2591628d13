// The helix view in the gallery: one spring ringing in water, and the whole tank kicked.
#include "tests/editor/gallery/helix_pictures.h"

#include "editor/helix_view.h"
#include "tests/editor/snapshot_fixtures.h"
#include "tests/editor/view_test_support.h"

namespace tidewinder::gallery
{

namespace
{
    // The selection is the index of the spring to show, or -1 to stack them all. Only the snapshot
    // carries the build to draw; the processor's parameters are not set here.
    juce::Image paintHelix (TidewinderProcessor& processor, const velk_ui::Skin& skin,
                            const DisplaySnapshot& snapshot, int selection)
    {
        testing::SkinnedFrame frame (skin);
        HelixView view (processor);
        frame.hold (view, 640, 270);
        view.refreshSkin();
        view.update (snapshot);
        view.selectSpring (selection);
        return testing::paintToImage (view);
    }
}

juce::Image helixOneSpring (TidewinderProcessor& processor, const velk_ui::Skin& skin)
{
    EngineParams params;
    params.twist = 4.0f;
    params.water = 40.0f;
    // Made on the first call and reused for every later skin, which is sound because it depends on
    // these fixed params alone and not on the processor.
    static const auto snapshot = testing::ringingSnapshot (params, 0.03);
    return paintHelix (processor, skin, snapshot, 0);
}

juce::Image helixAllSprings (TidewinderProcessor& processor, const velk_ui::Skin& skin)
{
    EngineParams params;
    params.springs = 4;
    // Indices count from zero, so the second and fourth springs change material and the others
    // keep the default.
    params.material[1] = 2;
    params.material[3] = 3;
    static const auto snapshot = testing::ringingSnapshot (params, 0.03, true);
    return paintHelix (processor, skin, snapshot, -1);
}

} // namespace tidewinder::gallery
