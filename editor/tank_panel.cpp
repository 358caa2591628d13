/*
 * Lays out the tank's rows, crossover bars and meters and keeps them in step with the display
 * snapshots. update stores the newest snapshot, and the layout, the hit test and the description
 * lines all work from that copy, so it has to be replaced before they run. Rows are placed again
 * only when the spring count or Bands state changes, while the meters move on every update. Their
 * fall and the clip light's hold therefore count updates, not time. Spring index and row differ in
 * Bands mode; displayPositionOf is the one mapping between them, for drawing rows as well as for
 * finding the clicked one.
 */
#include "editor/tank_panel.h"

#include "editor/format_frequency.h"
#include "editor/parameter_control.h"
#include "editor/text_label.h"
#include "engine/bands.h"
#include "ui_kit/velk_look_and_feel.h"

#include <cmath>
#include <cstring>

namespace tidewinder
{

namespace
{
    constexpr int rowTop = 40;   // top edge of the first row
    constexpr int rowPitch = 40; // rows lie this far apart

    // Whether the description lines of the two snapshots read alike, given the same spring count
    // and Bands state: the values they print hold the same bits.
    bool sameDescriptions (const DisplaySnapshot& a, const DisplaySnapshot& b)
    {
        // Comparing bits lets a NaN match itself, so it does not force the texts to be rewritten
        // on every update.
        return std::memcmp (a.bandLow, b.bandLow, sizeof (a.bandLow)) == 0
               && std::memcmp (a.bandHigh, b.bandHigh, sizeof (a.bandHigh)) == 0
               && std::memcmp (a.transitionFreq, b.transitionFreq, sizeof (a.transitionFreq)) == 0
               && std::memcmp (a.length, b.length, sizeof (a.length)) == 0;
    }
}

TankPanel::TankPanel()
{
    setTooltip ("The tank: every spring in use, how it is built, where its drip sits (fc) and how loud its "
                "pickup is right now. Click a spring's row to see that spring in the coil view. IN and OUT "
                "are the plug-in's peak levels.");

    modeLabel.setText ("TANK", juce::dontSendNotification);
    styleTextLabel (modeLabel, 11.0f, juce::Font::bold);

    for (int i = 0; i < 4; ++i)
    {
        styleTextLabel (numberLabels[(size_t) i], 10.5f, juce::Font::bold);
        styleTextLabel (infoLabels[(size_t) i], 10.0f, juce::Font::plain);
        infoLabels[(size_t) i].setBorderSize ({ 0, 5, 0, 5 });
        numberLabels[(size_t) i].setText (juce::String (i + 1), juce::dontSendNotification);
        numberLabels[(size_t) i].setBorderSize (juce::BorderSize<int> (0));
    }

    const std::pair<juce::Label*, const char*> captions[] = {
        { &levelCaption, "LEVEL" }, { &decayCaption, "DECAY" }, { &crossoverCaption, "CROSSOVERS (Hz)" }
    };
    for (const auto& [caption, text] : captions)
    {
        caption->setText (text, juce::dontSendNotification);
        styleTextLabel (*caption, 9.5f, juce::Font::bold);
    }

    inLabel.setText ("IN", juce::dontSendNotification);
    outLabel.setText ("OUT", juce::dontSendNotification);
    styleTextLabel (inLabel, 10.0f, juce::Font::bold);
    styleTextLabel (outLabel, 10.0f, juce::Font::bold);

    clipLight.setTooltip ("Lights when the output reaches 0 dBFS. Lower Output or Mix if it stays lit.");

    addAndMakeVisible (modeLabel);
    for (int i = 0; i < 4; ++i)
    {
        addAndMakeVisible (numberLabels[(size_t) i]);
        addAndMakeVisible (infoLabels[(size_t) i]);
    }
    for (auto* child : { &levelCaption, &decayCaption, &crossoverCaption, &inLabel, &outLabel })
        addAndMakeVisible (child);
    addAndMakeVisible (clipLight);

    refreshSkin();
}

// A bar dragged while the editor closes ends its gesture here, before the attachments go (declared
// last, they go first of the members).
TankPanel::~TankPanel()
{
    // endDrag does nothing to a bar that is not being dragged, so every bar can be passed.
    for (auto* bar : bars())
        controls::endDrag (*bar);
}

std::array<TankPanel::BarSlider*, 11> TankPanel::bars()
{
    return { &levelSliders[0], &levelSliders[1], &levelSliders[2], &levelSliders[3],
             &decaySliders[0], &decaySliders[1], &decaySliders[2], &decaySliders[3],
             &crossoverSliders[0], &crossoverSliders[1], &crossoverSliders[2] };
}

int TankPanel::displayPositionOf (int spring) const
{
    const int count = snapshot.springCount;
    // A spring not in use keeps its own index as its row, below those in use: with two springs,
    // index 2 stays on row 2 in either mode.
    if (snapshot.bandsMode && count > 1 && spring < count)
        return bandOfSpring (count, spring);

    return spring;
}

float TankPanel::meterLevel (float amplitude)
{
    // Written as a negation so that NaN also reads as 0. The logarithm below never sees 0 or a
    // negative number.
    if (! (amplitude > 1.0e-6f))
        return 0.0f;

    // Maps -60..0 dB to 0..1: an amplitude of 0.1 is -20 dB and gives 40 / 60, about 0.67.
    return juce::jlimit (0.0f, 1.0f, (20.0f * std::log10 (amplitude) + 60.0f) / 60.0f);
}

int TankPanel::rowAt (int y) const
{
    for (int i = 0; i < std::min (snapshot.springCount, 4); ++i)
    {
        // Each strip starts 2 pixels above its row and is a full pitch high, so neighbours meet
        // without a gap: row 0 covers y 38 to 77, row 1 covers 78 to 117.
        const int top = rowTop - 2 + rowPitch * displayPositionOf (i);
        if (y >= top && y < top + rowPitch)
            return i;
    }

    return -1;
}

void TankPanel::resized()
{
    const int w = getWidth();
    const int half = w / 2;

    modeLabel.setBounds (10, 5, 46, 18);
    modeArea.setBounds (62, 5, 104, 18);
    // The two mode buttons are placed in modeArea's coordinates and together fill its width of
    // 104.
    tankButton.setBounds (0, 0, 52, 18);
    bandsButton.setBounds (52, 0, 52, 18);
    levelCaption.setBounds (114, 26, 62, 12);
    decayCaption.setBounds (182, 26, 58, 12);

    for (int i = 0; i < 4; ++i)
    {
        const auto n = (size_t) i;
        const int y = rowTop + rowPitch * displayPositionOf (i);
        numberLabels[n].setBounds (8, y + 1, 14, 16);
        materialBoxes[n].setBounds (28, y, 80, 18);
        levelSliders[n].setBounds (114, y, 62, 18);
        decaySliders[n].setBounds (182, y, 58, 18);
        muteButtons[n].setBounds (246, y, 20, 18);
        soloButtons[n].setBounds (272, y, 20, 18);
        // Spans the same 28 to 292 as the row's other controls. update shows either those or this
        // button, never both.
        addButtons[n].setBounds (28, y, 264, 18);
        infoLabels[n].setBounds (8, y + 21, w - 16, 12);
    }

    const int count = snapshot.springCount;
    // Sits beside the spring with the highest index in use, which in Bands mode need not be on the
    // lowest row. The button is hidden at one spring, so the tank cannot be emptied with it.
    removeButton.setBounds (298, rowTop + rowPitch * displayPositionOf (std::max (count - 1, 0)), 18, 18);
    removeButton.setVisible (count > 1);
    removeButton.setTooltip ("Remove spring " + juce::String (count) + " from the tank: Springs goes down to "
                             + juce::String (count - 1) + ". Its tail fades out.");

    const int barsLeft = half + 4;
    // Starts 24 pixels left of the bars but ends at the same right edge, 10 pixels in: at a width
    // of 324 the caption runs from 142 to 314 and the bars from 166 to 314.
    crossoverCaption.setBounds (half - 20, 203, w - barsLeft + 14, 12);
    for (int k = 0; k < 3; ++k)
        crossoverSliders[(size_t) k].setBounds (barsLeft, 218 + 15 * k, w - barsLeft - 10, 12);

    inLabel.setBounds (8, 209, 32, 14);
    // 5 pixels right of the meters' right end.
    clipLight.setBounds (juce::roundToInt (meterLeft + meterWidth()) + 5, 231, 7, 7);
    outLabel.setBounds (8, 227, 32, 14);
}

juce::String TankPanel::infoText (int spring, bool bandsActive) const
{
    const auto e = (size_t) spring;
    const int count = snapshot.springCount;
    // The count is raised to take in a spring not in use, so that the index passed is always below
    // the count passed.
    const juce::String role = springRoleName (bandsActive, std::max (count, spring + 1), spring);

    if (spring >= count)
        return role + "  not in use";

    if (bandsActive)
    {
        const auto low = snapshot.bandLow[e];
        const auto high = snapshot.bandHigh[e];
        // A bound of 0 or less means the band is open on that side, so the lowest band reads "up
        // to" and the highest "above".
        const auto range = low <= 0.0    ? "up to " + formatFrequency (high)
                           : high <= 0.0 ? "above " + formatFrequency (low)
                                         : formatFrequency (low) + " to " + formatFrequency (high);
        return role.toUpperCase() + "  spring " + juce::String (spring + 1) + "  " + range + "  fc "
               + formatFrequency (snapshot.transitionFreq[e]);
    }

    // A length of 0 means the snapshot holds no geometry for this spring. Lengths are in metres:
    // 0.165 reads as 16.5 cm.
    if (snapshot.length[e] > 0.0)
        return role + "  " + juce::String (snapshot.length[e] * 100.0, 1) + " cm  fc "
               + juce::String (snapshot.transitionFreq[e] / 1000.0f, 1) + " kHz";

    return role + "  not in use";
}

void TankPanel::update (const DisplaySnapshot& newSnapshot)
{
    // Fixed texts, so that an update with nothing new to say allocates nothing.
    static const juce::String numbers[] = { "1", "2", "3", "4" };
    static const juce::String tankText ("TANK"), bandsText ("BANDS");
    static const juce::String bandsCaption ("CROSSOVERS (Hz)"), tankCaption ("CROSSOVERS (Bands mode only)");

    // Both comparisons need the old snapshot, so they come before it is overwritten.
    const bool newLayout = newSnapshot.bandsMode != snapshot.bandsMode
                           || newSnapshot.springCount != snapshot.springCount;
    const bool newDescriptions = newLayout || ! sameDescriptions (newSnapshot, snapshot);
    snapshot = newSnapshot;
    const int count = snapshot.springCount;
    const bool bandsActive = snapshot.bandsMode && count > 1;

    // Follows the button, not the snapshot: with one spring a snapshot can have Bands off while
    // the button is still on.
    modeLabel.setText (bandsButton.getToggleState() ? bandsText : tankText, juce::dontSendNotification);

    // Needs the new snapshot in place, since the row positions come from its spring count and
    // Bands state.
    if (newLayout)
        resized();

    for (int i = 0; i < 4; ++i)
    {
        const auto e = (size_t) i;
        const bool inUse = i < count;

        // A disabled label stays visible, dimmed by the look-and-feel.
        numberLabels[e].setEnabled (inUse);
        infoLabels[e].setEnabled (inUse);
        for (auto* control : std::initializer_list<juce::Component*> { &materialBoxes[e], &levelSliders[e],
                                                                       &decaySliders[e], &muteButtons[e],
                                                                       &soloButtons[e] })
            control->setVisible (inUse);
        addButtons[e].setVisible (! inUse);

        numberLabels[e].setText (numbers[e], juce::dontSendNotification);
        if (numberLabels[e].getBorderSize() != juce::BorderSize<int> (0))
            numberLabels[e].setBorderSize (juce::BorderSize<int> (0));

        // A description line is never empty once written.
        if (newDescriptions || infoLabels[e].getText().isEmpty())
            infoLabels[e].setText (infoText (i, bandsActive), juce::dontSendNotification);

        // The pickup's RMS is raised by a factor of 4, about 12 dB: 0.025 becomes 0.1 and shows at
        // 0.67. A spring taken out of use aims at 0, so its meter falls away instead of vanishing.
        const float level = inUse ? meterLevel (snapshot.springRms[e] * 4.0f) : 0.0f;
        // Rises at once and falls by 15 percent per update: 1, 0.85, 0.7225.
        meters[e] = std::max (meters[e] * 0.85f, level);
    }

    crossoverCaption.setText (bandsActive ? bandsCaption : tankCaption, juce::dontSendNotification);

    // Bands mode builds count - 1 crossovers.
    for (int k = 0; k < 3; ++k)
    {
        // With three springs the first two bars are live and the third is dimmed; outside Bands
        // mode all three are.
        const bool exists = bandsActive && k < count - 1;
        crossoverSliders[(size_t) k].setEnabled (exists);
        crossoverSliders[(size_t) k].setAlpha (exists ? 1.0f : 0.35f);
    }

    // Counts down before the peak is tested, so a new peak restarts the full 60 updates. The
    // threshold of 0.995 lies about 0.04 dB below full scale.
    clipHold = std::max (clipHold - 1, 0);
    if (std::max (snapshot.outputPeakL, snapshot.outputPeakR) >= 0.995f)
        clipHold = 60;

    // The order must match meters[4] to meters[6]: input, output left, output right.
    const float peaks[] = { snapshot.inputPeak, snapshot.outputPeakL, snapshot.outputPeakR };
    for (size_t m = 0; m < 3; ++m)
        meters[4 + m] = std::max (meters[4 + m] * 0.85f, meterLevel (peaks[m]));

    repaint();
}

void TankPanel::mouseMove (const juce::MouseEvent& event)
{
    setMouseCursor (rowAt (event.y) >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void TankPanel::mouseDown (const juce::MouseEvent& event)
{
    const int spring = rowAt (event.y);
    // Passes the spring's index, not its row. The callback may be unset, and calling an empty
    // std::function throws.
    if (spring >= 0 && onSpringClicked)
        onSpringClicked (spring);
}

} // namespace tidewinder
