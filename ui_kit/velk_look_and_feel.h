#pragma once

#include "ui_kit/embedded_fonts.h"
#include "ui_kit/font_options.h"
#include "ui_kit/skins.h"

#include <array>

namespace velk_ui
{

// Draws every standard control of an editor with one skin: its colours, its knob style and its
// embedded font. Installed on the editor with setLookAndFeel, never as the default look-and-feel.
//
// Fonts are handed out by this object itself: every font hook of the framework's controls (labels,
// buttons, combo boxes, popup menus, tooltips, slider pop-ups, alert windows) returns the asked font
// in the skin's typeface. Nothing is process-wide, so two editors show two skins at once and a skin
// change needs no cache clearing. Code that draws text itself, or sets the font of a control
// without a font hook (hyperlink buttons, text editors), takes it from velk_ui::skinFont.
class VelkLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit VelkLookAndFeel (Skin skin);

    // Keeps the typefaces already made: they belong to the font, not the skin.
    void applySkin (Skin newSkin);

    // Writes the skin's colours into the framework's colour ids.
    void setColoursFromSkin();

    // The requested font (height, horizontal scale, kerning, underline) in the skin's typeface.
    // The typeface is the same whatever family, style or weight is asked for.
    juce::Font skinFont (const juce::Font& requested);

    // Tooltip text: bold, 13 x scale high, centred, at most 400 x scale wide, in the skin's font.
    juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour, float scale);

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;

    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&,
                                   juce::Image& cachedImage) override;

    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    //==============================================================================
    Skin skin;

    // Scale of popup menus and tooltips, which live outside the editor's scaled canvas; the owner
    // writes it.
    float uiScale = 1.0f;

private:
    // The typeface of the skin's font, made on first use; null when its file does not load.
    juce::Typeface::Ptr skinTypeface();

    // Tooltips are never drawn below the framework's own size.
    float tooltipScale() const noexcept { return std::max (uiScale, 1.0f); }

    std::array<juce::Typeface::Ptr, numEmbeddedFonts> typefaces;
};

// The font a component draws its own text in: the options in the typeface of the component's
// look-and-feel when that is a VelkLookAndFeel, else the framework's default typeface.
juce::Font skinFont (juce::Component& component, const FontOptions& options);

} // namespace velk_ui
