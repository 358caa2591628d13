#pragma once

#include "editor/bar_slider.h"
#include "editor/dispersion_view.h"
#include "editor/helix_view.h"
#include "editor/host_keyboard.h"
#include "editor/keyboard_focus_guard.h"
#include "editor/parameter_control.h"
#include "editor/tank_panel.h"
#include "editor/version_button.h"
#include "engine/display_snapshot.h"
#include "ui_kit/context_menu_catcher.h"
#include "ui_kit/preset_bar.h"
#include "ui_kit/preset_store.h"
#include "ui_kit/theme_settings.h"
#include "ui_kit/velk_look_and_feel.h"
#include "ui_kit/zoom_settings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace tidewinder
{

class TidewinderProcessor;

// The plug-in's window. Everything is laid out once on a design canvas of 1000 x 690 units, which is
// scaled to fit the window (zoom 0.7 to 2.0, fixed aspect ratio), so no child is laid out again on a
// zoom. The header holds the name, the version and update controls, the preset bar and the help
// button; below it the coil view, the tank panel, the trigger row, the dispersion view and the knob
// grid generated from the parameter table. A 33 ms timer feeds the views the engine's newest display
// snapshot, or a picture made from the parameters while no audio runs. A right click anywhere opens
// the Zoom and Skin menu. Message thread only.
class TidewinderEditor : public juce::AudioProcessorEditor,
                         public juce::Timer
{
public:
    using Control = controls::Control;
    using PickHardnessSlider = controls::PickHardnessSlider;
    using VersionButton = controls::VersionButton;

    static constexpr int designWidth = 1000, designHeight = 690;

    // Items of the context menu: the zoom steps from velk_ui::ZoomSettings::firstMenuItemId, the
    // skins in the order of velk_ui::allSkins from here.
    static constexpr int firstSkinItemId = 21504;

    explicit TidewinderEditor (TidewinderProcessor& processor);
    // Ends every gesture still open (a crossover drag, the drag of a knob or a bar, a scrape, a twist
    // drag) and closes its menus and dialogs.
    ~TidewinderEditor() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    // The editor is a keyboard focus container that names no component to focus by default.
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override
    {
        return KeyboardFocusGuard::createTraverser();
    }

    // One tick: the newest snapshot to the views, and every third tick the program and update status.
    void timerCallback() override;

    // Gives every child its colours from the current skin and refreshes the views.
    void applySkinColours();

    // A new about panel, scaled with the editor when it is zoomed in (never below its own size).
    std::unique_ptr<juce::Component> createAboutPanel();
    // Opens the about panel in a call-out box pointing at the help button.
    void showAboutPanel();
    // The help button's bounds in the editor's coordinates.
    juce::Rectangle<int> helpButtonArea() const;

private:
    friend struct TidewinderEditorInspector; // the tests reach its private state and steps

    // Construction steps (tidewinder_editor.cpp; the update controls' in editor_update_controls.cpp).
    void buildHeader();
    void setUpUpdateControls();
    void buildViews();
    void buildKnobGrid();
    void buildTriggerRow();
    void moveChildrenIntoContent();
    // The scale of the design canvas: the editor's width / 1000, or its height / 690 when the host
    // gives it a window lower than that (some hosts size a plug-in's window freely), so that the whole
    // canvas shows.
    double canvasScale() const;
    // The canvas scale into the state as the zoom, for a host that saves it to reopen the editor at
    // this size.
    void storeZoom();
    void layOutKnobGrid();

    // The feed (editor_feed.cpp).
    void pullDisplaySnapshot();
    void syncFactoryProgram();

    // Menus and gestures (editor_menus.cpp).
    juce::PopupMenu createContextMenu();
    void showZoomMenu (juce::Point<int> screenPosition);
    void handleZoomMenuResult (int result);
    // The zoom step of a menu item; 0 for an item that is not a zoom step.
    double zoomOfMenuItem (int result) const;
    void applyZoom (double zoom);
    void applySkin (const juce::String& key);
    void onContextMenu (juce::Point<int> screenPosition);
    void onFactoryProgramChosen (int index);
    void onHelixSpringSelected (int spring);
    void onTankRowClicked (int spring);
    void onCrossoverDragStarted (int line);
    void onCrossoverDragged (int line, float hz);
    void onCrossoverDragEnded (int line);
    void onPluckClicked();
    void onKickClicked();
    void onVersionClicked();
    void onUpdateClicked();
    void onHelpClicked();
    juce::RangedAudioParameter* crossoverParameter (int line) const;

    // Update-check controls (editor_update_controls.cpp).
    void startUpdateCheck (bool silent);
    juce::PopupMenu createUpdateMenu();
    void showUpdateMenu();
    void handleUpdateMenuResult (int result);
    void setAutoUpdateCheck (bool enabled);
    void checkAutomaticallyOnOpening();
    void showUpdateStatus();

    TidewinderProcessor& processor;
    velk_ui::ThemeSettings themeSettings;
    velk_ui::VelkLookAndFeel lookAndFeel;
    juce::TooltipWindow tooltipWindow;
    juce::Component content; // the design canvas
    velk_ui::ZoomSettings zoomSettings;

    juce::Label nameLabel;
    VersionButton versionButton;
    juce::TextButton helpButton;
    juce::TextButton updateButton;
    juce::Label statusLabel;
    bool updateShown = false; // the update button offers a newer version
    juce::String productName;

    velk_ui::PresetStore presetStore;
    std::unique_ptr<velk_ui::PresetBar> presetBar;
    int lastSyncedProgram = -1;

    std::unique_ptr<HelixView> helixView;
    TankPanel tankPanel;
    DispersionView dispersionView;

    PickHardnessSlider pickHardnessSlider;
    juce::Label pickHardnessLabel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> pickHardnessAttachment;
    juce::TextButton pluckButton, kickButton, scrapeButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> scrapeAttachment;

    juce::Label springSectionLabel, motionSectionLabel, soundSectionLabel;
    juce::Rectangle<int> knobArea;
    std::vector<std::unique_ptr<Control>> controls; // in parameter-table order

    DisplaySnapshot displaySnapshot {};
    int idleTicks = 1000; // so that an editor opened with no audio running draws the parameters at once
    int tickCount = 0;
    // From the size the constructor gives on, resizes store the zoom: the resize limits lay the new
    // editor out at their minimum first.
    bool storesZoom = false;

    juce::Component::SafePointer<juce::Component> aboutCallOut;
    std::unique_ptr<velk_ui::ContextMenuCatcher> contextMenuCatcher;

    // The keyboard stays with the host but in text fields, for every child the editor ever holds,
    // including those the framework builds anew.
    KeyboardFocusGuard keyboardFocusGuard { *this };
    // And on Linux the X keyboard focus follows: the plug-in's window in a host takes it only then.
    HostKeyboard hostKeyboard { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TidewinderEditor)
};

} // namespace tidewinder
