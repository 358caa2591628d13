/*
 * Tests the about panel at three levels: wrapped for different editor widths, alone for its
 * layout, texts and colours, and inside the call-out box of an editor on the desktop. The first
 * two need no window on screen, while the desktop tests let pending messages run before they look
 * at what a resize or the editor's end did to the box.
 */
#include "editor/about_panel.h"
#include "editor/product_links.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/case_names.h"
#include "tests/ui_kit/desktop_test_support.h"
#include "ui_kit/colour_contrast.h"

namespace tidewinder
{
namespace
{

using testing::EditorTest;

// One editor width and what createAboutPanel() should return for it; scaled tells whether the
// panel comes wrapped in a ScaledPanel.
struct PanelCase
{
    const char* description;
    int editorWidth;
    bool scaled;
    int width, height; // of what the call-out box holds
};

struct AboutPanelAtZoom : EditorTest, ::testing::WithParamInterface<PanelCase>
{
};

TEST_P (AboutPanelAtZoom, GrowsWithTheEditorButNeverShrinks)
{
    auto& editor = open();
    const auto& c = GetParam();
    editor.setSize (c.editorWidth, juce::roundToInt (c.editorWidth * 0.69));

    const auto panel = editor.createAboutPanel();
    // The cast gives null when the panel comes unwrapped, so it serves both as the check and as
    // the way to the inner panel.
    const auto* scaled = dynamic_cast<ScaledPanel*> (panel.get());
    EXPECT_EQ (scaled != nullptr, c.scaled);
    EXPECT_EQ (panel->getWidth(), c.width);
    EXPECT_EQ (panel->getHeight(), c.height);

    // The panel itself keeps its own size and layout.
    const auto& inner = scaled != nullptr ? scaled->getContent() : *panel;
    ASSERT_NE (dynamic_cast<const AboutPanel*> (&inner), nullptr);
    EXPECT_EQ (inner.getBounds(), juce::Rectangle<int> (0, 0, 520, 314));
}

// The scale is the width over 1000, but not below 1: 1500 gives 520 x 1.5 = 780 and 314 x 1.5 =
// 471. At 1002 the sizes 521.04 and 314.63 round to 521 and 315, whereas 1001 is still close
// enough to 1 to go without a wrapper.
INSTANTIATE_TEST_SUITE_P (Widths, AboutPanelAtZoom,
                          ::testing::Values (PanelCase { "zoomed_out_700", 700, false, 520, 314 },
                                             PanelCase { "design_1000", 1000, false, 520, 314 },
                                             PanelCase { "within_a_thousandth_1001", 1001, false, 520, 314 },
                                             PanelCase { "just_beyond_1002", 1002, true, 521, 315 },
                                             PanelCase { "zoom_150_1500", 1500, true, 780, 471 }),
                          testing::CaseName {});

TEST (AboutPanel, StacksItsTextsAndLinksAndGivesWhatIsLeftToTheDescription)
{
    AboutPanel panel;
    EXPECT_EQ (AboutPanel::getPreferredHeight(), 314);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 520, 314));
    // The rows follow from the top: 14 + 32 = 46, + 22 = 68, a gap of 10 to 78, + 170 = 248, + 24
    // = 272, + 20 = 292.
    EXPECT_EQ (panel.titleLabel.getBounds(), juce::Rectangle<int> (20, 14, 480, 32));
    EXPECT_EQ (panel.subtitleLabel.getBounds(), juce::Rectangle<int> (20, 46, 480, 22));
    EXPECT_EQ (panel.descriptionLabel.getBounds(), juce::Rectangle<int> (20, 78, 480, 170));
    EXPECT_EQ (panel.mailLink.getBounds(), juce::Rectangle<int> (25, 248, 475, 24));
    EXPECT_EQ (panel.productLink.getBounds(), juce::Rectangle<int> (25, 272, 475, 20));

    // Far too low for its content, the panel squeezes the description to 8 pixels and both links
    // to none, not to negative heights.
    panel.setSize (520, 100);
    EXPECT_EQ (panel.descriptionLabel.getHeight(), 8);
    EXPECT_EQ (panel.mailLink.getHeight(), 0);
    EXPECT_EQ (panel.productLink.getHeight(), 0);
}

TEST (AboutPanel, NamesTheVersionAndLinksToTheSupportAddressAndTheProductPage)
{
    AboutPanel panel;
    EXPECT_EQ (panel.subtitleLabel.getText(), "Physically modeled spring reverb tank   |   v1.0.0");
    EXPECT_TRUE (panel.descriptionLabel.getText().endsWith ("We would love\nto hear from you:"));

    EXPECT_EQ (panel.mailLink.getButtonText(), links::supportAddress());
    // Passing false leaves any query parameters out of the text.
    EXPECT_EQ (panel.mailLink.getURL().toString (false), "mailto:" + links::supportAddress());
    // The visible text drops the scheme and the closing slash that the link itself carries.
    EXPECT_EQ (panel.productLink.getButtonText(), TIDEWINDER_PRODUCT_HOST "/tidewinder");
    EXPECT_EQ (panel.productLink.getURL().toString (false), "https://" TIDEWINDER_PRODUCT_HOST "/tidewinder/");
}

// Every text on the panel reaches 4.5:1 on its background, in every skin.
TEST (AboutPanel, ItsTextsAreReadableInEverySkin)
{
    for (const auto& skin : velk_ui::allSkins())
    {
        // Declared before the panel, so the panel is destroyed while the frame and its
        // look-and-feel still exist.
        testing::SkinnedFrame frame (skin);
        AboutPanel panel;
        frame.hold (panel, 520, 314);
        const auto ground = velk_ui::panelPalette (skin).background;

        for (auto* label : { &panel.titleLabel, &panel.subtitleLabel, &panel.descriptionLabel })
            EXPECT_GE (velk_ui::contrastRatio (label->findColour (juce::Label::textColourId), ground), 4.5) << skin.key;
        for (auto* link : { &panel.mailLink, &panel.productLink })
            EXPECT_GE (velk_ui::contrastRatio (link->findColour (juce::HyperlinkButton::textColourId), ground), 4.5)
                << skin.key;
        // This point lies above the title, which starts at y 14, so it shows bare background. It
        // ties the colour used in the ratios above to what the panel really paints.
        EXPECT_EQ (testing::paintToImage (panel).getPixelAt (260, 5), ground) << skin.key;
    }
}

// Opens the about box of an editor that sits on the desktop. Members are destroyed in reverse
// order, so the editor goes before the processor it was built on, and the temporary home outlives
// both.
struct AboutBoxOnDesktop : velk_ui::test::DesktopTest
{
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A skip in the base class returns from its SetUp() alone, so this one has to stop by
        // itself before it opens a window.
        if (IsSkipped())
            return;
        editor = std::make_unique<TidewinderEditor> (processor);
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->showAboutPanel();
    }

    // Looked up afresh at each call, because the box may disappear between two steps of a test;
    // null then means that it has gone.
    juce::Component* box() { return TidewinderEditorInspector { *editor }.aboutCallOut(); }

    testing::ScopedTemporaryHome home;
    TidewinderProcessor processor;
    std::unique_ptr<TidewinderEditor> editor;
};

// A resize that keeps the render scale re-aims the box; one that changes it dismisses it.
TEST_F (AboutBoxOnDesktop, OpensAtTheHelpButtonAndFollowsAResizeOrGoes)
{
    ASSERT_NE (dynamic_cast<juce::CallOutBox*> (box()), nullptr);
    EXPECT_EQ (box()->getParentComponent(), editor.get());
    EXPECT_TRUE (box()->getBounds().intersects (editor->helpButtonArea().expanded (30)));

    // Below the design width of 1000 the panel keeps its own size, so the open box still fits and
    // has to move with the button.
    editor->setSize (900, 621);
    velk_ui::test::runPendingMessages();
    ASSERT_NE (box(), nullptr);
    EXPECT_TRUE (box()->getBounds().intersects (editor->helpButtonArea().expanded (30)));
    EXPECT_TRUE (editor->getLocalBounds().contains (box()->getBounds()));

    // At 1250 the panel would be 1.25 times as large, so a box that holds the old size may not
    // stay.
    editor->setSize (1250, 862);
    velk_ui::test::runPendingMessages();
    EXPECT_EQ (box(), nullptr);
}

TEST_F (AboutBoxOnDesktop, GoesWithItsEditor)
{
    // A safe pointer turns null when its component is deleted, so it can be tested after the
    // editor has gone, where a raw pointer would dangle.
    const juce::Component::SafePointer<juce::Component> open (box());
    ASSERT_NE (open, nullptr);

    editor.reset();
    velk_ui::test::runPendingMessages();
    EXPECT_EQ (open, nullptr);
}

} // namespace
} // namespace tidewinder
