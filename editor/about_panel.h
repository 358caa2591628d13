#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tidewinder
{

// What the editor's "?" button shows in a call-out box: the product's name, a line with the version,
// what the plug-in does and how to use the editor, and links to the support address and the product
// page. 520 x 314, drawn on the skin's panel palette.
class AboutPanel : public juce::Component
{
public:
    static constexpr int panelWidth = 520;

    AboutPanel();

    // The height the panel asks of the call-out box: all its rows at their full heights.
    static constexpr int getPreferredHeight() noexcept { return 314; }
    ~AboutPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    // The colours and link fonts follow the skin of wherever the panel is shown.
    void parentHierarchyChanged() override { applySkin(); }
    void lookAndFeelChanged() override { applySkin(); }

    juce::Label titleLabel, subtitleLabel, descriptionLabel;
    juce::HyperlinkButton mailLink, productLink;

private:
    void applySkin();
};

// Shows its content larger by a scale, with the content keeping its own size and layout; owns it.
class ScaledPanel : public juce::Component
{
public:
    ScaledPanel (std::unique_ptr<juce::Component> content, float scale);
    ~ScaledPanel() override;

    juce::Component& getContent() const noexcept { return *content; }

private:
    std::unique_ptr<juce::Component> content;
};

std::unique_ptr<ScaledPanel> makeScaledPanel (std::unique_ptr<juce::Component> content, float scale);

} // namespace tidewinder
