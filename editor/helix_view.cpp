/*
 * Keeps the helix view's state, places its child components and turns mouse actions into parameter
 * changes. Each snapshot enters through update, which ages the glows, stores the copy, remakes
 * changed label texts and then selects the current spring again, so that tabs, readouts and layout
 * follow. A press opens a parameter gesture, drags write values inside it, and the release or the
 * destructor closes it. Hit tests and label positions start from the coil layout that painting
 * uses, and the fixed pixel offsets added to it must match those in the paint methods.
 */
#include "editor/helix_view.h"

#include "editor/helix_readouts.h"
#include "editor/parameter_rows.h"
#include "editor/spring_colour.h"
#include "engine/materials.h"
#include "processor/tidewinder_processor.h"
#include "ui_kit/colour_contrast.h"
#include "ui_kit/velk_look_and_feel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tidewinder
{

namespace
{
    // Sibling buttons that share a non-zero group id switch each other off, so no other radio
    // group among this view's children may use this id.
    constexpr int tabRadioGroup = 21328;
    constexpr float scrapeThreshold = 3.0f;  // px a press may wander and still pluck
    constexpr float twistTravel = 160.0f;    // px of drag that cover the whole twist range
    constexpr float fineTwistFactor = 0.25f; // with Ctrl
    constexpr float gaugeGrabRadius = 22.0f;

    const char* const viewTooltip =
        "The selected springs of the tank, drawn from the geometry the engine is running (every 4th turn). "
        "It moves with the tank's real motion below about 2 kHz, and glows where the energy is: watch a pluck "
        "run to the ends and back. Click the coil to pluck it there; drag along it to scrape.";
    const juce::String gaugeTooltip (
        "Twist: drag up or down to wind the spring tighter or looser while it rings. The needle reads the "
        "twist, -10 to +10 %. Double-click to reset.");

    // The tooltip of tab 0..3, for a spring in the tank or not; made once, as every update sets them.
    const juce::String& tabTooltip (int spring, bool inTank)
    {
        static const auto texts = [] {
            std::array<std::array<juce::String, 2>, 4> made;
            for (int i = 0; i < 4; ++i)
            {
                const juce::String number (i + 1);
                made[(size_t) i][0] = "Spring " + number + " is not in the tank. Add it from the tank panel or the Springs control.";
                made[(size_t) i][1] = "Show spring " + number + " on its own: its real build, length and motion.";
            }
            return made;
        }();
        return texts[(size_t) spring][inTank ? 1 : 0];
    }
}

HelixView::HelixView (TidewinderProcessor& p) : processor (p)
{
    setTooltip (viewTooltip);

    for (auto* label : { &readoutLine1, &readoutLine2, &driveLabel, &pickupLabel, &twistLabel })
    {
        // The TWIST label overlaps the gauge's grab circle and DRIVE reaches 10 px over the coil,
        // so labels that took clicks would block presses meant for the view.
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    readoutLine1.setFont (velk_ui::FontOptions (11.0f, juce::Font::bold));
    readoutLine2.setFont (velk_ui::FontOptions (11.0f));
    readoutLine2.setJustificationType (juce::Justification::centredLeft);
    driveLabel.setFont (velk_ui::FontOptions (10.0f, juce::Font::bold));
    pickupLabel.setFont (velk_ui::FontOptions (10.0f, juce::Font::bold));
    twistLabel.setFont (velk_ui::FontOptions (9.0f, juce::Font::bold));
    for (auto* label : { &twistLabel, &driveLabel, &pickupLabel })
        label->setJustificationType (juce::Justification::centred);
    twistLabel.setText ("TWIST", juce::dontSendNotification);
    driveLabel.setText ("DRIVE", juce::dontSendNotification);
    pickupLabel.setText ("PICKUP", juce::dontSendNotification);

    for (int i = 0; i < 5; ++i)
    {
        auto& tab = springTabs[(size_t) i];
        const bool all = i == 4;
        tab.setButtonText (all ? "All" : juce::String (i + 1));
        tab.setComponentID (all ? "springTabAll" : "springTab" + juce::String (i + 1));
        tab.setTooltip (all ? "Show every spring in the tank at once, each moving with its own modes." : tabTooltip (i, true));
        tab.setClickingTogglesState (true);
        tab.setRadioGroupId (tabRadioGroup);
        tab.onClick = [this, i] { selectSpring (i == 4 ? -1 : i); };
        tab.setToggleState (i == 0, juce::dontSendNotification);
        tab.setEnabled (i == 0 || all);
        addAndMakeVisible (tab);
    }

    setMouseCursor (juce::MouseCursor::NormalCursor);
    refreshLabelTexts();
    refreshSkin();
}

HelixView::~HelixView()
{
    endOpenGestures();
}

//==============================================================================
void HelixView::update (const DisplaySnapshot& s)
{
    // A new peak shows at once and then fades by 0.82 per update: 1, 0.82, 0.67, and below 0.001
    // after 35 updates. The speed of the fade therefore depends on how often update is called.
    pluckGlow = std::max (std::clamp (s.pluckPeak, 0.0f, 1.0f), 0.82f * pluckGlow);
    scrapeGlow = std::max (s.scraping ? 1.0f : 0.0f, 0.82f * scrapeGlow);
    kickGlow = std::max (std::clamp (s.kickPeak, 0.0f, 1.0f), 0.82f * kickGlow);
    if (kickGlow > 0.001f)
        shakePhase += 2.4f;

    if (s.scraping)
    {
        // The trail is a ring of the last ten pick positions; trailIndex is the next slot to
        // write, so the newest entry lies just before it.
        scrapeTrail[trailIndex] = s.pickPos;
        trailIndex = (trailIndex + 1) % scrapeTrail.size();
        trailCount = std::min (trailCount + 1, scrapeTrail.size());
    }
    else if (scrapeGlow < 0.001f)
    {
        trailCount = 0;
    }

    snapshot = s;
    hasSnapshot = true;
    refreshLabelTexts();

    for (int i = 0; i < 4; ++i)
    {
        const bool inTank = i < s.springCount;
        auto& tab = springTabs[(size_t) i];
        tab.setEnabled (inTank);
        tab.setTooltip (tabTooltip (i, inTank));
    }

    // Selecting the current spring again looks idle but applies the new count: with spring 4 shown
    // and two springs left in the tank, it falls back to spring 1.
    selectSpring (selected);
}

void HelixView::selectSpring (int requested)
{
    const int r = std::clamp (requested, -1, 3);
    const int n = std::clamp ((int) snapshot.springCount, 1, 4);
    const int previous = selected;
    // All is -1 and so passes the test whatever the count, and spring 1 does too, because the
    // count is taken as at least 1.
    selected = r < n ? r : 0;

    // The tabs are set without notification, since a notified change would run onClick and come
    // back into this method.
    const int onTab = selected < 0 ? 4 : selected;
    for (int i = 0; i < 5; ++i)
        springTabs[(size_t) i].setToggleState (i == onTab, juce::dontSendNotification);

    if (const auto lines = helixReadouts (snapshot, selected))
    {
        readoutLine1.setText (lines->line1, juce::dontSendNotification);
        readoutLine2.setText (lines->line2, juce::dontSendNotification);
    }

    repaint();
    // The stack's bounds come from a scene that holds the selection and the snapshot as well as
    // the view's size, so labels placed by them are laid out again here.
    resized();
    repaint();

    // Runs last, when the tabs and readouts already show the new choice. Snapshots that leave the
    // selection as it was do not trigger it.
    if (selected != previous && onSpringSelected)
        onSpringSelected (selected);
}

void HelixView::refreshSkin()
{
    using namespace velk_ui;
    const Skin& skin = skinOf (*this);

    readoutLine1.setColour (juce::Label::textColourId, skin.text);
    readoutLine2.setColour (juce::Label::textColourId, skin.textStrong);
    // These labels lie on the transducer blocks, which are painted in the outline colour, so
    // contrast is judged against that and not the panel.
    const auto onOutline = pickReadableColour (skin.outline, 4.5, skin.text, { skin.textStrong });
    for (auto* label : { &twistLabel, &driveLabel, &pickupLabel })
        label->setColour (juce::Label::textColourId, onOutline);

    const auto tabGround = skin.background.interpolatedWith (skin.panel, 0.55f);
    for (int i = 0; i < 5; ++i)
    {
        auto& tab = springTabs[(size_t) i];
        const auto ink = i < 4 ? springColourOnPanel (skin, i) : skin.textStrong;
        tab.setColour (juce::TextButton::buttonColourId, tabGround);
        tab.setColour (juce::TextButton::buttonOnColourId, buttonOnColour (skin));
        tab.setColour (juce::TextButton::textColourOffId, pickReadableColour (tabGround, 4.5, ink, { skin.textStrong, skin.text }));
        tab.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        tab.setColour (juce::ComboBox::outlineColourId, skin.outline);
    }

    repaint();
}

//==============================================================================
HelixScene HelixView::scene() const
{
    return { hasSnapshot ? &snapshot : nullptr, selected, (float) getWidth(), (float) getHeight() };
}

CoilLayout HelixView::coilBounds (int drawnIndex) const { return tidewinder::coilBounds (scene(), drawnIndex); }
CoilLayout HelixView::stackBounds() const { return tidewinder::stackBounds (scene()); }
int HelixView::drawnSpringCount() const { return tidewinder::drawnSpringCount (scene()); }

float HelixView::pickFraction() const
{
    return hasSnapshot ? snapshot.pickPos : 0.3f;
}

const HelixView::SkinInks& HelixView::skinInks()
{
    const auto& skin = velk_ui::skinOf (*this);
    // Palette and fonts are kept together, so a change of either the look-and-feel or the skin's
    // key remakes both; the stored pointer is compared and never followed.
    if (inks.lookAndFeel != &getLookAndFeel() || inks.key != skin.key)
        inks = { &getLookAndFeel(), skin.key, helixPalette (skin),
                 velk_ui::skinFont (*this, velk_ui::FontOptions (9.0f)), velk_ui::skinFont (*this, velk_ui::FontOptions (10.0f)) };
    return inks;
}

juce::Rectangle<float> HelixView::pickMarkerBounds() const
{
    const auto c = coilBounds (0);
    const float x = c.x0 + (c.x1 - c.x0) * pickFraction();
    return { x - 8.0f, c.centreY - c.halfHeight - 24.0f, 16.0f, 24.0f };
}

juce::Rectangle<int> HelixView::pickGrabBounds() const
{
    const auto c = coilBounds (0);
    const float x = c.x0 + (c.x1 - c.x0) * pickFraction();
    return { juce::roundToInt (x - 12.0f), juce::roundToInt (c.centreY - c.halfHeight - 28.0f), 24, 22 };
}

juce::Rectangle<float> HelixView::pickLabelBounds()
{
    const auto c = coilBounds (0);
    const auto marker = pickMarkerBounds();
    const float w = velk_ui::stringWidth (skinInks().labelFont, pickLabelText()) + 2.0f;
    const float rightOfGlyph = marker.getX() + 20.0f;
    // The glyph reaches 8 px to either side of the pick, so both places leave a gap of 4 px. With
    // the coil ending at 500 and a label 50 wide, a pick at 450 would need 512, so the label goes
    // left, from 388 to 438.
    const float x = c.x1 >= rightOfGlyph + w ? rightOfGlyph : marker.getX() - 4.0f - w;
    return { x, c.centreY - c.halfHeight - 24.0f, w, 12.0f };
}

const juce::String& HelixView::springLabelText (int spring) const
{
    static const juce::String none;
    return hasSnapshot && spring >= 0 && spring < 4 ? springLabels[(size_t) spring].text : none;
}

void HelixView::refreshPickLabel()
{
    const int percent = juce::roundToInt (100.0f * pickFraction());
    // The stored value starts at -1, which no pick percentage equals, so the first call makes the
    // text.
    if (percent != pickLabel.value)
        pickLabel = { "Pick " + juce::String (percent) + " %", (double) percent };
}

void HelixView::refreshLabelTexts()
{
    refreshPickLabel();

    for (size_t i = 0; i < springLabels.size(); ++i)
    {
        auto& label = springLabels[i];
        const double length = snapshot.length[i];
        const int material = snapshot.material[i];
        if (length != label.value || material != label.material)
            label = { juce::String (100.0 * length, 1) + " cm " + materialSpec (material).name, length, material };
    }
}

juce::Rectangle<float> HelixView::springLabelBounds (int drawnIndex)
{
    const auto c = coilBounds (drawnIndex);
    const float w = velk_ui::stringWidth (skinInks().labelFont, springLabelText (drawnIndex)) + 2.0f;
    auto pickArea = pickMarkerBounds();
    if (drawnIndex == 0)
        pickArea = pickArea.getUnion (pickLabelBounds());

    float x = c.x1 - 5.0f - w;
    // Tests two spans for overlap with 3 px to spare. A label 60 wide on a coil ending at 500
    // takes 435 to 495; a pick at 480 to 496 sends it to the coil's left end.
    if (x <= pickArea.getRight() + 3.0f && x + w >= pickArea.getX() - 3.0f)
        x = c.x0 + 5.0f;
    return { x, c.centreY - c.halfHeight - 14.0f, w, 12.0f };
}

bool HelixView::hitTwistNeedle (juce::Point<float> point) const
{
    const auto c = stackBounds();
    // The centre is the middle of the 46 px drive block and must stay equal to the gauge point set
    // up in paint.
    return point.getDistanceFrom ({ c.x0 - 23.0f, c.centreY }) <= gaugeGrabRadius;
}

bool HelixView::hitCoil (juce::Point<float> point) const
{
    const float margin = selected < 0 ? 3.0f : 14.0f;
    // The answer is only yes or no: whichever coil was hit, setPickFromX measures along the first
    // one.
    for (int d = 0; d < drawnSpringCount(); ++d)
    {
        const auto c = coilBounds (d);
        const juce::Rectangle<float> coil (c.x0, c.centreY - c.halfHeight - margin, c.x1 - c.x0, 2.0f * (c.halfHeight + margin));
        if (coil.contains (point))
            return true;
    }
    return pickGrabBounds().toFloat().contains (point);
}

//==============================================================================
void HelixView::resized()
{
    const int w = getWidth(), h = getHeight();
    readoutLine1.setBounds (10, h - 38, w - 20, 14);
    for (int i = 0; i < 5; ++i)
        springTabs[(size_t) i].setBounds (10 + 30 * i, 6, i < 4 ? 26 : 34, 22);
    readoutLine2.setBounds (10, h - 20, w - 20, 14);

    const auto c = stackBounds();
    // The label's top is 31 px above the centre line and the block's is halfHeight + 10, so at the
    // limit of 24 there are 3 px left.
    twistLabel.setVisible (c.halfHeight >= 24.0f);
    twistLabel.setBounds (juce::roundToInt (c.x0 - 46.0f), juce::roundToInt (c.centreY - 31.0f), 46, 14);
    const int labelY = juce::roundToInt (c.centreY + c.halfHeight - 6.0f);
    driveLabel.setBounds (juce::roundToInt (c.x0 - 56.0f), labelY, 66, 14);
    pickupLabel.setBounds (juce::roundToInt (c.x1 - 10.0f), labelY, 66, 14);
}

//==============================================================================
void HelixView::beginGesture (const char* id)
{
    if (auto* p = processor.parameters.getParameter (id))
        p->beginChangeGesture();
}

void HelixView::setParameter (const char* id, float value)
{
    if (auto* p = processor.parameters.getParameter (id))
        p->setValueNotifyingHost (p->convertTo0to1 (value));
}

void HelixView::endGesture (const char* id)
{
    if (auto* p = processor.parameters.getParameter (id))
        p->endChangeGesture();
}

void HelixView::setPickFromX (float x)
{
    const auto c = coilBounds (0);
    // The 1 px minimum keeps a coil of no width from dividing by zero. On a coil from 100 to 500,
    // x = 300 gives 0.5, and x = 90 is held at 0.02.
    const float fraction = std::clamp ((x - c.x0) / std::max (c.x1 - c.x0, 1.0f), 0.02f, 0.98f);
    setParameter ("pickPos", 100.0f * fraction);
    snapshot.pickPos = fraction; // the glyph and its label follow the mouse before the next snapshot
    refreshPickLabel();
    repaint();
}

// The editor may close in the middle of a drag: the host must not be left with an open gesture,
// nor the pick resting on the coil.
void HelixView::endOpenGestures()
{
    if (twistDragging)
    {
        twistDragging = false;
        endGesture ("twist");
    }
    // A scrape lives inside a press, so a drag cut short closes two gestures here, with the scrape
    // set to 0 while its own is still open.
    if (scraping)
    {
        scraping = false;
        setParameter ("scrape", 0.0f);
        endGesture ("scrape");
    }
    if (pressed)
    {
        pressed = false;
        endGesture ("pickPos");
    }
}

void HelixView::mouseMove (const juce::MouseEvent& e)
{
    // Kept for getTooltip, which is given no position.
    hoverPosition = e.position;
    twistHover = hitTwistNeedle (e.position);
    setMouseCursor (twistHover            ? juce::MouseCursor::UpDownResizeCursor
                    : hitCoil (e.position) ? juce::MouseCursor::PointingHandCursor
                                           : juce::MouseCursor::NormalCursor);
    repaint();
}

void HelixView::mouseExit (const juce::MouseEvent&)
{
    hoverPosition = { -100.0f, -100.0f };
    twistHover = false;
    if (! twistDragging && ! pressed)
        setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void HelixView::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return; // the editor's context menu

    mouseMove (e);
    if (hitTwistNeedle (e.position))
    {
        twistDragging = true;
        auto* twist = processor.parameters.getParameter ("twist");
        twistDragValue = twist != nullptr ? twist->convertFrom0to1 (twist->getValue()) : 0.0f;
        lastDragY = e.position.y;
        beginGesture ("twist");
    }
    else if (hitCoil (e.position))
    {
        pressed = true;
        scraping = false;
        pressPosition = e.position;
        // The gesture opens before the first write, and the pick moves on the press itself, so a
        // later pluck already has its place.
        beginGesture ("pickPos");
        setPickFromX (e.position.x);
    }
}

void HelixView::mouseDrag (const juce::MouseEvent& e)
{
    if (twistDragging)
    {
        const auto& row = *findParameterRow ("twist");
        // For a range of -10 to 10 this is 20 / 160 = 0.125 % per pixel, or about 0.031 % with
        // Ctrl.
        const float perPixel = (row.maxValue - row.minValue) / twistTravel * (e.mods.isCtrlDown() ? fineTwistFactor : 1.0f);
        // Adding step by step from the last y lets Ctrl be pressed or let go in mid-drag without a
        // jump, and a drag that overshot a limit answers at once when it turns back.
        twistDragValue = std::clamp (twistDragValue + (lastDragY - e.position.y) * perPixel, row.minValue, row.maxValue);
        lastDragY = e.position.y;
        setParameter ("twist", twistDragValue);
        repaint();
    }
    else if (pressed)
    {
        // Until the press has wandered more than 3 px the pick stays put. Once that is crossed,
        // scraping holds until the release, even if the mouse returns to where it began.
        if (! scraping && e.position.getDistanceFrom (pressPosition) > scrapeThreshold)
        {
            scraping = true;
            beginGesture ("scrape");
            setParameter ("scrape", 1.0f);
        }
        if (scraping)
            setPickFromX (e.position.x);
    }
}

void HelixView::mouseUp (const juce::MouseEvent& e)
{
    if (twistDragging)
    {
        twistDragging = false;
        endGesture ("twist");
    }
    else if (pressed)
    {
        pressed = false;
        endGesture ("pickPos");
        if (scraping)
        {
            setParameter ("scrape", 0.0f);
            endGesture ("scrape");
        }
        else
        {
            // A press that did not become a scrape ends as a pluck; the pick position was written
            // in mouseDown.
            processor.pulseParameter ("pluck");
        }
        scraping = false;
    }
    mouseMove (e);
}

void HelixView::mouseDoubleClick (const juce::MouseEvent& e)
{
    // A double-click on the coil needs nothing here, since each of its two releases has already
    // plucked.
    if (e.mods.isRightButtonDown() || ! hitTwistNeedle (e.position))
        return;

    const float resting = findParameterRow ("twist")->defaultValue;
    if (twistDragging)
    {
        setParameter ("twist", resting); // joins the open drag's gesture rather than nesting one in it
    }
    else
    {
        // The usual case: the framework sends the double-click after its second release.
        beginGesture ("twist");
        setParameter ("twist", resting);
        endGesture ("twist");
    }
    // Brings the drag's own running value back too, or the next move of a drag still open would
    // undo the reset.
    twistDragValue = resting;
    lastDragY = e.position.y;
    repaint();
}

juce::String HelixView::getTooltip()
{
    return hitTwistNeedle (hoverPosition) ? gaugeTooltip : SettableTooltipClient::getTooltip();
}

} // namespace tidewinder
