/*
 * Draws and measures an editor's controls from a single Skin held by value. Skin colours take two
 * routes: setColoursFromSkin copies them into the framework's colour ids, while the toggle button,
 * knob and call-out code reads the skin directly, so after a direct write to the skin the ids stay
 * old until setColoursFromSkin runs. Fonts pass through skinFont, which takes its face from the
 * typeface cache behind skinTypeface. The owner's uiScale enlarges menus and tooltips only. The
 * free functions at the end reach the same skin and fonts through whichever look-and-feel a
 * component resolves to.
 */
#include "ui_kit/velk_look_and_feel.h"

#include "ui_kit/colour_contrast.h"
#include "ui_kit/knob_painters.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace velk_ui
{

VelkLookAndFeel::VelkLookAndFeel (Skin initialSkin)
    : skin (std::move (initialSkin))
{
    setColoursFromSkin();
}

// The skin has to be replaced before the colour ids are rewritten, since they are computed from
// it. Nothing here repaints a component.
void VelkLookAndFeel::applySkin (Skin newSkin)
{
    skin = std::move (newSkin);
    setColoursFromSkin();
}

void VelkLookAndFeel::setColoursFromSkin()
{
    // The accent colours the combo box arrow only where it stands out from the panel: a ratio of
    // 3.0 keeps it, 2.4 falls back to the text colour.
    const auto arrow = contrastRatio (skin.accent, skin.panel) >= 3.0 ? skin.accent : skin.text;

    // Ids missing from this table keep what the LookAndFeel_V4 constructor gave them. Highlighted
    // menu text is fixed to white, so its background is the accent variant made for white text,
    // not the raw accent.
    const std::pair<int, juce::Colour> skinColours[] = {
        { juce::Slider::rotarySliderFillColourId,             skin.accent },
        { juce::Slider::rotarySliderOutlineColourId,          skin.track },
        { juce::Slider::thumbColourId,                        skin.thumb },
        { juce::Slider::textBoxTextColourId,                  skin.text },
        { juce::Slider::textBoxBackgroundColourId,            juce::Colours::transparentBlack },
        { juce::Slider::textBoxOutlineColourId,               juce::Colours::transparentBlack },
        { juce::Slider::textBoxHighlightColourId,             skin.accent },
        { juce::Label::textColourId,                          skin.text },
        { juce::ComboBox::backgroundColourId,                 skin.panel },
        { juce::ComboBox::textColourId,                       skin.text },
        { juce::ComboBox::outlineColourId,                    skin.outline },
        { juce::ComboBox::arrowColourId,                      arrow },
        { juce::PopupMenu::backgroundColourId,                skin.panel },
        { juce::PopupMenu::textColourId,                      skin.text },
        { juce::PopupMenu::highlightedBackgroundColourId,     accentForWhiteText (skin) },
        { juce::PopupMenu::highlightedTextColourId,           juce::Colours::white },
        { juce::PopupMenu::headerTextColourId,                skin.text },
        { juce::TooltipWindow::backgroundColourId,            skin.panel },
        { juce::TooltipWindow::textColourId,                  skin.textStrong },
        { juce::TooltipWindow::outlineColourId,               skin.outline },
    };

    for (const auto& [id, colour] : skinColours)
        setColour (id, colour);
}

juce::Typeface::Ptr VelkLookAndFeel::skinTypeface()
{
    // The slot indexes the array unchecked, so it must stay below numEmbeddedFonts. Faces of
    // earlier skins remain in their slots, and switching back reuses them.
    const auto slot = embeddedFontSlot (skin.fontName);
    auto& typeface = typefaces[(size_t) slot];

    // A failed load leaves the slot null, so the next call tries again instead of remembering the
    // failure.
    if (typeface == nullptr)
        typeface = createEmbeddedTypeface (slot);

    return typeface;
}

// Starts from the skin's face and copies the requested measurements onto it, so a bold 13-high
// request yields this face at height 13. Without a face the request comes back untouched, family
// and style included.
juce::Font VelkLookAndFeel::skinFont (const juce::Font& requested)
{
    const auto face = skinTypeface();

    if (face == nullptr)
        return requested;

    // The style is not carried over: the framework would drop an explicit typeface on a style change.
    juce::Font font (face);
    font.setHeight (requested.getHeight());
    font.setHorizontalScale (requested.getHorizontalScale());
    font.setExtraKerningFactor (requested.getExtraKerningFactor());
    font.setUnderline (requested.isUnderlined());
    return font;
}

// Shared by getTooltipBounds and drawTooltip, so that the measured size and the painted lines
// agree for the same text and scale. At scale 1.5 the text is 19.5 high and wraps at 600.
juce::TextLayout VelkLookAndFeel::layoutTooltipText (const juce::String& text, juce::Colour colour, float scale)
{
    juce::AttributedString attributed;
    // Allows a break inside a word, so that a long text without spaces still wraps.
    attributed.setWordWrap (juce::AttributedString::byChar);
    attributed.setJustification (juce::Justification::centred);
    attributed.append (text, skinFont (FontOptions (13.0f * scale, juce::Font::bold)), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (attributed, 400.0f * scale);
    return layout;
}

// Ignores which font is asked for; the framework's own lookup is used only while the skin's face
// cannot be made.
juce::Typeface::Ptr VelkLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto face = skinTypeface())
        return face;

    return juce::LookAndFeel::getTypefaceForFont (font);
}

void VelkLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const bool on = button.getToggleState();
    const auto bounds = button.getLocalBounds().toFloat();
    // The half-pixel inset keeps the one-pixel outline, which is centred on its path, inside the
    // button: 100 x 20 becomes 99 x 19 at (0.5, 0.5). The clamps stop an empty button from giving
    // a negative size.
    const juce::Rectangle<float> r { bounds.getX() + 0.5f, bounds.getY() + 0.5f,
                                     std::max (bounds.getWidth() - 1.0f, 0.0f),
                                     std::max (bounds.getHeight() - 1.0f, 0.0f) };

    auto fill = on ? accentForWhiteText (skin) : skin.panel;

    // Pressed is tested first, so it wins when the button is also highlighted.
    if (shouldDrawButtonAsDown)
        fill = fill.darker (0.12f);
    else if (shouldDrawButtonAsHighlighted)
        fill = fill.brighter (0.08f);

    g.setColour (fill);
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (on ? skin.accent.brighter (0.2f) : skin.outline);
    g.drawRoundedRectangle (r, 3.0f, 1.0f);

    // Half the box's height of 9 above the centre: a button 20 high has its centre at 10 and the
    // box top at 5.5.
    const auto top = r.getCentreY() - 4.5f;
    const juce::Rectangle<float> tickBox { 6.0f, top, 9.0f, 9.0f };
    g.setColour (on ? skin.accent.brighter (0.62f) : skin.panel);
    g.fillRoundedRectangle (tickBox, 1.5f);
    g.setColour (on ? juce::Colours::white.withAlpha (0.92f) : skin.outline);
    g.drawRoundedRectangle (tickBox, 1.5f, 1.0f);

    if (on)
    {
        g.setColour (juce::Colours::white.withAlpha (0.85f));
        // Centred in the tick box: 2.5 + 4 + 2.5 makes its 9 units in both directions.
        g.fillRoundedRectangle ({ 8.5f, top + 2.5f, 4.0f, 4.0f }, 0.8f);
    }

    auto textArea = button.getLocalBounds();
    // The tick box ends at 15, so the text starts 8 beyond it. A button 100 wide leaves 23 to 95
    // for text; one 20 wide leaves nothing.
    textArea.removeFromLeft (std::min (textArea.getWidth(), 23));
    textArea.removeFromRight (std::min (textArea.getWidth(), 5));

    g.setColour (on ? juce::Colours::white : skin.text);
    g.setFont (skinFont (FontOptions (9.5f, juce::Font::bold)));
    g.drawFittedText (button.getButtonText(), textArea, juce::Justification::centred, 1);
}

juce::Font VelkLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    return skinFont (LookAndFeel_V4::getTextButtonFont (button, buttonHeight));
}

juce::Font VelkLookAndFeel::getPopupMenuFont()
{
    auto font = LookAndFeel_V2::getPopupMenuFont();
    // Scaled before skinFont, which carries the height over. Section headers use this font too and
    // so grow with the menu.
    font.setHeight (font.getHeight() * uiScale);
    return skinFont (font);
}

void VelkLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                 int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    // Only a given height is scaled here: 20 at a scale of 1.5 becomes 30. Without one, the base
    // class derives a text item's height from getPopupMenuFont, which is scaled already.
    if (standardMenuItemHeight > 0)
        standardMenuItemHeight = juce::roundToInt ((float) standardMenuItemHeight * uiScale);

    LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
}

juce::Component* VelkLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    auto* target = options.getTargetComponent();

    // Checked first, so this property overrides even a parent set in the options. Null makes the
    // menu open in a desktop window of its own; a target without the property reads as false.
    if (target != nullptr && (bool) target->getProperties()["velkUiDesktopMenu"])
        return nullptr;

    if (auto* parent = options.getParentComponent())
        return parent;

    if (target != nullptr)
    {
        // Starts at the target itself, so a menu opened on the editor finds it at once. Outside an
        // editor, the target's top-level component holds the menu.
        for (auto* c = target; c != nullptr; c = c->getParentComponent())
            if (dynamic_cast<juce::AudioProcessorEditor*> (c) != nullptr)
                return c;

        return target->getTopLevelComponent();
    }

    return LookAndFeel_V2::getParentComponentForMenuOptions (options);
}

void VelkLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                  const juce::String& sectionName)
{
    // The framework's header, without the bold restyle that would lose the skin's typeface.
    g.setFont (getPopupMenuFont());
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // The text rests on the bottom of the upper 80% of the area, 16 of a height of 20, leaving a
    // gap above the items. It is inset by 12 on the left and 4 on the right.
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16,
                      (int) ((float) area.getHeight() * 0.8f), juce::Justification::bottomLeft, 1);
}

juce::Font VelkLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return skinFont (LookAndFeel_V4::getComboBoxFont (box));
}

juce::Font VelkLookAndFeel::getLabelFont (juce::Label& label)
{
    // The size comes from the label's own font, so labels keep their individual heights.
    return skinFont (label.getFont());
}

void VelkLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    // Leaves a margin of 2 on every side, then 14% of the shorter side around the knob. For 54 x
    // 64, w is 50 and h is 60, so the radius is 18 and the centre lies at (x + 27, y + 32).
    const auto w = (float) std::max (width - 4, 0);
    const auto h = (float) std::max (height - 4, 0);
    const auto side = std::min (w, h);
    const auto radius = std::max (side - 2.0f * 0.14f * side, 0.0f) * 0.5f;
    const juce::Point<float> centre { (float) x + 2.0f + w * 0.5f, (float) y + 2.0f + h * 0.5f };
    // A position of 0 gives the start angle, 1 the end angle and 0.5 the angle halfway between.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    switch (skin.style)
    {
        case 0: drawKnobStyle0 (g, centre, radius, angle, rotaryStartAngle, rotaryEndAngle, skin); break;
        case 1: drawKnobStyle1 (g, centre, radius, angle, rotaryStartAngle, skin); break;
        case 2: drawKnobStyle2 (g, centre, radius, angle, rotaryStartAngle, rotaryEndAngle, skin); break;
        case 3: drawKnobStyle3 (g, centre, radius, angle, rotaryStartAngle, rotaryEndAngle, skin); break;
        // A style outside 0 to 3 draws no knob at all.
        default: break;
    }
}

juce::Font VelkLookAndFeel::getSliderPopupFont (juce::Slider& slider)
{
    return skinFont (LookAndFeel_V4::getSliderPopupFont (slider));
}

juce::Rectangle<int> VelkLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                        juce::Rectangle<int> parentArea)
{
    const auto s = tooltipScale();
    // The colour does not affect the size, so any will do for measuring.
    const auto layout = layoutTooltipText (tipText, juce::Colours::black, s);
    const auto w = (int) (layout.getWidth() + 14.0f * s);
    const auto h = (int) (layout.getHeight() + 6.0f * s);

    // The tip opens towards the roomier side of the pointer. At scale 1, in an area from 0 to 1000
    // with a tip 100 wide, a pointer at 700 puts its left edge at 588, and one at 300 puts it at
    // 324.
    const auto x = screenPos.x > parentArea.getCentreX() ? screenPos.x - juce::roundToInt (12.0f * s) - w
                                                         : screenPos.x + juce::roundToInt (24.0f * s);
    const auto y = screenPos.y > parentArea.getCentreY() ? screenPos.y - juce::roundToInt (6.0f * s) - h
                                                         : screenPos.y + juce::roundToInt (6.0f * s);

    // Moves the tip back inside the area, and shrinks it if it is larger than the area.
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void VelkLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto s = tooltipScale();
    const auto corner = 5.0f * s;
    const juce::Rectangle<float> bounds { (float) width, (float) height };

    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds, corner);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (bounds.reduced (0.5f), corner, 1.0f);

    // Laid out again at the scale used for measuring; the centred justification spreads the
    // padding evenly around the text.
    layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId), s).draw (g, bounds);
}

void VelkLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                                juce::Image& cachedImage)
{
    // The blurred shadow is drawn once and reused while the caller's image stays valid. It holds
    // no skin colour, so a new skin shows without rebuilding it: panel and outline are painted on
    // every call.
    if (! cachedImage.isValid())
    {
        cachedImage = { juce::Image::ARGB, box.getWidth(), box.getHeight(), true };
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    // Images are drawn with the current colour's opacity, so an opaque colour is set first to show
    // the shadow at full strength.
    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    g.setColour (skin.panel);
    g.fillPath (path);
    g.setColour (skin.outline);
    g.strokePath (path, juce::PathStrokeType (1.5f));
}

juce::Font VelkLookAndFeel::getAlertWindowTitleFont()   { return skinFont (LookAndFeel_V4::getAlertWindowTitleFont()); }
juce::Font VelkLookAndFeel::getAlertWindowMessageFont() { return skinFont (LookAndFeel_V4::getAlertWindowMessageFont()); }
juce::Font VelkLookAndFeel::getAlertWindowFont()        { return skinFont (LookAndFeel_V4::getAlertWindowFont()); }

//==============================================================================
const Skin& skinOf (juce::Component& component)
{
    // A component without a look-and-feel of its own inherits its parent's, so children of the
    // editor find the skin here. The reference is to the live member: it follows applySkin and
    // must not outlive the look-and-feel.
    if (auto* lookAndFeel = dynamic_cast<VelkLookAndFeel*> (&component.getLookAndFeel()))
        return lookAndFeel->skin;

    return defaultSkin();
}

// Does for a component's own drawing what the font hooks do for standard controls. Under another
// look-and-feel the options are returned as they are.
juce::Font skinFont (juce::Component& component, const FontOptions& options)
{
    if (auto* lookAndFeel = dynamic_cast<VelkLookAndFeel*> (&component.getLookAndFeel()))
        return lookAndFeel->skinFont (options);

    return options;
}

} // namespace velk_ui
