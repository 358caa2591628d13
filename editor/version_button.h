#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tidewinder::controls
{

// The small version button of the editor's header: a text button whose text is shown by a child
// label (component id "versionLabel") and underlined while the pointer is over the button. The
// editor sets the texts, the label's justification, the tooltips and the colours.
class VersionButton : public juce::TextButton
{
public:
    VersionButton();

    // The background only: the label shows the text, which would otherwise stand there twice.
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    juce::Label label;
};

} // namespace tidewinder::controls
