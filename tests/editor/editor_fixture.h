#pragma once

#include "editor/tidewinder_editor.h"
#include "processor/tidewinder_processor.h"
#include "tests/editor/temporary_home.h"
#include "tests/editor/view_test_support.h"

#include <gtest/gtest.h>

namespace tidewinder
{

// Read access to the editor's children and state, and its private steps as the framework or the
// user would trigger them.
struct TidewinderEditorInspector
{
    TidewinderEditor& editor;

    juce::Component& content() { return editor.content; }
    juce::Label& nameLabel() { return editor.nameLabel; }
    juce::Label& statusLabel() { return editor.statusLabel; }
    TidewinderEditor::VersionButton& versionButton() { return editor.versionButton; }
    juce::TextButton& updateButton() { return editor.updateButton; }
    juce::TextButton& helpButton() { return editor.helpButton; }
    velk_ui::PresetBar& presetBar() { return *editor.presetBar; }
    HelixView& helixView() { return *editor.helixView; }
    TankPanel& tankPanel() { return editor.tankPanel; }
    DispersionView& dispersionView() { return editor.dispersionView; }
    velk_ui::ContextMenuCatcher& contextMenuCatcher() { return *editor.contextMenuCatcher; }
    velk_ui::VelkLookAndFeel& lookAndFeel() { return editor.lookAndFeel; }
    const std::vector<std::unique_ptr<TidewinderEditor::Control>>& controls() { return editor.controls; }
    const DisplaySnapshot& displaySnapshot() { return editor.displaySnapshot; }
    int idleTicks() { return editor.idleTicks; }
    juce::Component* aboutCallOut() { return editor.aboutCallOut.getComponent(); }

    juce::PopupMenu contextMenu() { return editor.createContextMenu(); }
    juce::PopupMenu updateMenu() { return editor.createUpdateMenu(); }
    void chooseFromContextMenu (int itemId) { editor.handleZoomMenuResult (itemId); }
    void chooseFromUpdateMenu (int itemId) { editor.handleUpdateMenuResult (itemId); }
    void showContextMenu (juce::Point<int> screenPosition) { editor.onContextMenu (screenPosition); }
    void clickPluck() { editor.pluckButton.onClick(); }
    void clickKick() { editor.kickButton.onClick(); }
    void chooseFactoryProgram (int index) { editor.onFactoryProgramChosen (index); }
    void selectSpringInHelix (int spring) { editor.onHelixSpringSelected (spring); }
    void clickTankRow (int spring) { editor.onTankRowClicked (spring); }

    // Three ticks: one status and program step.
    void tickThrice()
    {
        for (int i = 0; i < 3; ++i)
            editor.timerCallback();
    }
};

namespace testing
{

// A bare processor (nothing prepared, no audio) with its own home folder; the editor is opened on
// demand inside a parent, as every host holds it (placing it there rebuilds some of its widgets'
// children).
struct EditorTest : ::testing::Test
{
    TidewinderEditor& open()
    {
        editor = std::make_unique<TidewinderEditor> (processor);
        hostWindow.addAndMakeVisible (*editor);
        return *editor;
    }

    TidewinderEditorInspector inspect() { return { *editor }; }

    juce::var stateProperty (const char* name) { return processor.parameters.state.getProperty (name); }

    ScopedTemporaryHome home;
    TidewinderProcessor processor;
    juce::Component hostWindow;
    std::unique_ptr<TidewinderEditor> editor;
};

} // namespace testing
} // namespace tidewinder
