/*
 * Checks the look-and-feel through what the framework asks of it: colours by id, sizes of menu
 * items, tooltip bounds, the parent for a menu, and the pixels of painted buttons and call-out
 * boxes. Each test builds its own VelkLookAndFeel from a skin; some then change the UI scale or
 * apply another skin and check that later answers follow. Expected values come from the skin, from
 * contrast ratios or from fixed numbers, and painting goes into off-screen images.
 */
#include "ui_kit/colour_contrast.h"
#include "ui_kit/velk_look_and_feel.h"
#include "ui_kit_test_support.h"

#include <gtest/gtest.h>

namespace velk_ui
{
namespace
{

TEST (LookAndFeel, TheComboBoxArrowUsesTheAccentOnlyWhereItReachesThreeToOneOnThePanel)
{
    // The first two ratios fall short of 3 and the third just reaches it. A palette change that
    // moves one across 3 also changes which skins belong in the list of exceptions below.
    EXPECT_NEAR (contrastRatio (findSkin ("driftwood77").accent, findSkin ("driftwood77").panel), 2.67, 0.005);
    EXPECT_NEAR (contrastRatio (findSkin ("velkBronze").accent, findSkin ("velkBronze").panel), 1.72, 0.005);
    EXPECT_NEAR (contrastRatio (findSkin ("spaceAge66").accent, findSkin ("spaceAge66").panel), 3.01, 0.005);

    for (const auto& skin : allSkins())
    {
        SCOPED_TRACE (skin.key);
        // The exceptions are named rather than worked out from the ratio, so the loop does not
        // merely repeat the rule it checks.
        const bool drawsInText = skin.key == "driftwood77" || skin.key == "velkBronze";
        const VelkLookAndFeel lookAndFeel (skin);
        EXPECT_EQ (lookAndFeel.findColour (juce::ComboBox::arrowColourId), drawsInText ? skin.text : skin.accent);
    }
}

TEST (LookAndFeel, MenuSectionHeadersAreReadableOnLightAndDarkPanels)
{
    for (const auto& skin : allSkins())
    {
        SCOPED_TRACE (skin.key);
        const VelkLookAndFeel lookAndFeel (skin);
        // 4.5 to 1 is the usual accessibility minimum for text of normal size, stricter than the 3
        // to 1 asked of the arrow, which is a graphic.
        EXPECT_GE (contrastRatio (lookAndFeel.findColour (juce::PopupMenu::headerTextColourId), skin.panel), 4.5);
    }
}

TEST (LookAndFeel, MenuHighlightsAreTheAccentDarkenedForWhiteTextAndFollowSkinChanges)
{
    VelkLookAndFeel lookAndFeel (findSkin ("velkModern"));
    // A literal, so a change in how far the accent is darkened shows up here.
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xff695cda));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId), juce::Colours::white);
    EXPECT_EQ (lookAndFeel.findColour (juce::TooltipWindow::textColourId), findSkin ("velkModern").textStrong);

    // The same object takes the second skin, so a colour left over from the first one would fail.
    lookAndFeel.applySkin (findSkin ("brasswork"));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xff7a3f1a));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId), findSkin ("brasswork").panel);
}

TEST (LookAndFeel, PopupMenusScaleTheirFontAndItemHeightWithTheUiScale)
{
    VelkLookAndFeel lookAndFeel (findSkin ("nightwire"));
    int width = 0, height = 0;

    lookAndFeel.getIdealPopupMenuItemSize ("200%", false, 20, width, height);
    EXPECT_EQ (height, 20);
    EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 17.0f);
    // Kept because the second call writes over width. Only the order of the two widths is checked,
    // since the exact value depends on the font.
    const auto widthAtOne = width;

    lookAndFeel.uiScale = 2.0f;
    // The standard height is passed as 20 again, so the 40 that comes back is scaled by the
    // look-and-feel and callers must not scale it beforehand.
    lookAndFeel.getIdealPopupMenuItemSize ("200%", false, 20, width, height);
    EXPECT_EQ (height, 40);
    EXPECT_GT (width, widthAtOne);
    EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 34.0f);
}

struct TooltipCase
{
    float uiScale;
    juce::Point<int> mouse;
    int dx, dy;  // offset of the tooltip's near corner from the mouse
    bool leftOfMouse, aboveMouse;
};

TEST (LookAndFeel, TooltipsSitBesideTheMouseAtTheFrameworksDistancesTimesTheUiScale)
{
    const juce::Rectangle<int> parent (0, 0, 2000, 1400);
    // The parent's centre is (1000, 700). A mouse at (300, 200) gets its tooltip to the right and
    // below, one at (1800, 1300) to the left and above, with a smaller sideways gap of 12 instead
    // of 24.
    const TooltipCase cases[] = {
        { 1.0f, { 300, 200 },   24, 6,  false, false },
        { 1.0f, { 1800, 1300 }, 12, 6,  true,  true },
        { 0.5f, { 300, 200 },   24, 6,  false, false },
        { 2.0f, { 300, 200 },   48, 12, false, false },
        { 2.0f, { 1800, 1300 }, 24, 12, true,  true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.uiScale) + " at " + c.mouse.toString());
        VelkLookAndFeel lookAndFeel (findSkin ("velkModern"));
        lookAndFeel.uiScale = c.uiScale;

        // Scales below 1 count as 1: at 0.5 the font stays at 13 and the padding at 14 by 6, while
        // at 2 they become 26 and 28 by 12.
        const auto s = std::max (c.uiScale, 1.0f);
        // Laid out by the look-and-feel itself, so the size checks below test the padding and the
        // rounding down, whatever font is installed.
        const auto layout = lookAndFeel.layoutTooltipText ("Decay of the springs", juce::Colours::black, s);
        EXPECT_FLOAT_EQ (layout.getLine (0).runs[0]->font.getHeight(), 13.0f * s);

        const auto bounds = lookAndFeel.getTooltipBounds ("Decay of the springs", c.mouse, parent);
        EXPECT_EQ (bounds.getWidth(), (int) (layout.getWidth() + 14.0f * s));
        EXPECT_EQ (bounds.getHeight(), (int) (layout.getHeight() + 6.0f * s));
        // The gap is measured from the edge nearest the mouse: the right edge when the tooltip
        // lies to the left, otherwise the left edge.
        EXPECT_EQ (c.leftOfMouse ? c.mouse.x - bounds.getRight() : bounds.getX() - c.mouse.x, c.dx);
        EXPECT_EQ (c.aboveMouse ? c.mouse.y - bounds.getBottom() : bounds.getY() - c.mouse.y, c.dy);
    }
}

TEST (LookAndFeel, TooltipsStayInsideTheParentArea)
{
    VelkLookAndFeel lookAndFeel (findSkin ("velkModern"));
    lookAndFeel.uiScale = 3.0f;
    const juce::Rectangle<int> parent (0, 0, 400, 300);
    // At scale 3 the gap of 24 becomes 72, so the tooltip would begin at x = 222 and have 178
    // pixels to the parent's edge. Wider text has to be moved back inside.
    EXPECT_TRUE (parent.contains (lookAndFeel.getTooltipBounds ("A long tooltip that wraps at some point", { 150, 100 }, parent)));
}

struct TestEditor : juce::AudioProcessorEditor
{
    explicit TestEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) {}
};

TEST (LookAndFeel, MenusOpenInsideTheEditorUnlessTheTargetAsksForADesktopWindow)
{
    // Declared before the editor, which refers to it and so must be destroyed first.
    test::StatefulProcessor processor;
    TestEditor editor (processor);
    // Two trees: target sits in content inside the editor, while looseTarget sits in a plain
    // top-level component with no editor above it.
    juce::Component content, target, otherParent, topLevel, looseTarget;
    editor.addAndMakeVisible (content);
    content.addAndMakeVisible (target);
    topLevel.addAndMakeVisible (looseTarget);

    VelkLookAndFeel lookAndFeel (findSkin ("velkModern"));
    const juce::PopupMenu::Options none;

    // The search passes over content, the direct parent, and goes up to the editor. A target that
    // is the editor itself counts as well, and without an editor the topmost component is taken.
    EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (none.withTargetComponent (&target)), &editor);
    EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (none.withTargetComponent (&editor)), &editor);
    EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (none.withTargetComponent (&looseTarget)), &topLevel);
    EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (none.withTargetComponent (&target)
                                                                 .withParentComponent (&otherParent)),
               &otherParent);
    EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (none), nullptr);
    EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (none.withParentComponent (&otherParent)), &otherParent);

    // The property outranks even an explicit parent. A null parent makes the framework open the
    // menu as its own desktop window.
    target.getProperties().set ("velkUiDesktopMenu", true);
    EXPECT_EQ (lookAndFeel.getParentComponentForMenuOptions (none.withTargetComponent (&target)
                                                                 .withParentComponent (&otherParent)),
               nullptr);
}

struct ToggleCase
{
    bool on, highlighted, down;
};

TEST (LookAndFeel, ToggleButtonsFillWithThePanelOrTheWhiteTextAccentThenShadeForHoverAndPress)
{
    const auto& skin = findSkin ("velkModern");
    VelkLookAndFeel lookAndFeel (skin);
    const auto onFill = accentForWhiteText (skin);

    // Press wins over hover: with both set, the panel is darkened by 0.12 and not brightened
    // first.
    const std::pair<ToggleCase, juce::Colour> cases[] = {
        { { false, false, false }, skin.panel },
        { { false, true, false },  skin.panel.brighter (0.08f) },
        { { false, true, true },   skin.panel.darker (0.12f) },
        { { true, false, false },  onFill },
        { { true, true, false },   onFill.brighter (0.08f) },
        { { true, false, true },   onFill.darker (0.12f) },
    };

    for (const auto& [state, expected] : cases)
    {
        SCOPED_TRACE (::testing::Message() << "on " << state.on << " highlighted " << state.highlighted
                                           << " down " << state.down);
        juce::ToggleButton button;
        button.setSize (80, 24);
        button.setToggleState (state.on, juce::dontSendNotification);

        juce::Image image (juce::Image::ARGB, 80, 24, true);
        juce::Graphics g (image);
        // Hover and press go in as arguments, so no mouse is needed; only the on state is read
        // from the button.
        lookAndFeel.drawToggleButton (g, button, state.highlighted, state.down);

        // An empty tick box keeps the plain panel colour even while hover or press shades the fill
        // around it.
        const auto tickDot = state.on ? skin.accent.brighter (0.62f).overlaidWith (juce::Colours::white.withAlpha (0.85f))
                                      : skin.panel;
        EXPECT_EQ (image.getPixelAt (70, 12), expected);  // the fill, clear of tick box and text
        EXPECT_LE (test::channelDistance (image.getPixelAt (10, 12), tickDot), 2);
    }
}

TEST (LookAndFeel, CallOutBoxesFillTheirPathWithThePanelOverACachedShadow)
{
    const auto& skin = findSkin ("brasswork");
    VelkLookAndFeel lookAndFeel (skin);
    juce::Component parent;
    parent.setSize (400, 300);
    juce::Label content;
    content.setSize (100, 60);
    // With a parent given, the box becomes its child instead of a desktop window. It is declared
    // last, so it goes before the content and parent it refers to.
    juce::CallOutBox box (content, { 150, 10, 10, 10 }, &parent);
    box.setSize (140, 100);

    juce::Path path;
    path.addRoundedRectangle (20.0f, 20.0f, 100.0f, 60.0f, 6.0f);
    // The cache starts as a null image that the painter has to fill in. The target starts
    // transparent, so any alpha outside the path must come from the shadow.
    juce::Image cached, image (juce::Image::ARGB, 140, 100, true);
    juce::Graphics g (image);
    lookAndFeel.drawCallOutBoxBackground (box, g, path, cached);

    EXPECT_TRUE (cached.isValid());
    // The path spans 20 to 120 across and 20 to 80 down: (70, 50) is its middle, and (70, 83) lies
    // 3 pixels below its lower edge.
    EXPECT_EQ (image.getPixelAt (70, 50), skin.panel);
    EXPECT_GT (image.getPixelAt (70, 83).getAlpha(), 0) << "the shadow falls below the box";
}

} // namespace
} // namespace velk_ui
