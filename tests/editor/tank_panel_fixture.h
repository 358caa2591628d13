#pragma once

#include "editor/tank_panel.h"
#include "engine/bands.h"
#include "processor/tidewinder_processor.h"
#include "tests/editor/view_test_support.h"

namespace tidewinder::testing
{

// A tank panel at its size in the editor, attached to a processor's parameters, in one skin.
struct TankPanelFixture
{
    explicit TankPanelFixture (const char* skinKey = "nightwire") : frame (velk_ui::findSkin (skinKey))
    {
        frame.hold (panel, 326, 270);
        panel.attach (processor.parameters);
    }

    const velk_ui::Skin& skin() const { return frame.lookAndFeel.skin; }

    TidewinderProcessor processor;
    SkinnedFrame frame;
    TankPanel panel;
};

// A snapshot of `count` springs of 16 cm with an fc of 4.3 kHz, in Bands mode when asked, with the
// band edges the engine gives the default crossovers.
inline DisplaySnapshot tankSnapshot (int count, bool bands = false)
{
    DisplaySnapshot s;
    s.springCount = count;
    s.bandsMode = bands && count > 1;
    for (int i = 0; i < count; ++i)
    {
        s.length[i] = 0.16;
        s.wireRadius[i] = 0.0002;
        s.transitionFreq[i] = 4300.0f;
    }

    if (s.bandsMode)
    {
        // Band b lies between crossovers b - 1 and b.
        double crossovers[3];
        defaultCrossovers (count, 1200.0, crossovers);
        for (int i = 0; i < count; ++i)
        {
            const int b = bandOfSpring (count, i);
            s.bandLow[i] = b > 0 ? crossovers[b - 1] : 0.0;
            s.bandHigh[i] = b < count - 1 ? crossovers[b] : 0.0;
        }
    }
    return s;
}

} // namespace tidewinder::testing
