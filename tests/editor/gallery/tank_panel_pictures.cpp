// The tank panel at its size in the editor, ringing after a pluck.
#include "editor/tank_panel.h"
#include "tests/editor/gallery/picture_support.h"
#include "tests/editor/gallery/view_pictures.h"
#include "tests/editor/view_test_support.h"

namespace tidewinder::gallery
{

namespace
{
    juce::Image paintPanel (TidewinderProcessor& processor, const velk_ui::Skin& skin, bool clipping)
    {
        testing::SkinnedFrame frame (skin);
        TankPanel panel;
        frame.hold (panel, 326, 270);
        // Attached before the first update, so the panel's controls already follow the program
        // that the snapshot was made from.
        panel.attach (processor.parameters);

        // Made afresh on each call, since it depends on the program the caller has just set.
        auto snapshot = ringingSnapshotOf (processor);
        if (clipping)
            snapshot.outputPeakL = 1.0f;
        // Repeated so that what the panel builds up over several updates has time to show.
        for (int tick = 0; tick < 3; ++tick)
            panel.update (snapshot);

        return testing::paintToImage (panel);
    }
}

juce::Image paintTankPanel (TidewinderProcessor& processor, const velk_ui::Skin& skin)
{
    useProgram (processor);
    return paintPanel (processor, skin, false);
}

juce::Image paintTankPanelBands (TidewinderProcessor& processor, const velk_ui::Skin& skin)
{
    // Must come before paintPanel, which reads the parameters; it also clears whatever the
    // previous picture set.
    useProgram (processor, { { "mode", 1.0f }, { "springs", 3.0f } });
    return paintPanel (processor, skin, true);
}

} // namespace tidewinder::gallery
