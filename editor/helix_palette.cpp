/*
 * Works out the helix view's colours from a skin by passing base colours through contrast checks
 * against the panel. Graphic inks aim at a ratio of 3, the spring label colours at 4.5. The order
 * inside one material matters, because its shade floor is measured from the ink already adjusted.
 */
#include "editor/helix_palette.h"

#include "editor/spring_colour.h"
#include "ui_kit/colour_contrast.h"

namespace tidewinder
{

namespace
{
    constexpr double readable = 3.0;

    float shadeFloorOf (juce::Colour ink, juce::Colour panel)
    {
        // Tries 0.55, 0.56 and so on, so the first hit is the darkest usable factor; 1.0 means
        // that no darker step reached the limit.
        for (int step = 55; step < 100; ++step)
            if (velk_ui::contrastRatio (shaded (ink, (float) step / 100.0f), panel) >= readable)
                return (float) step / 100.0f;
        return 1.0f;
    }

    // The tint under the surface must not swallow the line that bounds it.
    juce::Colour waterInkOn (juce::Colour panel)
    {
        auto ink = velk_ui::adjustForContrast (panel, readable, juce::Colour (waterBaseColour));
        auto tint = [&] { return panel.overlaidWith (ink.withAlpha (waterTintAlpha)); };
        // The tint is mixed from the ink itself, so each change of ink also moves the ground it is
        // judged on; the loop ends after twelve rounds at most.
        for (int step = 0; step < 12; ++step)
        {
            if (velk_ui::contrastRatio (ink, tint()) >= readable && velk_ui::contrastRatio (ink, panel) >= readable)
                break;
            ink = velk_ui::adjustForContrast (tint(), 3.05, ink);
        }
        return ink;
    }
}

juce::Colour shaded (juce::Colour colour, float k)
{
    return juce::Colour::fromFloatRGBA (colour.getFloatRed() * k, colour.getFloatGreen() * k, colour.getFloatBlue() * k, 1.0f);
}

HelixPalette helixPalette (const velk_ui::Skin& skin)
{
    using namespace velk_ui;
    HelixPalette p;
    p.labelInk = pickReadableColour (skin.panel, readable, skin.textStrong.interpolatedWith (skin.thumb, 0.25f),
                                     { skin.textStrong, skin.text });
    p.accentInk = adjustForContrast (skin.panel, readable, skin.accent);
    for (size_t m = 0; m < 4; ++m)
    {
        p.materialInk[m] = adjustForContrast (skin.panel, readable, juce::Colour (materialColours[m]));
        p.shadeFloor[m] = shadeFloorOf (p.materialInk[m], skin.panel);
        p.springInk[m] = adjustForContrast (skin.panel, 4.5, springColourOnPanel (skin, (int) m));
    }
    p.waterInk = waterInkOn (skin.panel);
    return p;
}

} // namespace tidewinder
