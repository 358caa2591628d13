#include "tests/editor/editor_fixture.h"
#include "tests/support/pixels.h"
#include "ui_kit/embedded_fonts.h"

namespace tidewinder
{
namespace
{

using testing::EditorTest;

// The product name as a plain label draws it with the given font, outside any skin.
juce::Image nameInFont (const juce::Label& shown, const juce::Font& font)
{
    juce::Label label;
    label.setText (shown.getText(), juce::dontSendNotification);
    label.setJustificationType (shown.getJustificationType());
    label.setColour (juce::Label::textColourId, shown.findColour (juce::Label::textColourId));
    label.setFont (font);
    label.setSize (shown.getWidth(), shown.getHeight());
    return testing::paintToImage (label);
}

// The header's name is drawn in the skin's embedded typeface, not in the framework's fallback font.
TEST_F (EditorTest, EverySkinsTextShowsItsOwnTypeface)
{
    for (const auto& skin : velk_ui::allSkins())
    {
        SCOPED_TRACE (skin.key);
        processor.parameters.state.setProperty ("theme", skin.key, nullptr);
        auto& name = TidewinderEditorInspector { open() }.nameLabel();
        const auto shown = testing::paintToImage (name);

        juce::Font ownFont (velk_ui::createEmbeddedTypeface (velk_ui::embeddedFontSlot (skin.fontName)));
        ownFont.setHeight (22.0f);
        EXPECT_TRUE (testing::samePixels (shown, nameInFont (name, ownFont)));
        EXPECT_FALSE (testing::samePixels (shown, nameInFont (name, juce::Font (22.0f, juce::Font::bold))));
    }
}

} // namespace
} // namespace tidewinder
