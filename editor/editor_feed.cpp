#include "editor/tidewinder_editor.h"

#include "editor/snapshot_from_parameters.h"
#include "processor/tidewinder_processor.h"

namespace tidewinder
{
namespace
{

// Ticks without a new snapshot during which the views keep the engine's last picture (about 0.4 s).
constexpr int ticksBeforeParameterPicture = 12;

} // namespace

void TidewinderEditor::timerCallback()
{
    pullDisplaySnapshot();

    if (++tickCount % 3 == 0)
    {
        syncFactoryProgram();
        showUpdateStatus();
    }
}

void TidewinderEditor::pullDisplaySnapshot()
{
    if (processor.getSnapshotMailbox().take (displaySnapshot))
    {
        idleTicks = 0;
    }
    else
    {
        // Held at the value the editor opens with, so that it never overflows while the host is idle.
        idleTicks = std::min (idleTicks + 1, 1000);

        if (idleTicks <= ticksBeforeParameterPicture)
            return;

        displaySnapshot = snapshotFromParameters (processor.parameters);
    }

    helixView->update (displaySnapshot);
    tankPanel.update (displaySnapshot);
    dispersionView.update (displaySnapshot);
}

// A program chosen by the host shows in the bar, unless a saved preset is loaded.
void TidewinderEditor::syncFactoryProgram()
{
    if (presetBar == nullptr || presetBar->getCurrentSavedName().isNotEmpty() || ! processor.programSelected.load())
        return;

    const auto current = processor.getCurrentProgram();
    if (current != lastSyncedProgram)
    {
        presetBar->setFactoryIndex (current);
        lastSyncedProgram = current;
    }
}

} // namespace tidewinder
