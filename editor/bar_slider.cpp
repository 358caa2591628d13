#include "editor/bar_slider.h"

#include "ui_kit/colour_contrast.h"
#include "ui_kit/font_options.h"

#include <cmath>
#include <utility>

namespace tidewinder::controls
{
namespace
{

// The framework's count of presses so far, in every window of the plug-in.
int pressesSoFar()
{
    return juce::Desktop::getInstance().getMouseButtonClickCounter();
}

// How far apart, in pixels on each axis, the framework lets the two presses of a double-click lie.
constexpr float doubleClickTolerance = 8.0f;

} // namespace

BarSliderBase::~BarSliderBase()
{
    // The framework deletes an open field with the slider, after this bar's members are gone.
    unwatchField();
}

void BarSliderBase::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::Slider::backgroundColourId));
    g.fillRect (getLocalBounds());
    juce::Slider::paint (g);
}

void BarSliderBase::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged();

    if (auto* box = textBox())
    {
        box->setFont (velk_ui::FontOptions (10.5f));
        box->setInterceptsMouseClicks (false, true);
    }
}

juce::Label* BarSliderBase::textBox() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

bool BarSliderBase::hitTest (int x, int y)
{
    // The framework finds the component under every press from here down, before it counts the press.
    if (field != nullptr)
    {
        const auto toBar = pressLandsOnTheBar (localPointToGlobal (juce::Point<int> (x, y)));
        field->setInterceptsMouseClicks (! toBar, ! toBar);
    }
    return juce::Slider::hitTest (x, y);
}

bool BarSliderBase::pressLandsOnTheBar (juce::Point<int> screenPosition) const
{
    // The first press since the opening click, near it and within the long-press time of it. The mouse
    // source tells the last from when the event it dispatches happened, not from when the message
    // thread gets to it.
    const auto offset = screenPosition.toFloat() - fieldClickPosition;
    return pressesSoFar() == fieldClick && ! juce::Desktop::getInstance().getMainMouseSource().isLongPressOrDrag()
           && std::abs (offset.x) < doubleClickTolerance && std::abs (offset.y) < doubleClickTolerance;
}

void BarSliderBase::notePress (const juce::MouseEvent& event)
{
    // The modifiers at the press make the click: Alt let go before the button is still an Alt-click.
    press = pressesSoFar();
    pressWasPlain = ! event.mods.isAnyModifierKeyDown() && ! event.mods.isPopupMenu();

    // A press on the bar closes an open field (the framework does so before it gets here): the field
    // stood open until this press when it closed at it.
    const auto fieldStoodOpen = field != nullptr || fieldClosedAt == press;
    pressMayBeDoubleClick = pressWasPlain && event.getNumberOfClicks() >= 2 && fieldClick == press - 1 && fieldStoodOpen;
}

bool BarSliderBase::returnToDefaultAtTheRelease (const juce::MouseEvent& event)
{
    if (! std::exchange (pressMayBeDoubleClick, false))
        return false;

    // A press that landed in the field leaves it open until now: it closes as on a press on the bar.
    if (field != nullptr)
        hideTextBox (false);
    juce::Slider::mouseDoubleClick (event);
    return true;
}

void BarSliderBase::mouseDown (const juce::MouseEvent& event)
{
    notePress (event);
    if (! pressMayBeDoubleClick)
        juce::Slider::mouseDown (event);
}

void BarSliderBase::mouseDrag (const juce::MouseEvent& event)
{
    if (pressMayBeDoubleClick)
    {
        if (! event.mouseWasDraggedSinceMouseDown())
            return;

        // It moved: a drag of the bar from where it was pressed.
        pressMayBeDoubleClick = false;
        juce::Slider::mouseDown (event.withNewPosition (event.mouseDownPosition));
    }

    juce::Slider::mouseDrag (event);
}

void BarSliderBase::mouseUp (const juce::MouseEvent& event)
{
    if (returnToDefaultAtTheRelease (event))
        return;

    juce::Slider::mouseUp (event);

    if (pressWasPlain && ! event.mouseWasDraggedSinceMouseDown() && isTextBoxEditable() && isEnabled() && isShowing())
        openField (event);
}

void BarSliderBase::openField (const juce::MouseEvent& click)
{
    showTextBox();

    auto* box = textBox();
    if (box == nullptr || box->getCurrentTextEditor() == nullptr)
        return;

    unwatchField();
    field = box->getCurrentTextEditor();
    field->addComponentListener (&fieldWatch);
    field->addMouseListener (&fieldWatch, false);
    fieldClick = press;
    fieldClosedAt = -1;
    fieldClickPosition = click.getMouseDownScreenPosition().toFloat();
}

void BarSliderBase::unwatchField()
{
    if (field != nullptr)
    {
        field->removeComponentListener (&fieldWatch);
        field->removeMouseListener (&fieldWatch);
    }
}

void BarSliderBase::FieldWatch::componentBeingDeleted (juce::Component&)
{
    bar.fieldClosedAt = pressesSoFar();
}

// The field hears its presses first and takes them as its own.
void BarSliderBase::FieldWatch::mouseDown (const juce::MouseEvent& event)
{
    bar.notePress (event);
}

void BarSliderBase::FieldWatch::mouseDrag (const juce::MouseEvent& event)
{
    // A press that moves selects text in the field.
    if (event.mouseWasDraggedSinceMouseDown())
        bar.pressMayBeDoubleClick = false;
}

void BarSliderBase::FieldWatch::mouseUp (const juce::MouseEvent& event)
{
    bar.returnToDefaultAtTheRelease (event);
}

void styleBarSlider (juce::Slider& slider, const velk_ui::Skin& skin)
{
    const auto a = velk_ui::accentForWhiteText (skin);
    const auto darker = juce::Colour ((juce::uint8) (a.getRed() * 0.625f), (juce::uint8) (a.getGreen() * 0.625f),
                                      (juce::uint8) (a.getBlue() * 0.625f), a.getAlpha());

    slider.setColour (juce::Slider::trackColourId, a);
    slider.setColour (juce::Slider::backgroundColourId, darker);
    slider.setColour (juce::Slider::thumbColourId, a);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, a);
    slider.setColour (juce::Slider::textBoxOutlineColourId, skin.outline);
    slider.setColour (juce::Slider::textBoxHighlightColourId, skin.accent);
}

} // namespace tidewinder::controls
