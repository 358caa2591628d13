#pragma once

#include "ui_kit/velk_look_and_feel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tidewinder::testing
{

// A parent that gives a view one skin's look-and-feel, as the editor does, without a window.
class SkinnedFrame : public juce::Component
{
public:
    explicit SkinnedFrame (const velk_ui::Skin& skin) : lookAndFeel (skin) { setLookAndFeel (&lookAndFeel); }
    ~SkinnedFrame() override { setLookAndFeel (nullptr); }

    // Puts the view inside the frame at (0, 0) with the given size.
    void hold (juce::Component& view, int width, int height)
    {
        setSize (width, height);
        addAndMakeVisible (view);
        view.setBounds (0, 0, width, height);
    }

    velk_ui::VelkLookAndFeel lookAndFeel;
};

// A mouse event at a point of the component (its own coordinates), as the framework would deliver it:
// buttons and keys in `mods`, `clicks` 2 for the second press of a double-click, `dragged` once the
// pointer has moved since the press.
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys mods = {}, int clicks = 1, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
             &component, &component, now, position, now, clicks, dragged };
}

inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };

// The pointer at a point of a window on the desktop, with these buttons held, at a time of the event's
// own (milliseconds), as the system hands it to the window: the framework then orders the events and
// counts the clicks itself.
inline void sendPointer (juce::Component& window, juce::Point<float> at, juce::ModifierKeys buttons, juce::int64 time)
{
    window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, time);
}

// What the component shows, at `scale` device pixels per unit, as a person would see it on screen.
inline juce::Image paintToImage (juce::Component& component, float scale = 1.0f)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

} // namespace tidewinder::testing
