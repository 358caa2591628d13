#pragma once

#include "tests/editor/dispersion_view_inspector.h"
#include "tests/editor/snapshot_fixtures.h"
#include "tests/editor/view_test_support.h"

#include <cmath>

namespace tidewinder::testing
{

// A dispersion view at its size in the editor, in one skin.
struct DispersionViewFixture
{
    explicit DispersionViewFixture (const juce::String& skinKey = "nightwire") : frame (velk_ui::findSkin (skinKey))
    {
        frame.hold (view, 400, 320);
        view.refreshSkin(); // as the editor does once the view sits in it
    }

    const velk_ui::Skin& skin() const { return frame.lookAndFeel.skin; }

    // The plot's x of a frequency and y of a delay at the editor's size: 100 Hz to 20 kHz over
    // 320 pixels from x 58, 0 to 120 ms over 216 pixels up from y 268.
    static float plotX (double hz) { return 58.0f + 320.0f * (float) (std::log (hz / 100.0) / std::log (200.0)); }
    static float plotY (double seconds) { return 268.0f - 216.0f * (float) (seconds / 0.12); }

    SkinnedFrame frame;
    DispersionView view;
};

// The engine's snapshots of the default program and of Bands mode with two and four springs.
inline const DisplaySnapshot& defaultProgramSnapshot()
{
    static const auto snapshot = ringingSnapshot (EngineParams {});
    return snapshot;
}

inline const DisplaySnapshot& bandsSnapshot (int springs)
{
    static const DisplaySnapshot snapshots[] = { ringingSnapshot (bandsParams (2)), ringingSnapshot (bandsParams (3)),
                                                 ringingSnapshot (bandsParams (4)) };
    return snapshots[springs - 2];
}

} // namespace tidewinder::testing
