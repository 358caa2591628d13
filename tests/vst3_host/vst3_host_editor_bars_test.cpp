// The editor's bars under the real pointer and keyboard: a double-click or an Alt-click returns a
// bar to its default, in a gesture the host hears begin and end, and leaves no text field open for
// the next keys; a click that stands alone opens the bar's value for typing.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/vst3_host/host_message_loop.h"

 #include <cmath>
 #include <vector>

namespace tidewinder::host
{
namespace
{

struct BarCase
{
    const char* description;
    const char* parameter;
    juce::Rectangle<int> bar; // in the editor at zoom 1
    std::vector<const char*> typing;
    const char* typedText;    // what the host shows for the typed value
    bool bands = false;       // crossover bars take clicks in Bands mode with more than one spring
};

// The tank panel lies at (662, 54): spring 1's level and decay bars at (114, 40) and (182, 40), the
// first crossover bar at (167, 218); the pick-hardness bar sits in the trigger row.
const BarCase barCases[] = {
    { "spring 1 level", "level1", { 776, 94, 62, 18 }, { "minus", "6", "Return" }, "-6.0 dB" },
    { "spring 1 decay", "decayMul1", { 844, 94, 58, 18 }, { "1", "period", "5", "Return" }, "1.50 x" },
    { "crossover 1", "xover1", { 829, 272, 149, 12 }, { "9", "0", "0", "Return" }, "900 Hz", true },
    { "pick hardness", "pickHard", { 332, 60, 96, 22 }, { "5", "0", "Return" }, "50 %" },
};

class BarUnderThePointer : public EditorInAHost,
                           public ::testing::WithParamInterface<BarCase>
{
protected:
    void SetUp() override
    {
        EditorInAHost::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;

        if (GetParam().bands)
        {
            const auto disabled = settledPixels (GetParam().bar);
            hosted->setNormalised (parameterIndex ("mode"), 1.0f);
            hosted->setNormalised (parameterIndex ("springs"), 1.0f / 3.0f);
            ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (GetParam().bar) != disabled; }, patience))
                << "the crossover bar came alive";
        }
        ASSERT_TRUE (atDefault()) << "a new instance starts at the default";
        closedAtDefault = settledPixels (GetParam().bar);

        // Away from its default, and drawn so.
        bar().setValue (0.8f);
        ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (GetParam().bar) != closedAtDefault; }, patience))
            << "the bar showed its new value";
        settledPixels (GetParam().bar);
        heard.forget();
    }

    juce::AudioProcessorParameter& bar() { return parameter (GetParam().parameter); }
    juce::Point<int> middle() const { return GetParam().bar.getCentre(); }

    bool atDefault() { return std::abs (bar().getValue() - bar().getDefaultValue()) < 1.0e-4f; }

    std::vector<std::uint32_t> closedAtDefault; // the bar at its default, no text field open

    // The default, reached inside a gesture; every gesture the host heard begin also ended.
    void expectResetInAGesture (const char* how)
    {
        SCOPED_TRACE (how);
        EXPECT_TRUE (runMessagesUntil ([this] { return atDefault(); }, patience))
            << GetParam().parameter << " reads " << bar().getCurrentValueAsText();
        const auto heardOfBar = heard.of (GetParam().parameter);
        EXPECT_GE (heardOfBar.begins, 1);
        EXPECT_EQ (heardOfBar.ends, heardOfBar.begins);
        EXPECT_EQ (heardOfBar.changesOutsideAGesture, 0);

        // No text field opened: the bar looks as it did at its default before, and the keys the musician
        // types next leave it where the reset put it.
        EXPECT_TRUE (settledPixels (GetParam().bar) == closedAtDefault) << "the bar shows an open text field";
        type ({ "5", "Return" });
        runMessagesFor (800);
        EXPECT_TRUE (atDefault()) << "the keys set " << GetParam().parameter << " to " << bar().getCurrentValueAsText();
    }
};

TEST_P (BarUnderThePointer, ReturnsToItsDefaultOnADoubleClickWithNoTextFieldOpen)
{
    pointAt (middle());
    for (int press = 0; press < 2; ++press)
    {
        x.pressButton (XDisplay::leftButton);
        x.releaseButton (XDisplay::leftButton);
    }
    expectResetInAGesture ("double-click");
}

TEST_P (BarUnderThePointer, ReturnsToItsDefaultOnAnAltClickWithNoTextFieldOpen)
{
    pointAt (middle());
    x.pressKey ("Alt_L");
    x.pressButton (XDisplay::leftButton);
    x.releaseButton (XDisplay::leftButton);
    x.releaseKey ("Alt_L");
    expectResetInAGesture ("Alt-click");
}

// The value opens for typing once the double-click time has passed without a second press.
TEST_P (BarUnderThePointer, TakesATypedValueAfterOneClick)
{
    const auto closed = settledPixels (GetParam().bar);
    click (middle());
    ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (GetParam().bar) != closed; }, patience))
        << "the value opened for typing";

    type (GetParam().typing);
    EXPECT_TRUE (runMessagesUntil ([this] { return bar().getCurrentValueAsText() == GetParam().typedText; }, patience))
        << GetParam().parameter << " reads " << bar().getCurrentValueAsText();
}

INSTANTIATE_TEST_SUITE_P (Bars, BarUnderThePointer, ::testing::ValuesIn (barCases), testing::CaseName());

} // namespace
} // namespace tidewinder::host

#endif
