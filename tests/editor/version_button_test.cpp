#include "editor/version_button.h"
#include "tests/editor/view_test_support.h"
#include "tests/ui_kit/desktop_test_support.h"

#include <gtest/gtest.h>

namespace tidewinder
{
namespace
{

// The button in a window of its own, so that the pointer can be over it.
class VersionButtonTest : public velk_ui::test::DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;

        frame.hold (button, 60, 20);
        frame.setTopLeftPosition (100, 100);
        frame.addToDesktop (0);
        frame.setVisible (true);
        button.label.setColour (juce::Label::textColourId, juce::Colours::red);
        button.label.setJustificationType (juce::Justification::centredLeft);
    }

    void TearDown() override
    {
        if (frame.isOnDesktop())
            frame.removeFromDesktop();
        DesktopTest::TearDown();
    }

    // The framework asks the system where the pointer is, and learns what lies under it from the
    // window's mouse events: both are given.
    void movePointer (juce::Point<float> position)
    {
        juce::Desktop::setMousePosition (frame.localPointToGlobal (position).roundToInt());
        testing::sendPointer (frame, position, {}, juce::Time::currentTimeMillis());
    }

    // The columns of the underline's row (h / 2 + 6) that are drawn in the label's colour.
    std::vector<int> underlinedColumns()
    {
        const auto image = testing::paintToImage (button);
        std::vector<int> columns;
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, 16) == juce::Colours::red)
                columns.push_back (x);
        return columns;
    }

    testing::SkinnedFrame frame { velk_ui::findSkin ("nightwire") };
    controls::VersionButton button;
};

TEST_F (VersionButtonTest, UnderlinesTheTextWhileThePointerIsOverTheButton)
{
    button.label.setText ("v1.0.0", juce::dontSendNotification);
    EXPECT_TRUE (underlinedColumns().empty());

    movePointer ({ 30.0f, 10.0f });
    ASSERT_TRUE (button.isMouseOver (false));
    const auto width = velk_ui::stringWidth (velk_ui::skinFont (button.label, velk_ui::FontOptions (12.0f)), "v1.0.0");
    const auto columns = underlinedColumns();
    ASSERT_FALSE (columns.empty());
    EXPECT_EQ (columns.front(), 5);
    EXPECT_NEAR (columns.back() + 1, 5.0f + width, 1.0f);

    movePointer ({ 200.0f, 10.0f }); // off the button
    EXPECT_TRUE (underlinedColumns().empty());
}

TEST_F (VersionButtonTest, AnEmptyTextHasNoUnderline)
{
    movePointer ({ 30.0f, 10.0f });
    ASSERT_TRUE (button.isMouseOver (false));
    EXPECT_TRUE (underlinedColumns().empty());
}

TEST_F (VersionButtonTest, TheLabelShowsTheTextAndLeavesEveryClickToTheButton)
{
    EXPECT_EQ (button.label.getComponentID(), "versionLabel");
    EXPECT_EQ (button.label.getBounds(), button.getLocalBounds());
    EXPECT_EQ (button.getComponentAt (10, 10), &button);

    // The button's own text would stand under the label's a second time.
    button.setButtonText ("v1.0.0");
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
    button.label.setVisible (false);
    const auto image = testing::paintToImage (button);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_NE (image.getPixelAt (x, y).getRed(), 255) << "at " << x << ", " << y;
}

} // namespace
} // namespace tidewinder
