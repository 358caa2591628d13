/*
 * Paints knobs into off-screen images and samples pixels to check what each skin style draws:
 * track, value arc, pointer, segments, ticks and body. A position around the centre is turned into
 * a pixel and compared with a skin colour within a tolerance. For scales made of separate marks, a
 * walk along a circle turns the pixels into runs, which are counted and sorted into lit and unlit.
 * The shared radius and centre fit only images of the default size.
 */
#include "ui_kit/velk_look_and_feel.h"
#include "ui_kit_test_support.h"

#include <gtest/gtest.h>

namespace velk_ui
{
namespace
{

// Radians clockwise from straight up, so position 0.5 points up at angle 0.
constexpr float startAngle = -2.4f, endAngle = 2.4f;
constexpr int knobSize = 200;

// In a 200 x 200 area the knob's radius is 0.36 x 196 around the centre (100, 100).
constexpr float knobRadius = 0.36f * 196.0f;
const juce::Point<float> knobCentre { 100.0f, 100.0f };

// A knob of the skin painted through the look-and-feel onto the skin's background.
juce::Image paintKnob (const Skin& skin, float sliderPos, float end = endAngle, int size = knobSize)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.fillAll (skin.background);

    VelkLookAndFeel lookAndFeel (skin);
    // The slider keeps its defaults; position and angles reach the painter as arguments.
    juce::Slider slider;
    lookAndFeel.drawRotarySlider (g, 0, 0, size, size, sliderPos, startAngle, end, slider);
    return image;
}

// The pixel that contains the point at this distance and angle from the knob's centre.
juce::Colour pixelAt (const juce::Image& image, float radius, float angle)
{
    // Angles here are clockwise from the top too, so rotary angles pass through unchanged.
    const auto p = knobCentre.getPointOnCircumference (radius, angle);
    return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
}

bool near (juce::Colour actual, juce::Colour expected, int tolerance = 12)
{
    return test::channelDistance (actual, expected) <= tolerance;
}

// Walks a circle of the knob from just before the start to just past the end and returns, for each
// run of pixels that differ from the background by more than `differs`, whether it was lit (some
// pixel brighter than `litBrightness`).
std::vector<bool> marksAlong (const juce::Image& image, float radius, juce::Colour background,
                              int differs, float litBrightness)
{
    std::vector<bool> runs;
    bool inside = false;

    // At radii of 73 to 80 pixels a step of 0.001 moves less than a tenth of a pixel, so thin
    // marks are not stepped over. The margin of 0.1 shows marks centred on either end in full.
    for (float angle = startAngle - 0.1f; angle <= endAngle + 0.1f; angle += 0.001f)
    {
        const auto pixel = pixelAt (image, radius, angle);
        const bool marked = test::channelDistance (pixel, background) > differs;

        if (marked && ! inside)
            runs.push_back (false);
        // A marked pixel means a run has already been pushed, so back() is valid. One bright pixel
        // is enough, which keeps dim edges from making a lit mark count as unlit.
        if (marked && pixel.getPerceivedBrightness() > litBrightness)
            runs.back() = true;

        inside = marked;
    }
    return runs;
}

long countLit (const std::vector<bool>& runs)
{
    return std::count (runs.begin(), runs.end(), true);
}

TEST (KnobPainters, ArcKnobDrawsTheTrackToTheEndAndTheValueArcToThePointer)
{
    const auto& skin = findSkin ("velkModern");
    const auto image = paintKnob (skin, 0.5f);  // pointer straight up
    const auto arc = 0.95f * knobRadius;

    // With the pointer at 0, angle -1.5 lies on the value arc, 1.5 and 2.35 lie beyond it on the
    // track, and pi lies in the gap below the knob where nothing may be painted.
    EXPECT_TRUE (near (pixelAt (image, arc, -1.5f), skin.accent));
    EXPECT_TRUE (near (pixelAt (image, arc, 1.5f), skin.track));
    EXPECT_TRUE (near (pixelAt (image, arc, 2.35f), skin.track));
    EXPECT_TRUE (near (pixelAt (image, arc, juce::MathConstants<float>::pi), skin.background, 0));
    EXPECT_TRUE (near (pixelAt (image, 0.6f * 0.68f * knobRadius, 0.0f), skin.thumb));

    const auto atStart = paintKnob (skin, 0.0f);
    EXPECT_TRUE (near (pixelAt (atStart, arc, startAngle + 0.05f), skin.track)) << "no value arc at position 0";
    EXPECT_TRUE (near (pixelAt (atStart, 0.6f * 0.68f * knobRadius, startAngle), skin.thumb));
}

TEST (KnobPainters, CreamKnobHasAValueArcButNoTrackAndIgnoresTheEndAngle)
{
    const auto& skin = findSkin ("driftwood77");
    const auto image = paintKnob (skin, 0.5f);
    const auto arc = knobRadius + 3.0f;

    EXPECT_TRUE (near (pixelAt (image, arc, -1.5f), skin.accent));
    EXPECT_TRUE (near (pixelAt (image, arc, 1.5f), skin.background, 0)) << "no track beyond the value";
    EXPECT_TRUE (near (pixelAt (image, 0.6f * knobRadius, 0.0f), skin.thumb));
    EXPECT_GT (pixelAt (image, 0.5f * knobRadius, -2.0f).getPerceivedBrightness(), 0.7f) << "cream body";

    // The same pointer angle (straight up) with another end angle paints the same knob.
    const auto otherEnd = paintKnob (skin, 0.75f, 0.8f);
    // The pointer angles agree: -2.4 + 0.75 x 3.2 = 0, and -2.4 + 0.5 x 4.8 = 0. A differing pixel
    // can only come from the end angle.
    for (int y = 0; y < knobSize; ++y)
        for (int x = 0; x < knobSize; ++x)
            ASSERT_EQ (image.getPixelAt (x, y), otherEnd.getPixelAt (x, y));
}

TEST (KnobPainters, SegmentRingHasTwentyTwoSegmentsLitUpToThePointer)
{
    const auto& skin = findSkin ("nightwire");
    const auto ring = knobRadius + 2.0f;

    struct LitCase { float sliderPos; long lit; };
    // A segment lights once the pointer passes its middle. The first middle is at 0.5 / 22 =
    // 0.023, which two cases bracket; at 0.5 the last one passed is 10.5 / 22 = 0.477, the
    // eleventh.
    const LitCase cases[] = {
        { 0.0f, 0 }, { 0.5f / 22.0f - 0.001f, 0 }, { 0.5f / 22.0f + 0.001f, 1 }, { 0.5f, 11 }, { 1.0f, 22 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sliderPos);
        // Unlit segments must differ from the background by more than 16 yet stay no brighter than
        // 0.5, so one walk both counts them all and picks out the lit ones.
        const auto segments = marksAlong (paintKnob (skin, c.sliderPos), ring, skin.background, 16, 0.5f);
        EXPECT_EQ (segments.size(), 22u);
        EXPECT_EQ (countLit (segments), c.lit);
    }

    const auto image = paintKnob (skin, 0.5f);
    EXPECT_TRUE (near (pixelAt (image, 0.4f * knobRadius, 0.0f), skin.accent)) << "pointer in the accent";
    EXPECT_TRUE (near (pixelAt (image, 0.4f * knobRadius, 1.5f), skin.panel.darker (0.4f), 2)) << "dark body";
}

TEST (KnobPainters, BrassKnobHasANineTickScaleLitUpToThePointer)
{
    const auto& skin = findSkin ("brasswork");
    const auto scale = 1.11f * knobRadius + 1.5f;

    struct LitCase { float sliderPos; long lit; };
    // Nine ticks stand at steps of 1/8, the first at 0, so one is lit even at position 0. At 0.99
    // the tick at 7/8 has been passed but the one at 1 has not, which gives 8.
    for (const auto c : { LitCase { 0.0f, 1 }, LitCase { 0.5f, 5 }, LitCase { 0.99f, 8 }, LitCase { 1.0f, 9 } })
    {
        SCOPED_TRACE (c.sliderPos);
        const auto ticks = marksAlong (paintKnob (skin, c.sliderPos), scale, skin.background, 6, 0.25f);
        EXPECT_EQ (ticks.size(), 9u);
        EXPECT_EQ (countLit (ticks), c.lit);
    }

    const auto image = paintKnob (skin, 0.5f);
    EXPECT_GT (pixelAt (image, 0.3f * knobRadius, 2.0f).getPerceivedBrightness(), 0.6f) << "brass body";
    EXPECT_LT (pixelAt (image, 0.6f * knobRadius, 0.0f).getPerceivedBrightness(), 0.25f) << "dark pointer";
}

TEST (KnobPainters, SkinsWithAnUnknownStyleDrawNoKnob)
{
    // A copy, so the changed style does not reach the skin that other tests look up.
    auto skin = findSkin ("velkModern");
    skin.style = 4;
    const auto image = paintKnob (skin, 0.5f);

    for (int y = 0; y < knobSize; ++y)
        for (int x = 0; x < knobSize; ++x)
            ASSERT_EQ (image.getPixelAt (x, y), skin.background);
}

TEST (KnobPainters, AKnobAreaOfFourPixelsHasRadiusZeroAndStillDraws)
{
    for (const auto& key : { "velkModern", "driftwood77", "nightwire", "brasswork" })
    {
        SCOPED_TRACE (key);
        // The radius follows from the side less 4: 0.36 x (4 - 4) = 0. Getting an image back at
        // all is the point here.
        const auto image = paintKnob (findSkin (key), 0.5f, endAngle, 4);
        EXPECT_EQ (image.getWidth(), 4);
    }

    // The segment ring keeps its radius of R + 2 = 2 pixels around the centre.
    const auto& nightwire = findSkin ("nightwire");
    const auto ring = paintKnob (nightwire, 1.0f, endAngle, 4);
    // The centre is (2, 2), so a ring of radius 2 reaches the left edge at row 2. pixelAt would
    // not do, as it measures from (100, 100).
    EXPECT_NE (ring.getPixelAt (0, 2), nightwire.background);
}

} // namespace
} // namespace velk_ui
