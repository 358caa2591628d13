/*
 * Sends MIDI notes to the hosted plug-in and compares the sound with a reference render. The first
 * test rebuilds each note from a parameter change and a button press, made between two renders
 * that split the block at the note's offset. The second compares two velocities after undoing the
 * expected gain.
 */
#include "tests/support/rendering.h"
#include "tests/vst3_host/hosted_tidewinder.h"

#include <gtest/gtest.h>

namespace tidewinder::host
{
namespace
{

using juce::MidiMessage;
using testing::firstSound;
using testing::peak;
using testing::relativeDifference;

struct NoteCase
{
    int note;
    int offset;
    float pickPos;
};

class NotesThroughTheHost : public ::testing::TestWithParam<NoteCase> {};

// A note at an offset inside the block plucks exactly like the Pluck button pressed, with the
// note's pick position, at a block boundary placed on that offset.
TEST_P (NotesThroughTheHost, PluckAtTheNotesSampleWithItsPickPosition)
{
    const auto& c = GetParam();

    HostedTidewinder played;
    juce::AudioBuffer<float> withNote;
    played.render (withNote, blockSize, testing::midiAt ({ { MidiMessage::noteOn (1, c.note, (juce::uint8) 127), c.offset } }));
    played.renderTail (withNote);

    HostedTidewinder pressed;
    juce::AudioBuffer<float> withButton;
    // The two renders add up to one block: offset 301 gives 301 samples, then blockSize - 301. At
    // offset 0 there is nothing to render before the press.
    if (c.offset > 0)
        pressed.render (withButton, c.offset);
    pressed.setParameter ("pickPos", c.pickPos);
    pressed.press ("pluck");
    pressed.render (withButton, blockSize - c.offset);
    pressed.renderTail (withButton);

    // Two silent renders would also agree, so there must be sound before the comparison means
    // anything.
    ASSERT_GT (peak (withNote), 1e-4f);
    EXPECT_GE (firstSound (withNote), c.offset);
    EXPECT_LT (relativeDifference (withNote, withButton), 1e-6f);
}

// The expected positions lie on a line from 5 at note 36 to 95 at note 96, with note 66 half-way
// at 50. Note 120 lies beyond the line's end and stays at 95.
INSTANTIATE_TEST_SUITE_P (Notes, NotesThroughTheHost,
                          ::testing::Values (NoteCase { 36, 0, 5.0f },
                                             NoteCase { 66, 100, 50.0f },
                                             NoteCase { 66, 103, 50.0f },
                                             NoteCase { 66, 104, 50.0f },
                                             NoteCase { 96, 301, 95.0f },
                                             NoteCase { 120, 511, 95.0f }));

TEST (NotesThroughTheHost, PluckWithTheSquareOfTheirVelocity)
{
    juce::AudioBuffer<float> loud, soft;
    // A new instance for each velocity keeps the first pluck's ringing out of the second render.
    for (auto [velocity, output] : { std::pair { 127, &loud }, { 64, &soft } })
    {
        HostedTidewinder hosted;
        hosted.render (*output, blockSize, testing::midiAt ({ { MidiMessage::noteOn (1, 60, (juce::uint8) velocity), 40 } }));
        hosted.renderTail (*output);
    }

    ASSERT_GT (peak (loud), 1e-4f);
    // 64/127 is about 0.504 and its square about 0.254, so the soft render is raised about 3.94
    // times to match the loud one.
    const auto gain = (64.0f / 127.0f) * (64.0f / 127.0f);
    soft.applyGain (1.0f / gain);
    EXPECT_LT (relativeDifference (loud, soft), 1e-3f);
}

} // namespace
} // namespace tidewinder::host
