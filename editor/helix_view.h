#pragma once

#include "editor/coil_layout.h"
#include "editor/helix_palette.h"
#include "engine/display_snapshot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

namespace tidewinder
{

class TidewinderProcessor;

// The animated drawing of the tank's springs: the selected spring, or all of them stacked, as coils
// drawn from the build the engine runs, moving with their modes and glowing where the energy is,
// between the drive and pickup transducers, with the twist gauge, the water and the pick.
//
// It is also an instrument. A click on the coil plucks it there, a drag along it scrapes, a drag of
// the twist needle winds the spring; each is a host-visible gesture on the processor's parameter
// tree ("pickPos", "pluck", "scrape", "twist"), never a call into the engine. A view destroyed while
// a gesture is open ends it, and leaves the scrape off.
class HelixView : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    explicit HelixView (TidewinderProcessor& processor);
    ~HelixView() override;

    // Takes the newest snapshot: the activity meters, the tabs of the springs in the tank, the
    // selection and the readouts follow it.
    void update (const DisplaySnapshot& newSnapshot);

    // Selects spring 0..3, or all springs for -1; a spring not in the tank selects spring 1.
    void selectSpring (int requested);
    int selectedSpring() const noexcept { return selected; }

    // Re-reads the skin's colours into the tabs and labels.
    void refreshSkin();

    // Called with the new selection (-1 = all) whenever it changes.
    std::function<void (int)> onSpringSelected;

    // Layout, in the view's pixels.
    CoilLayout coilBounds (int drawnIndex) const;
    CoilLayout stackBounds() const;
    int drawnSpringCount() const;
    juce::Rectangle<float> pickMarkerBounds() const;
    juce::Rectangle<int> pickGrabBounds() const;
    // The pick's label, and a spring's label in the stack of all springs (empty before any
    // snapshot): made again only when what they print changes, so painting builds no text.
    const juce::String& pickLabelText() const noexcept { return pickLabel.text; }
    juce::Rectangle<float> pickLabelBounds();
    const juce::String& springLabelText (int spring) const;
    juce::Rectangle<float> springLabelBounds (int drawnIndex);

    // Within 22 px of the gauge's centre.
    bool hitTwistNeedle (juce::Point<float> point) const;
    // On a drawn coil (with a margin above and below) or on the pick.
    bool hitCoil (juce::Point<float> point) const;

    //==============================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    juce::String getTooltip() override;

private:
    HelixScene scene() const;
    float pickFraction() const;

    // What painting takes from the skin and its look-and-feel, made again only when they change.
    struct SkinInks
    {
        const juce::LookAndFeel* lookAndFeel = nullptr;
        juce::String key;
        HelixPalette palette;
        juce::Font labelFont;  // 9 px: the pick and the spring labels
        juce::Font readingFont; // 10 px: the twist value while dragging
    };
    const SkinInks& skinInks();

    void beginGesture (const char* id);
    void setParameter (const char* id, float value);
    void endGesture (const char* id);
    void setPickFromX (float x);
    void endOpenGestures();
    void refreshLabelTexts();
    void refreshPickLabel();

    // Painting (helix_view_paint.cpp).
    struct PaintContext;
    void sampleSpring (int spring, int count);
    void paintTransducers (juce::Graphics&, const PaintContext&);
    void paintTwistGauge (juce::Graphics&, const PaintContext&);
    void paintCoil (juce::Graphics&, const PaintContext&, int drawnIndex);
    void paintWater (juce::Graphics&, const PaintContext&);
    void paintPick (juce::Graphics&, const PaintContext&, int drawnIndex);
    // Drawn through the view's own paths (shapePath, strokedPath), which keep their storage.
    void strokeInto (juce::Graphics&, const juce::Path&, const juce::PathStrokeType&);
    void fillLine (juce::Graphics&, juce::Line<float>, float thickness);
    void strokeRoundedBox (juce::Graphics&, juce::Rectangle<float>, float corner, float thickness);
    void strokeEllipse (juce::Graphics&, juce::Rectangle<float>, float thickness);

    TidewinderProcessor& processor;
    DisplaySnapshot snapshot {};
    bool hasSnapshot = false;

    std::vector<float> displacement;
    std::vector<float> glowSamples;
    std::array<std::vector<float>, 4> springGlow;

    std::array<juce::TextButton, 5> springTabs;
    int selected = 0;
    juce::Label readoutLine1, readoutLine2;
    juce::Label driveLabel, pickupLabel, twistLabel;

    bool scraping = false;
    bool pressed = false;
    juce::Point<float> pressPosition;
    juce::Point<float> hoverPosition { -100.0f, -100.0f };
    bool twistHover = false;
    bool twistDragging = false;
    float twistDragValue = 0.0f; // percent
    float lastDragY = 0.0f;

    float pluckGlow = 0.0f, scrapeGlow = 0.0f, kickGlow = 0.0f;
    float shakePhase = 0.0f; // radians, grows without wrap
    std::array<float, 10> scrapeTrail {};
    size_t trailIndex = 0;
    size_t trailCount = 0;

    // A label's text and the values it was made from.
    struct LabelText
    {
        juce::String text;
        double value = -1.0;
        int material = -1;
    };
    LabelText pickLabel;                  // value: the percent shown
    std::array<LabelText, 4> springLabels; // value: the length

    // Reused by every paint, so painting makes none of its own drawing data anew once it has drawn
    // (the framework's renderer still allocates for each fill and text it draws).
    std::vector<juce::Point<float>> coilPoints;
    std::vector<juce::Path> frontStrands; // front segments by their light and glow level
    std::vector<size_t> usedStrands;      // the strands filled in this coil
    juce::Path shapePath, strokedPath;
    SkinInks inks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelixView)
};

} // namespace tidewinder
