// What a value field of the editor takes, typed on the real keyboard: a number, with or without its
// unit, held to the range (one too large for a float is the range's end on its side); an entry that
// is no number (a stray space, an emptied field) leaves the value as it was, and so does an entry
// left in a field whose bar the host hides or disables by another parameter.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

 #include "tests/support/case_names.h"
 #include "tests/vst3_host/host_message_loop.h"

namespace tidewinder::host
{
namespace
{

// The header band above y 44, away from every field.
const juce::Point<int> headerBackground { 320, 40 };

struct EntryCase
{
    const char* description;
    const char* parameter;
    juce::Point<int> field;        // where a click opens it, in the editor at zoom 1
    std::vector<const char*> keys; // typed into it
    const char* result;            // what the host shows then; null: the value set up
    bool closeByClickingElsewhere = false;
    // The host changes another parameter while the entry is half typed.
    const char* otherParameter = nullptr;
    float otherValue = 0.0f;
    bool bands = false; // in Bands mode, where the crossover bars take clicks
};

// With two springs: spring 1's level bar at (776, 94, 62, 18) and spring 2's 40 below it in Tank mode,
// the first crossover bar at (829, 272, 149, 12), the "decay" knob's value text at (438, 422, 74, 18).
const EntryCase entries[] = {
    { "a space into a bar", "level1", { 807, 103 }, { "space" }, nullptr, true },
    { "an emptied bar", "level1", { 807, 103 }, { "BackSpace", "Return" }, nullptr },
    { "a space into a knob value", "decay", { 475, 431 }, { "space" }, nullptr, true },
    { "an emptied knob value", "decay", { 475, 431 }, { "BackSpace", "Return" }, nullptr },
    { "a number with its unit", "level1", { 807, 103 }, { "minus", "9", "space", "d", "b", "Return" }, "-9.0 dB" },
    { "a number too large for a float into a bar", "level1", { 807, 103 }, { "1", "e", "9", "9", "9", "Return" }, "6.0 dB" },
    { "a negative one into a knob value", "decay", { 475, 431 }, { "minus", "1", "e", "3", "9", "Return" }, "1.00 s" },
    { "a lone minus when the host hides the bar", "level2", { 807, 143 }, { "minus" }, nullptr, false, "springs", 0.0f },
    { "a number when the host disables the bar", "xover1", { 903, 278 }, { "5" }, nullptr, false, "mode", 0.0f, true },
};

class AnEntry : public EditorInAHost,
                public ::testing::WithParamInterface<EntryCase>
{
protected:
    void SetUp() override
    {
        EditorInAHost::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;

        // Two springs, the third's row gone; the value away from its default, and drawn so.
        const juce::Rectangle<int> panel { 662, 54, 326, 270 };
        const auto before = settledPixels (panel);
        hosted->setNormalised (parameterIndex ("springs"), 1.0f / 3.0f);
        hosted->setNormalised (parameterIndex ("mode"), GetParam().bands ? 1.0f : 0.0f);
        entered().setValue (setUpValue);
        ASSERT_TRUE (runMessagesUntil ([&] { return screenPixels (panel) != before; }, patience))
            << "the tank panel showed two springs";
        settledPixels (panel);
        heard.forget();
    }

    juce::AudioProcessorParameter& entered() { return parameter (GetParam().parameter); }

    static constexpr float setUpValue = 0.8f;
};

TEST_P (AnEntry, SetsANumberAndLeavesAnythingElse)
{
    const auto setUpText = entered().getCurrentValueAsText();
    click (GetParam().field);
    typeInto (plugin, GetParam().keys);

    if (GetParam().otherParameter != nullptr)
        hosted->setNormalised (parameterIndex (GetParam().otherParameter), GetParam().otherValue);
    if (GetParam().closeByClickingElsewhere)
        click (headerBackground);
    runMessagesFor (800);

    const auto* expected = GetParam().result != nullptr ? GetParam().result : setUpText.toRawUTF8();
    EXPECT_EQ (entered().getCurrentValueAsText(), juce::String (expected));
    if (GetParam().result == nullptr)
        EXPECT_EQ (heard.of (GetParam().parameter).changes, 0);
}

INSTANTIATE_TEST_SUITE_P (Entries, AnEntry, ::testing::ValuesIn (entries), testing::CaseName());

} // namespace
} // namespace tidewinder::host

#endif
