/*
 * Builds, lays out, colours and takes down the plug-in's editor window. The constructor creates
 * the children on the editor, moves them onto a canvas of fixed size, colours them and only then
 * sets the window size, which makes resized() place them. From there a resize changes the canvas
 * transform and stores the new scale in the plug-in state. The shared state is read and written
 * here under the processor's stateLock when the editor opens or stores its zoom. The destructor
 * ends gestures and drops attachments before the controls and the look-and-feel go.
 */
#include "editor/tidewinder_editor.h"

#include "editor/parameter_rows.h"
#include "editor/snapshot_from_parameters.h"
#include "editor/text_label.h"
#include "editor/view_panel.h"
#include "processor/tidewinder_processor.h"
#include "ui_kit/colour_contrast.h"

namespace tidewinder
{
namespace
{

constexpr const char* product = "Tidewinder";

// A function of its own lets the constructor's initialiser list hold the lock while reading. The
// skin is returned by value, and that value is made before the lock is released.
velk_ui::Skin skinInUse (TidewinderProcessor& processor, const velk_ui::ThemeSettings& theme)
{
    const juce::ScopedLock lock (processor.stateLock);
    return theme.getSkin();
}

// Rows of the knob grid: the three knob groups, without the Tank / Bands switch of the tank panel.
bool hasKnob (const params::ParameterSpec& row)
{
    using Group = params::ParameterGroup;
    return (row.group == Group::spring || row.group == Group::motionWater || row.group == Group::sound)
           && juce::String (row.id) != "mode";
}

// The knob grid's rows, top to bottom.
constexpr params::ParameterGroup gridRows[] = { params::ParameterGroup::sound, params::ParameterGroup::spring,
                                                params::ParameterGroup::motionWater };

// The skin's accent brought 20/27 of the way from white: the help button's preferred text colour.
juce::Colour lightAccent (const velk_ui::Skin& skin)
{
    // The cast drops the fraction: a channel of 0 gives 66.1 and becomes 66, while 255 stays 255.
    // Alpha is passed on unchanged.
    const auto lighten = [] (juce::uint8 c) { return (juce::uint8) (255.0f - (float) (255 - c) * 0.7407407f); };
    const auto a = skin.accent;
    return juce::Colour (lighten (a.getRed()), lighten (a.getGreen()), lighten (a.getBlue()), a.getAlpha());
}

} // namespace

// Members are initialised in the order the class declares them, so themeSettings must stay
// declared before lookAndFeel, whose skin is read from it.
TidewinderEditor::TidewinderEditor (TidewinderProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      themeSettings (p.parameters, product, "nightwire"),
      lookAndFeel (skinInUse (p, themeSettings)),
      tooltipWindow (this, 600),
      zoomSettings (p.parameters, product),
      productName (product),
      presetStore (p, product)
{
    // Once an editor has been open, the state names the skin in use.
    {
        // One lock spans the read and the write, so no other holder of it can change the key in
        // between.
        const juce::ScopedLock lock (processor.stateLock);
        themeSettings.setThemeKey (themeSettings.getThemeKey());
    }

    setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (content);
    // The canvas itself lets clicks fall through to the editor, while its children still receive
    // theirs.
    content.setInterceptsMouseClicks (false, true);

    buildHeader();
    buildViews();
    buildKnobGrid();
    buildTriggerRow();

    // The views get a first picture from the parameters here, before any timer tick.
    displaySnapshot = snapshotFromParameters (processor.parameters);
    helixView->update (displaySnapshot);
    tankPanel.update (displaySnapshot);
    dispersionView.update (displaySnapshot);

    moveChildrenIntoContent();

    // Created after the move, so it stays a child of the editor, in front of the canvas and sized
    // in window pixels.
    contextMenuCatcher = std::make_unique<velk_ui::ContextMenuCatcher>();
    contextMenuCatcher->onContextMenu = [this] (juce::Point<int> position) { onContextMenu (position); };
    addAndMakeVisible (*contextMenuCatcher);

    // The tank panel already coloured itself in attach(), but before it had a parent to inherit
    // this look-and-feel from. This pass colours everything in its final place.
    applySkinColours();

    double zoom = 1.0;
    {
        const juce::ScopedLock lock (processor.stateLock);
        zoom = zoomSettings.getZoom();
    }
    setResizable (true, true);
    getConstrainer()->setFixedAspectRatio ((double) designWidth / (double) designHeight);
    // These are zoom 0.7 and 2.0 of the design size: 0.7 x 690 = 483 and 2 x 690 = 1380.
    setResizeLimits (700, 483, 2000, 1380);
    setSize (juce::roundToInt (designWidth * zoom), juce::roundToInt (designHeight * zoom));
    // setSize ran with storing still off, so the opening size is stored by the explicit call.
    storesZoom = true;
    storeZoom();

    sendLookAndFeelChange();
    // Moving the children made each one visible, this button too. It is hidden before the check on
    // opening starts.
    updateButton.setVisible (false);

    startTimer (33);
    checkAutomaticallyOnOpening();
}

// The order of the steps matters: the timer stops first, open gestures end while their attachments
// still exist, and the look-and-feel is released last.
TidewinderEditor::~TidewinderEditor()
{
    // Nothing feeds the views from here on.
    stopTimer();

    // The host hears the end of every gesture still open: a crossover drag here, the drag of a knob
    // or a bar before its attachment goes, the coil view's scrape or twist drag as the view goes.
    dispersionView.endCrossoverDrag();

    // No menu or about box outlives the editor and its look-and-feel. The framework dismisses menus
    // only all at once; one open in another editor of the plug-in would close too.
    juce::PopupMenu::dismissAllActiveMenus();
    // The SafePointer turns null by itself when the box is deleted, so a box closed earlier is
    // skipped.
    if (aboutCallOut != nullptr)
        aboutCallOut->exitModalState (0);

    zoomSettings.setZoom (canvasScale());

    // Attachments go before the controls they observe.
    presetBar.reset();
    scrapeAttachment.reset();
    controls::endDrag (pickHardnessSlider);
    pickHardnessAttachment.reset();
    controls.clear();
    helixView.reset();

    updateButton.onClick = nullptr;
    versionButton.onClick = nullptr;
    helpButton.onClick = nullptr;
    // The look-and-feel is a member and dies before the Component base class, which must not still
    // point to it.
    setLookAndFeel (nullptr);
}

void TidewinderEditor::buildHeader()
{
    nameLabel.setText (product, juce::dontSendNotification);
    styleTextLabel (nameLabel, 22.0f, juce::Font::bold);
    nameLabel.setJustificationType (juce::Justification::centredLeft);

    setUpUpdateControls();

    helpButton.setButtonText ("?");
    helpButton.setTitle ("About Tidewinder");
    helpButton.setTooltip ("About Tidewinder, and how to reach us.");
    helpButton.setComponentID ("helpButton");
    helpButton.onClick = [this] { onHelpClicked(); };

    // The list type is spelled out because the children have different classes and no common type
    // could be deduced.
    for (auto* child : std::initializer_list<juce::Component*> { &nameLabel, &versionButton, &helpButton, &updateButton, &statusLabel })
        addAndMakeVisible (child);

    velk_ui::PresetBar::Config config;
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        config.factoryNames.add (processor.getProgramName (i));
    config.onFactorySelected = [this] (int index) { onFactoryProgramChosen (index); };
    presetBar = std::make_unique<velk_ui::PresetBar> (presetStore, std::move (config));

    // Without a selected program the bar gets no factory index and lastSyncedProgram stays -1.
    if (processor.programSelected.load())
    {
        lastSyncedProgram = processor.getCurrentProgram();
        presetBar->setFactoryIndex (lastSyncedProgram);
    }

    presetBar->setComponentID ("presetBar");
    addAndMakeVisible (*presetBar);
}

void TidewinderEditor::buildViews()
{
    helixView = std::make_unique<HelixView> (processor);
    helixView->setComponentID ("helixView");
    addAndMakeVisible (*helixView);
    helixView->onSpringSelected = [this] (int spring) { onHelixSpringSelected (spring); };

    tankPanel.setComponentID ("tankPanel");
    tankPanel.onSpringClicked = [this] (int spring) { onTankRowClicked (spring); };
    tankPanel.attach (processor.parameters);
    addAndMakeVisible (tankPanel);

    // A double-click puts a crossover line back to its parameter's default.
    for (int line = 0; line < 3; ++line)
        if (const auto* row = findParameterRow ("xover" + juce::String (line + 1)))
            dispersionView.setCrossoverDefault (line, row->defaultValue);

    dispersionView.setComponentID ("dispersionView");
    // A drag is reported as start, moves and end, so that its changes can form one host gesture.
    // The destructor ends a drag left open.
    dispersionView.onCrossoverDragStarted = [this] (int line) { onCrossoverDragStarted (line); };
    dispersionView.onCrossoverDragged = [this] (int line, float hz) { onCrossoverDragged (line, hz); };
    dispersionView.onCrossoverDragEnded = [this] (int line) { onCrossoverDragEnded (line); };
    addAndMakeVisible (dispersionView);
}

void TidewinderEditor::buildKnobGrid()
{
    for (auto* label : { &springSectionLabel, &motionSectionLabel, &soundSectionLabel })
    {
        styleTextLabel (*label, 10.5f, juce::Font::bold);
        addAndMakeVisible (*label);
    }

    springSectionLabel.setText ("SPRING", juce::dontSendNotification);
    motionSectionLabel.setText ("MOTION + WATER", juce::dontSendNotification);
    soundSectionLabel.setText ("SOUND", juce::dontSendNotification);

    // The order of the table becomes the order of controls, and so the order from left to right
    // within a grid row.
    for (const auto& row : params::parameterTable)
    {
        if (! hasKnob (row))
            continue;

        // Each control lives on the heap because the editor's child list holds its address, which
        // must survive the vector's growth.
        controls.push_back (std::make_unique<Control> (processor.parameters, row));
        addAndMakeVisible (*controls.back());
    }
}

void TidewinderEditor::buildTriggerRow()
{
    // The parameter table must contain pickHard, pluck, kick and scrape: the results of these
    // lookups are dereferenced directly.
    const auto& hardness = *findParameterRow ("pickHard");
    pickHardnessLabel.setText ("PICK HARDNESS", juce::dontSendNotification);
    styleTextLabel (pickHardnessLabel, 9.5f, juce::Font::bold);
    pickHardnessLabel.setJustificationType (juce::Justification::centredRight);

    pickHardnessSlider.setSliderStyle (juce::Slider::LinearBar);
    pickHardnessSlider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 52, 22);

    content.addAndMakeVisible (pickHardnessLabel);
    content.addAndMakeVisible (pickHardnessSlider);
    pickHardnessAttachment = controls::attachSlider (processor.parameters, pickHardnessSlider, hardness);

    const auto setUpTrigger = [] (juce::TextButton& button, const char* text, const char* id)
    {
        button.setButtonText (text);
        button.setTooltip (findParameterRow (id)->tooltip);
        button.setComponentID (controlId (id));
    };
    setUpTrigger (pluckButton, "Pluck", "pluck");
    setUpTrigger (kickButton, "Kick", "kick");
    setUpTrigger (scrapeButton, "Scrape", "scrape");
    pluckButton.onClick = [this] { onPluckClicked(); };
    kickButton.onClick = [this] { onKickClicked(); };
    // Scrape latches, and its attachment carries the toggle state to the parameter. Pluck and Kick
    // act through their click handlers instead.
    scrapeButton.setClickingTogglesState (true);
    scrapeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        processor.parameters, "scrape", scrapeButton);

    for (auto* button : { &pluckButton, &kickButton, &scrapeButton })
        addAndMakeVisible (*button);
}

// The children are built on the editor and then moved onto the canvas, which the zoom scales.
void TidewinderEditor::moveChildrenIntoContent()
{
    // auto makes a copy of the child list. A reference would shrink during the loop, as each move
    // takes a child away from the editor.
    const auto children = getChildren();

    for (auto* child : children)
    {
        // The canvas cannot become its own child, and the tooltip window stays unscaled on the
        // editor.
        if (child == &content || child == &tooltipWindow)
            continue;

        child->setVisible (true);
        content.addChildComponent (child);
    }

    // These two joined the canvas first, so the coil view, whose bounds cover the trigger row, was
    // moved in on top of them. They come forward again without taking the focus.
    pickHardnessLabel.toFront (false);
    pickHardnessSlider.toFront (false);
}

// All child bounds are in canvas units and stay the same at any zoom; what changes is the
// transform. The null checks let it run while the coil view, preset bar or menu catcher does not
// exist.
void TidewinderEditor::resized()
{
    const auto scale = (float) canvasScale();
    content.setBounds (0, 0, designWidth, designHeight);
    content.setTransform (juce::AffineTransform::scale (scale));

    if (contextMenuCatcher != nullptr)
        contextMenuCatcher->setBounds (getLocalBounds());

    // Popup menus and tooltips live outside the canvas and follow the zoom through the look-and-feel.
    const auto renderScale = std::max (scale, 1.0f);
    // Compared before the next line overwrites the old scale. Below zoom 1 the render scale stays
    // at 1, so going from 0.7 to 0.9 counts as no change.
    const auto renderScaleChanged = std::abs (renderScale - lookAndFeel.uiScale) > 0.001f;
    lookAndFeel.uiScale = std::clamp (renderScale, 1.0f, 4.0f);

    // The about panel was built for the old render scale.
    if (auto* box = dynamic_cast<juce::CallOutBox*> (aboutCallOut.getComponent()))
    {
        if (renderScaleChanged)
            box->dismiss();
        else
            box->updatePosition (helpButtonArea(), getLocalBounds());
    }

    nameLabel.setBounds (16, 4, 180, 36);
    versionButton.setBounds (202, 12, 60, 20);
    updateButton.setBounds (414, 10, 128, 24);
    statusLabel.setBounds (268, 8, 142, 28);
    if (presetBar != nullptr)
        presetBar->setBounds (550, 8, 398, 28);
    helpButton.setBounds (960, 11, 22, 22);

    if (helixView != nullptr)
        helixView->setBounds (12, 54, 640, 270);
    tankPanel.setBounds (662, 54, 326, 270);

    // The trigger row, right to left from the coil view's right edge.
    constexpr int triggerStep = 72;
    // Kick ends at 640, 12 units inside the coil view's edge at 652. Scrape then starts at 506,
    // Pluck at 434 and the hardness bar at 332, which leaves 6 units before Pluck.
    kickButton.setBounds (578, 60, 62, 22);
    scrapeButton.setBounds (kickButton.getX() - triggerStep, 60, 62, 22);
    pluckButton.setBounds (scrapeButton.getX() - triggerStep, 60, 62, 22);
    pickHardnessLabel.setBounds (230, 60, 98, 22);
    pickHardnessSlider.setBounds (pluckButton.getX() - 102, 60, 96, 22);

    dispersionView.setBounds (12, 334, 400, 320);
    // Set before layOutKnobGrid() reads it; paint() also draws the panel behind the knobs from it.
    knobArea = { 422, 334, 566, 320 };
    layOutKnobGrid();

    if (storesZoom)
        storeZoom();
}

// At zoom 1.25 the exact height is 862.5. A window of 1250 x 862 gives (862 + 0.5) / 690 = 1.25,
// the same as its width; without the half pixel it would give about 1.249.
double TidewinderEditor::canvasScale() const
{
    // The constrainer rounds the height of a zoom step to whole pixels: half a pixel less is that
    // rounding, not a window lower than the canvas.
    return std::min ((double) getWidth() / designWidth, (getHeight() + 0.5) / designHeight);
}

void TidewinderEditor::storeZoom()
{
    const auto shown = canvasScale();
    const juce::ScopedLock lock (processor.stateLock);
    auto& state = processor.parameters.state;
    // A missing property reads as -1, which no positive scale equals, so the first call writes it.
    // A window with no width gives a scale of 0 and stores nothing. The null undo manager keeps
    // zooming out of the undo history.
    if (shown > 0.0 && ! juce::approximatelyEqual (shown, (double) state.getProperty ("editorZoom", -1.0)))
        state.setProperty ("editorZoom", shown, nullptr);
}

void TidewinderEditor::layOutKnobGrid()
{
    // Six cells fit in a row: 8 + 6 x 91 = 554 of the area's 566 units.
    constexpr int rowPitch = 104, cellWidth = 91, cellHeight = 85;
    // Must keep the order of gridRows, since one index picks both the label and the group.
    juce::Label* const sectionLabels[] = { &soundSectionLabel, &springSectionLabel, &motionSectionLabel };
    const auto x0 = knobArea.getX(), y0 = knobArea.getY();

    for (int e = 0; e < 3; ++e)
    {
        sectionLabels[e]->setBounds (x0 + 12, y0 + 6 + rowPitch * e, 200, 12);
        // For the middle row the label sits at y = 444 and the knobs run from 459 to 544, clear of
        // the next label at 548.
        const auto top = y0 + 21 + rowPitch * e;
        int placed = 0;

        // The output knob ends its row wherever it stands in the table.
        for (const bool outputPass : { false, true })
            for (auto& control : controls)
                if (control->spec->group == gridRows[e] && (juce::String (control->spec->id) == "output") == outputPass)
                    control->setBounds (x0 + 8 + cellWidth * placed++, top, cellWidth, cellHeight);
    }
}

void TidewinderEditor::paint (juce::Graphics& g)
{
    const auto& skin = lookAndFeel.skin;
    // Filled before the transform, so the strips beside the canvas are covered too when the host's
    // window has another aspect ratio.
    g.fillAll (skin.background);
    g.addTransform (juce::AffineTransform::scale ((float) canvasScale()));

    g.setColour (skin.header);
    g.fillRect (0, 0, designWidth, 44);
    g.setColour (skin.outline);
    g.fillRect (juce::Rectangle<float> (0.0f, 43.0f, (float) designWidth, 1.0f));

    paintViewPanel (g, skin, knobArea.toFloat());
}

// Colours come from lookAndFeel.skin, so a change of skin has to be stored there before this is
// called.
void TidewinderEditor::applySkinColours()
{
    using juce::Label;
    using juce::TextButton;
    const auto& skin = lookAndFeel.skin;
    const auto white = juce::Colours::white;

    nameLabel.setColour (Label::textColourId, skin.headerText);
    // The version button holds a label of its own, which needs its colour set apart from the
    // button's.
    versionButton.label.setColour (Label::textColourId, skin.headerTextDim);
    versionButton.setColour (TextButton::buttonColourId, skin.header);
    versionButton.setColour (TextButton::textColourOffId, skin.headerTextDim);
    statusLabel.setColour (Label::textColourId, skin.headerTextDim);
    helpButton.setColour (TextButton::buttonColourId, skin.panel);
    helpButton.setColour (TextButton::textColourOffId,
                          velk_ui::pickReadableColour (skin.panel, 4.5, lightAccent (skin), { skin.textStrong }));
    updateButton.setColour (TextButton::buttonColourId, velk_ui::buttonOnColour (skin));
    updateButton.setColour (TextButton::textColourOffId, white);

    for (auto* label : { &springSectionLabel, &motionSectionLabel, &soundSectionLabel, &pickHardnessLabel })
        label->setColour (Label::textColourId, skin.text);

    for (auto& control : controls)
        control->label.setColour (Label::textColourId, control->isOutputStage() ? skin.textStrong : skin.text);

    // The trigger text is chosen for contrast against this mixed ground, so the button must be
    // filled with the same colour.
    const auto triggerGround = skin.background.interpolatedWith (skin.panel, 0.55f);
    for (auto* button : { &pluckButton, &kickButton, &scrapeButton })
    {
        button->setColour (TextButton::buttonColourId, triggerGround);
        button->setColour (TextButton::textColourOffId,
                           velk_ui::pickReadableColour (triggerGround, 4.5, skin.textStrong, { skin.text }));
        button->setColour (TextButton::buttonOnColourId, velk_ui::buttonOnColour (skin));
        button->setColour (TextButton::textColourOnId, white);
        button->setColour (juce::ComboBox::outlineColourId, skin.outline);
    }

    controls::styleBarSlider (pickHardnessSlider, skin);

    if (helixView != nullptr)
        helixView->refreshSkin();
    tankPanel.refreshSkin();
    dispersionView.refreshSkin();
}

} // namespace tidewinder
