#include "editor/tidewinder_editor.h"

#include "editor/about_panel.h"

namespace tidewinder
{

// The call-out box lives on the editor, outside the scaled canvas, so the panel is scaled itself.
std::unique_ptr<juce::Component> TidewinderEditor::createAboutPanel()
{
    auto panel = std::make_unique<AboutPanel>();
    const auto scale = std::max (1.0f, (float) canvasScale());

    if (scale > 1.001f)
        return makeScaledPanel (std::move (panel), scale);

    return panel;
}

void TidewinderEditor::showAboutPanel()
{
    auto& box = juce::CallOutBox::launchAsynchronously (createAboutPanel(), helpButtonArea(), this);
    aboutCallOut = &box;
}

juce::Rectangle<int> TidewinderEditor::helpButtonArea() const
{
    return getLocalArea (&helpButton, helpButton.getLocalBounds());
}

} // namespace tidewinder
