#include "ui_kit/styled_alert.h"

#include "ui_kit/colour_contrast.h"

namespace velk_ui
{

juce::AlertWindow* createStyledAlert (juce::Component& owner, const juce::String& title, const juce::String& message,
                                      const juce::String& okText, const juce::String& cancelText,
                                      const juce::String* initialName)
{
    const auto& skin = skinOf (owner);
    const auto palette = panelPalette (skin);

    auto* alert = new juce::AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, &owner);
    alert->setLookAndFeel (&owner.getLookAndFeel());
    alert->setColour (juce::AlertWindow::backgroundColourId, palette.background);
    alert->setColour (juce::AlertWindow::textColourId, palette.text);
    alert->setColour (juce::AlertWindow::outlineColourId, palette.outline);

    if (initialName != nullptr)
    {
        alert->addTextEditor ("name", *initialName, {}, false);
        auto* editor = alert->getTextEditor ("name");
        editor->setColour (juce::TextEditor::backgroundColourId, palette.background);
        editor->setColour (juce::TextEditor::outlineColourId, palette.outline);
        editor->setColour (juce::TextEditor::focusedOutlineColourId, palette.accentText);
        editor->setColour (juce::TextEditor::textColourId, palette.text);
        editor->setColour (juce::TextEditor::highlightColourId, palette.accentText.withAlpha (0.3f));
        editor->setColour (juce::TextEditor::highlightedTextColourId, palette.text);
        editor->setColour (juce::CaretComponent::caretColourId, palette.text);
        editor->applyColourToAllText (palette.text);

        // The framework gives its buttons the first place in the keyboard order; in the same place the
        // field comes first, being above them, so it holds the keys when the dialog opens (its text
        // selected) and a name typed at once goes into it.
        editor->setExplicitFocusOrder (1);
    }

    alert->addButton (okText, 1, juce::KeyPress (juce::KeyPress::returnKey));
    if (cancelText.isNotEmpty())
        alert->addButton (cancelText, 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The first button is the default one: the skin's accent, darkened for white text.
    bool first = true;
    for (auto* child : alert->getChildren())
    {
        auto* button = dynamic_cast<juce::TextButton*> (child);
        if (button == nullptr)
            continue;

        button->setColour (juce::TextButton::buttonColourId, first ? buttonOnColour (skin) : palette.background);
        button->setColour (juce::TextButton::textColourOffId, first ? juce::Colours::white : palette.text);
        button->setColour (juce::ComboBox::outlineColourId, palette.outline);
        first = false;
    }

    return alert;
}

} // namespace velk_ui
