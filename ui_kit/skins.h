#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace velk_ui
{

// One complete visual theme of the editor. Text colours belong to surfaces: text, textDim and
// textStrong to panels, headerText and headerTextDim to the header band and the background.
struct Skin
{
    juce::String key;          // stored under "theme" in the state tree and the settings file
    juce::String displayName;  // the skin's item in the Skin menu

    juce::Colour background;
    juce::Colour header;
    juce::Colour panel;
    juce::Colour outline;
    juce::Colour text;
    juce::Colour textDim;
    juce::Colour textStrong;
    juce::Colour headerText;
    juce::Colour headerTextDim;
    juce::Colour accent;       // also the colour of the first spring
    juce::Colour accent2;
    juce::Colour alert;
    juce::Colour track;
    juce::Colour thumb;
    juce::Colour accent3;

    // Springs 2 to 4 are drawn in springColours[1..3]; the first spring uses accent.
    std::array<juce::Colour, 4> springColours {};

    float cornerRadius = 6.0f;
    juce::int32 style = 0;     // knob painter, 0 to 3
    juce::String fontName { "HankenGrotesk" };
};

// The ten skins in menu order; built once, never changed.
const std::vector<Skin>& allSkins();

// velkModern: the fallback for every unknown key.
const Skin& defaultSkin();

// The skin with exactly this key (case-sensitive), else defaultSkin().
const Skin& findSkin (const juce::String& key);

// The skin held by the component's look-and-feel when it is a VelkLookAndFeel, else defaultSkin().
// Valid until that look-and-feel changes skin or dies: read it within one paint call.
const Skin& skinOf (juce::Component& component);

} // namespace velk_ui
