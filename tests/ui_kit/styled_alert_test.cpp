/*
 * Checks the alert windows that createStyledAlert builds for an owner component: colours taken
 * from the owner's skin, one or two buttons with their shortcut keys, and an optional name editor.
 * confirmDialog makes the usual two-button window, while buttonsOf and expectSkinColours inspect
 * what came back, without any click being simulated. Where a test sets a look and feel, it
 * declares that first, then the owner, then the alert, so that destruction runs the other way and
 * nothing outlives the look and feel it uses.
 */
#include "ui_kit/styled_alert.h"

#include "ui_kit/colour_contrast.h"
#include "ui_kit/velk_look_and_feel.h"
#include "desktop_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velk_ui
{
namespace
{

// Picks the buttons out of the alert's children by type and keeps the child order, so index 0 is
// the confirming button and index 1 is cancel. The alert owns them; the pointers are good only
// while it lives.
std::vector<juce::TextButton*> buttonsOf (juce::AlertWindow& alert)
{
    std::vector<juce::TextButton*> buttons;
    for (auto* child : alert.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.push_back (button);
    return buttons;
}

// Expects the two-button form. The ASSERT inside needs a void function, and when it fails it
// leaves only this helper, so the calling test carries on.
void expectSkinColours (juce::AlertWindow& alert, const Skin& skin)
{
    const auto palette = panelPalette (skin);
    EXPECT_EQ (alert.findColour (juce::AlertWindow::backgroundColourId), palette.background);
    EXPECT_EQ (alert.findColour (juce::AlertWindow::textColourId), palette.text);
    EXPECT_EQ (alert.findColour (juce::AlertWindow::outlineColourId), palette.outline);

    const auto buttons = buttonsOf (alert);
    ASSERT_EQ (buttons.size(), 2u);
    // The confirming button is filled with the skin's button colour under white text, while cancel
    // takes the panel's own background and text colours.
    EXPECT_EQ (buttons[0]->findColour (juce::TextButton::buttonColourId), buttonOnColour (skin));
    EXPECT_EQ (buttons[0]->findColour (juce::TextButton::textColourOffId), juce::Colours::white);
    EXPECT_EQ (buttons[1]->findColour (juce::TextButton::buttonColourId), palette.background);
    EXPECT_EQ (buttons[1]->findColour (juce::TextButton::textColourOffId), palette.text);
    // JUCE's LookAndFeel_V4 draws a text button's border in the combo box outline colour, hence an
    // id from another class.
    for (auto* button : buttons)
        EXPECT_EQ (button->findColour (juce::ComboBox::outlineColourId), palette.outline);
}

using StyledAlert = test::DesktopTest;

std::unique_ptr<juce::AlertWindow> confirmDialog (juce::Component& owner)
{
    // createStyledAlert returns a raw pointer that the caller has to delete. The final nullptr is
    // the initial name, and passing none means no name editor.
    return std::unique_ptr<juce::AlertWindow> (
        createStyledAlert (owner, "Delete preset", "Delete it?", "Delete", "Cancel", nullptr));
}

TEST_F (StyledAlert, TakesItsColoursAndLookAndFeelFromTheOwnersSkin)
{
    for (const auto* key : { "nightwire", "brasswork", "spaceAge66" })
    {
        SCOPED_TRACE (key);
        VelkLookAndFeel lookAndFeel (findSkin (key));
        juce::Component owner;
        owner.setLookAndFeel (&lookAndFeel);

        auto alert = confirmDialog (owner);

        // Compares addresses: the alert must use the owner's look and feel object itself, not
        // another one with the same skin.
        EXPECT_EQ (&alert->getLookAndFeel(), &lookAndFeel);
        expectSkinColours (*alert, findSkin (key));
    }
}

TEST_F (StyledAlert, OnALightPanelTheTextIsDarkAndTheDefaultButtonCarriesWhiteText)
{
    const auto& brasswork = findSkin ("brasswork");
    VelkLookAndFeel lookAndFeel (brasswork);
    juce::Component owner;
    owner.setLookAndFeel (&lookAndFeel);

    const auto alert = confirmDialog (owner);

    // Perceived brightness runs from 0 to 1, so anything under 0.5 is on the dark side.
    EXPECT_LT (alert->findColour (juce::AlertWindow::textColourId).getPerceivedBrightness(), 0.5f);
    const auto defaultButton = buttonsOf (*alert).front()->findColour (juce::TextButton::buttonColourId);
    EXPECT_GE (contrastRatio (juce::Colours::white, defaultButton), 5.0);
}

TEST_F (StyledAlert, AnOwnerWithAnotherLookAndFeelGetsTheDefaultSkin)
{
    juce::Component owner;
    const auto alert = confirmDialog (owner);
    // An owner with no look and feel of its own resolves to JUCE's default, which holds no skin,
    // so the alert falls back to velkModern.
    expectSkinColours (*alert, findSkin ("velkModern"));
}

TEST_F (StyledAlert, WithoutCancelTextItHasOneButtonOnTheReturnKey)
{
    juce::Component owner;
    // Empty cancel text leaves the second button out altogether, and the one that remains still
    // answers to return.
    const std::unique_ptr<juce::AlertWindow> alert (createStyledAlert (owner, "Presets", "Oops", "OK", {}, nullptr));

    const auto buttons = buttonsOf (*alert);
    ASSERT_EQ (buttons.size(), 1u);
    EXPECT_EQ (buttons[0]->getButtonText(), "OK");
    EXPECT_TRUE (buttons[0]->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)));
}

TEST_F (StyledAlert, CancelSitsOnTheEscapeKey)
{
    juce::Component owner;
    const auto alert = confirmDialog (owner);

    const auto buttons = buttonsOf (*alert);
    ASSERT_EQ (buttons.size(), 2u);
    EXPECT_TRUE (buttons[0]->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (buttons[1]->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));
}

TEST_F (StyledAlert, AnInitialNameGivesANameEditorInPanelColours)
{
    VelkLookAndFeel lookAndFeel (findSkin ("driftwood77"));
    juce::Component owner;
    owner.setLookAndFeel (&lookAndFeel);
    const juce::String initial ("Warm");

    const std::unique_ptr<juce::AlertWindow> alert (
        createStyledAlert (owner, "Save preset", "Name this preset:", "Save", "Cancel", &initial));

    // The editor is registered under "name", the key needed to read the typed text back from the
    // alert.
    auto* editor = alert->getTextEditor ("name");
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (alert->getTextEditorContents ("name"), "Warm");
    EXPECT_FALSE (editor->isMultiLine());
    const auto palette = panelPalette (findSkin ("driftwood77"));
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), palette.background);
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), palette.text);
    EXPECT_EQ (editor->findColour (juce::TextEditor::focusedOutlineColourId), palette.accentText);
    // The selection reuses the accent text colour at 30% opacity, so the expected value differs
    // from the focus outline only in alpha.
    EXPECT_EQ (editor->findColour (juce::TextEditor::highlightColourId), palette.accentText.withAlpha (0.3f));
    EXPECT_EQ (editor->findColour (juce::CaretComponent::caretColourId), palette.text);

    // The temporary alert lives until the end of this statement, long enough for the null check.
    EXPECT_EQ (confirmDialog (owner)->getTextEditor ("name"), nullptr);
}

} // namespace
} // namespace velk_ui
