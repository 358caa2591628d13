#pragma once

#include "engine/display_snapshot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tidewinder
{

class TidewinderProcessor;

// Stand-in of the coil view while it is built on its own branch: the interface the editor uses.
class HelixView : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    explicit HelixView (TidewinderProcessor& processor);
    ~HelixView() override;

    void update (const DisplaySnapshot& newSnapshot);
    void selectSpring (int requested);
    int selectedSpring() const noexcept { return selected; }
    void refreshSkin();

    std::function<void (int)> onSpringSelected;

    void paint (juce::Graphics&) override;

private:
    TidewinderProcessor& processor;
    DisplaySnapshot snapshot {};
    int selected = 0;
};

} // namespace tidewinder
