/*
 * Fills, colours and lays out the about panel, and wraps a finished component so that it shows at
 * another scale. The panel's constructor sets the texts and links, applies the skin and sets the
 * size last, which runs the row layout. Label and link colours are stored in the children, so they
 * are set again whenever the parent or look-and-feel changes, while painting looks the palette up
 * afresh. The wrapper takes its size from the content once, so the content must be sized before it
 * is handed over.
 */
#include "editor/about_panel.h"

#include "editor/product_links.h"
#include "ui_kit/colour_contrast.h"
#include "ui_kit/velk_look_and_feel.h"

namespace tidewinder
{
namespace
{

// Line breaks are fixed here. Together with the hint below this makes nine lines, blank ones
// included, so longer text may need a taller description row and a larger getPreferredHeight().
const char* const description =
    "Tidewinder models the coiled springs of a reverb tank, so you get the real\n"
    "drip, chirp and splash of a spring, and you can play it: twist the springs\n"
    "while they ring, pluck or scrape them with the pick, or kick the tank.";

const char* const usageHint =
    "\n\nHover any control for a short note on what it does. Drag the corner to\n"
    "resize, or right-click anywhere for the Zoom and Skin menu.\n\n"
    "Questions, bugs, feature requests, or trouble getting started? We would love\n"
    "to hear from you:";

const velk_ui::FontOptions linkFont { 13.5f, juce::Font::bold };

} // namespace

AboutPanel::AboutPanel()
{
    titleLabel.setText ("Tidewinder", juce::dontSendNotification);
    titleLabel.setFont (velk_ui::FontOptions (24.0f, juce::Font::bold));
    subtitleLabel.setText (juce::String ("Physically modeled spring reverb tank") + "   |   v" + JucePlugin_VersionString,
                           juce::dontSendNotification);
    subtitleLabel.setFont (velk_ui::FontOptions (12.0f));
    // Both texts are plain character pointers, so the first must become a juce::String before they
    // can be joined.
    descriptionLabel.setText (juce::String (description) + usageHint, juce::dontSendNotification);
    descriptionLabel.setFont (velk_ui::FontOptions (13.5f));
    descriptionLabel.setJustificationType (juce::Justification::topLeft);

    for (auto* label : { &titleLabel, &subtitleLabel, &descriptionLabel })
    {
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    mailLink.setButtonText (links::supportAddress());
    mailLink.setURL (juce::URL ("mailto:" + links::supportAddress()));
    mailLink.setTooltip ("Email us with questions, bugs, or feature requests.");
    productLink.setButtonText (links::productPageText());
    productLink.setURL (links::productPage());
    productLink.setTooltip ("Open the Tidewinder page in your browser.");

    for (auto* link : { &mailLink, &productLink })
        addAndMakeVisible (*link);

    applySkin();
    setSize (panelWidth, getPreferredHeight());
}

AboutPanel::~AboutPanel() = default;

void AboutPanel::applySkin()
{
    const auto palette = velk_ui::panelPalette (velk_ui::skinOf (*this));
    titleLabel.setColour (juce::Label::textColourId, palette.strongText);
    subtitleLabel.setColour (juce::Label::textColourId, palette.mutedText);
    descriptionLabel.setColour (juce::Label::textColourId, palette.text);

    // Hyperlink buttons have no font hook in the look-and-feel: they are given the skin's font.
    for (auto* link : { &mailLink, &productLink })
    {
        link->setColour (juce::HyperlinkButton::textColourId, palette.accentText);
        // Passing false keeps the font at its own size instead of fitting it to the button's
        // height, so both links match although their rows are 24 and 20 high.
        link->setFont (velk_ui::skinFont (*this, linkFont), false, juce::Justification::centredLeft);
    }
}

void AboutPanel::paint (juce::Graphics& g)
{
    const auto palette = velk_ui::panelPalette (velk_ui::skinOf (*this));
    g.fillAll (palette.background);
    g.setColour (palette.outline);
    g.drawRect (getLocalBounds(), 1);
}

void AboutPanel::resized()
{
    // At the preferred height of 314 the margins leave 286, of which the rows use 278.
    auto area = getLocalBounds().reduced (20, 14);
    // A panel that is too short squeezes the lower rows. At height 100, 72 remain inside the
    // margins: the title, subtitle and gap take 64, the description gets 8 and the links get none.
    const auto take = [&area] (int height) { return area.removeFromTop (std::min (height, area.getHeight())); };

    titleLabel.setBounds (take (32));
    subtitleLabel.setBounds (take (22));
    take (10);
    descriptionLabel.setBounds (take (170));
    // The links' text lines up with the labels' text, which sits inside the labels' border of 5.
    mailLink.setBounds (take (24).withTrimmedLeft (5));
    productLink.setBounds (take (20).withTrimmedLeft (5));
}

ScaledPanel::ScaledPanel (std::unique_ptr<juce::Component> panel, float scale)
    : content (std::move (panel))
{
    // The content's width and height leave its transform out, so they are its unscaled size: 520 x
    // 314 at scale 1.5 makes this component 780 x 471.
    setSize (juce::roundToInt ((float) content->getWidth() * scale), juce::roundToInt ((float) content->getHeight() * scale));
    content->setTransform (juce::AffineTransform::scale (scale));
    addAndMakeVisible (*content);
}

ScaledPanel::~ScaledPanel() = default;

std::unique_ptr<ScaledPanel> makeScaledPanel (std::unique_ptr<juce::Component> content, float scale)
{
    return std::make_unique<ScaledPanel> (std::move (content), scale);
}

} // namespace tidewinder
