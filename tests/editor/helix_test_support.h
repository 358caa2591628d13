#pragma once

#include "editor/helix_view.h"
#include "processor/tidewinder_processor.h"
#include "tests/editor/snapshot_fixtures.h"
#include "tests/editor/view_test_support.h"

#include <gtest/gtest.h>

namespace tidewinder::testing
{

// The snapshot with every mode at rest and no pluck, scrape or kick: the same build, standing still.
inline DisplaySnapshot stillTwin (DisplaySnapshot snapshot)
{
    for (int s = 0; s < 4; ++s)
        for (int j = 0; j < kShownModes; ++j)
            snapshot.modeState[s][j] = snapshot.modeQuadrature[s][j] = 0.0f;
    snapshot.pluckPeak = snapshot.kickPeak = 0.0f;
    snapshot.scraping = false;
    return snapshot;
}

// The centre of the twist gauge, where a press takes the needle.
inline juce::Point<float> twistGaugeCentre (const HelixView& view)
{
    const auto c = view.stackBounds();
    return { c.x0 - 23.0f, c.centreY };
}

// A helix view on a real processor, 640 x 270 as the editor places it, in one skin.
class HelixViewTest : public ::testing::Test
{
protected:
    explicit HelixViewTest (const juce::String& skinKey = "nightwire") : frame (velk_ui::findSkin (skinKey))
    {
        frame.hold (view, 640, 270);
        view.refreshSkin();
    }

    TidewinderProcessor processor;
    SkinnedFrame frame;
    HelixView view { processor };
};

} // namespace tidewinder::testing
