/*
 * Checks how MIDI events, button presses and parameters combine into the values the engine
 * receives for a block. Tests set parameters or build a MIDI buffer, call render(), and read
 * engineParams(); the inspector exposes whether an override is active. Notes, the mod wheel, pedal
 * and pitch wheel act on top of the parameters and last beyond their block, while pluck and kick
 * are running counts in which an increase means a new event. State therefore carries from one
 * render() to the next within a test.
 */
#include "tests/processor/processor_fixture.h"
#include "tests/support/case_names.h"

#include <cmath>

namespace tidewinder
{
namespace
{

using juce::MidiMessage;
using testing::midiAt;

class Triggers : public testing::ProcessorFixture {};

TEST_F (Triggers, ABlockWithoutEventsHandsTheEngineThePlainParameters)
{
    setParameter ("pickPos", 62.0f);
    setParameter ("tension", -3.0f);
    render();

    EXPECT_FLOAT_EQ (engineParams().pickPos, 62.0f);
    EXPECT_FLOAT_EQ (engineParams().tension, -3.0f);
    EXPECT_EQ (engineParams().pluckCount, 0);
    EXPECT_EQ (engineParams().kickCount, 0);
}

// A note-on with the pick position and pluck gain it should give. `velocity` is the raw MIDI value
// from 1 to 127.
struct NoteCase
{
    int note;
    int velocity;
    float pickPos;
    float gain;
};

class NotePick : public Triggers, public ::testing::WithParamInterface<NoteCase> {};

TEST_P (NotePick, PlucksAtAPositionSetByPitchWithSquaredVelocity)
{
    const auto& c = GetParam();
    render (midiAt ({ { MidiMessage::noteOn (3, c.note, static_cast<juce::uint8> (c.velocity)), 100 } }));

    EXPECT_EQ (engineParams().pluckCount, 1);
    EXPECT_NEAR (engineParams().pickPos, c.pickPos, 1e-4f);
    EXPECT_NEAR (engineParams().pluckGain, c.gain, 1e-5f);
}

// Notes 36 to 96 map linearly to 5 to 95, 1.5 per semitone: note 51 gives 5 + 15 * 1.5 = 27.5.
// Notes outside that range stay at the ends, as 20 and 127 show. Velocity 64 gives a gain of about
// 0.254.
INSTANTIATE_TEST_SUITE_P (Notes, NotePick,
                          ::testing::Values (NoteCase { 36, 127, 5.0f, 1.0f },
                                             NoteCase { 20, 127, 5.0f, 1.0f },
                                             NoteCase { 66, 127, 50.0f, 1.0f },
                                             NoteCase { 96, 127, 95.0f, 1.0f },
                                             NoteCase { 127, 127, 95.0f, 1.0f },
                                             NoteCase { 66, 64, 50.0f, (64.0f / 127.0f) * (64.0f / 127.0f) },
                                             NoteCase { 51, 1, 27.5f, 1.0f / (127.0f * 127.0f) }));

TEST_F (Triggers, NoteOffsAndSilentNoteOnsPluckNothing)
{
    // MIDI treats a note-on with velocity 0 as a note-off, so it must neither pluck nor move the
    // pick position.
    render (midiAt ({ { MidiMessage::noteOff (1, 60), 0 }, { MidiMessage::noteOn (1, 60, (juce::uint8) 0), 1 },
                      { MidiMessage::programChange (1, 4), 2 }, { MidiMessage::controllerEvent (1, 7, 100), 3 },
                      { MidiMessage::channelPressureChange (1, 90), 4 } }));

    EXPECT_EQ (engineParams().pluckCount, 0);
    EXPECT_FALSE (inspector.notePickActive());
}

TEST_F (Triggers, EventsAtTheSameSampleApplyInBufferOrderAfterEarlierOnes)
{
    // Notes at 10, 10 and 5: the last one applied is the second note at 10.
    render (midiAt ({ { MidiMessage::noteOn (1, 96, (juce::uint8) 127), 10 },
                      { MidiMessage::noteOn (1, 66, (juce::uint8) 64), 10 },
                      { MidiMessage::noteOn (1, 36, (juce::uint8) 127), 5 } }));

    EXPECT_EQ (engineParams().pluckCount, 3);
    // Each note maps to a different position, 95, 50 or 5, so a wrong order would show here. All
    // three notes still count as plucks.
    EXPECT_NEAR (engineParams().pickPos, 50.0f, 1e-4f);
    EXPECT_NEAR (engineParams().pluckGain, (64.0f / 127.0f) * (64.0f / 127.0f), 1e-5f);
}

TEST_F (Triggers, ANoteHoldsThePickPositionUntilTheParameterMoves)
{
    render (midiAt ({ { MidiMessage::noteOn (1, 36, (juce::uint8) 100), 0 } }));
    render();
    EXPECT_NEAR (engineParams().pickPos, 5.0f, 1e-4f);
    EXPECT_EQ (engineParams().pluckCount, 1); // the next block does not pluck again
    // The velocity gain belongs to the note's own block: velocity 100 means about 0.62 there, and
    // a block without notes is back at 1.
    EXPECT_FLOAT_EQ (engineParams().pluckGain, 1.0f);

    // Moving the parameter ends the override, so the engine follows the parameter again.
    setParameter ("pickPos", 30.5f);
    render();
    EXPECT_FLOAT_EQ (engineParams().pickPos, 30.5f);
    EXPECT_FALSE (inspector.notePickActive());
}

TEST_F (Triggers, TheSustainPedalScrapesWhileHeld)
{
    // Controller 64 is the sustain pedal; values from 64 up mean down, and 63 is the highest that
    // means up.
    render (midiAt ({ { MidiMessage::controllerEvent (1, 64, 64), 7 } }));
    EXPECT_TRUE (engineParams().scrape);
    render();
    EXPECT_TRUE (engineParams().scrape);

    render (midiAt ({ { MidiMessage::controllerEvent (1, 64, 63), 0 } }));
    EXPECT_FALSE (engineParams().scrape);

    // The pedal is up by now, so the parameter alone must be enough to scrape.
    setParameter ("scrape", 1.0f);
    render();
    EXPECT_TRUE (engineParams().scrape);
}

// `wheel` is the raw 14-bit position, 0 to 16383 with its centre at 8192; `tension` is the sum of
// parameter and bend after limiting.
struct BendCase
{
    int wheel;
    float tensionParameter;
    float tension;
};

class PitchBend : public Triggers, public ::testing::WithParamInterface<BendCase> {};

TEST_P (PitchBend, MovesTheTensionByUpToFivePercent)
{
    const auto& c = GetParam();
    setParameter ("tension", c.tensionParameter);
    render (midiAt ({ { MidiMessage::pitchWheel (1, c.wheel), 200 } }));

    EXPECT_NEAR (engineParams().tension, c.tension, 1e-4f);
}

// The bend adds (wheel - 8192) / 8192 * 5 to the parameter: 12288 gives half of 5, so 1 becomes
// 3.5. The sum is held within -10 and 10, so -8 with the wheel fully down gives -10 and not -13.
// Fully up falls one step short of 5.
INSTANTIATE_TEST_SUITE_P (Wheel, PitchBend,
                          ::testing::Values (BendCase { 8192, 2.0f, 2.0f },
                                             BendCase { 16383, 0.0f, 5.0f * 8191.0f / 8192.0f },
                                             BendCase { 0, 0.0f, -5.0f },
                                             BendCase { 12288, 1.0f, 3.5f },
                                             BendCase { 0, -8.0f, -10.0f },
                                             BendCase { 16383, 9.0f, 10.0f }));

TEST_F (Triggers, TheModWheelSetsTheSloshUntilTheParameterMoves)
{
    render (midiAt ({ { MidiMessage::controllerEvent (1, 1, 127), 3 } }));
    EXPECT_FLOAT_EQ (engineParams().slosh, 100.0f);

    // A wheel at 0 is still an override: slosh goes to 0 instead of returning to the parameter.
    render (midiAt ({ { MidiMessage::controllerEvent (1, 1, 0), 3 } }));
    EXPECT_FLOAT_EQ (engineParams().slosh, 0.0f);

    setParameter ("slosh", 20.0f);
    render();
    EXPECT_FLOAT_EQ (engineParams().slosh, 20.0f);
    EXPECT_FALSE (inspector.modWheelActive());
}

TEST_F (Triggers, EventsBeyondSixtyFourAreDroppedButThePedalAndWheelStillCount)
{
    // These notes fill all 64 places of the queue, so the note at 70 is lost and the pluck count
    // stops at 64.
    juce::MidiBuffer midi;
    for (int i = 0; i < 64; ++i)
        midi.addEvent (MidiMessage::noteOn (1, 60, (juce::uint8) 100), i);
    midi.addEvent (MidiMessage::noteOn (1, 90, (juce::uint8) 100), 70);
    midi.addEvent (MidiMessage::controllerEvent (1, 64, 127), 71);
    midi.addEvent (MidiMessage::pitchWheel (1, 0), 72);
    midi.addEvent (MidiMessage::controllerEvent (1, 1, 127), 73);
    render (midi);

    EXPECT_EQ (engineParams().pluckCount, 64);
    EXPECT_TRUE (engineParams().scrape);
    // The pitch wheel fully down takes 5 off a tension of 0 even though its event found the queue
    // full.
    EXPECT_FLOAT_EQ (engineParams().tension, -5.0f);
    // The mod wheel event gets no such exception: at 127 it would have set 100, but slosh stays at
    // its parameter value.
    EXPECT_FLOAT_EQ (engineParams().slosh, 50.0f);
}

TEST_F (Triggers, ResetClearsTheOverridesButKeepsTheCounts)
{
    render (midiAt ({ { MidiMessage::noteOn (1, 40, (juce::uint8) 100), 0 },
                      { MidiMessage::controllerEvent (1, 64, 127), 1 },
                      { MidiMessage::pitchWheel (1, 16383), 2 } }));
    // No block is rendered after this, so the values checked below are those that reset() itself
    // hands to the engine.
    processor.reset();

    EXPECT_EQ (engineParams().pluckCount, 1); // already seen by the engine: no pluck again
    EXPECT_FALSE (engineParams().scrape);
    EXPECT_FLOAT_EQ (engineParams().tension, 0.0f);
    // Note 40 had moved the pick to 11; this is the parameter's own value again.
    EXPECT_FLOAT_EQ (engineParams().pickPos, 30.0f);
    EXPECT_FLOAT_EQ (inspector.pitchBend(), 0.0f);
}

TEST_F (Triggers, PrepareStartsTheEngineWithTheCurrentCounts)
{
    render (midiAt ({ { MidiMessage::noteOn (1, 40, (juce::uint8) 100), 0 } }));
    // The press is not followed by a render, so the kick count below has to come from
    // prepareToPlay.
    processor.pulseParameter ("kick");
    processor.prepareToPlay (44100.0, 256);

    EXPECT_EQ (engineParams().pluckCount, 1);
    EXPECT_EQ (engineParams().kickCount, 1);
}

// A sequence of values sent to a button parameter and the number of presses it should count.
struct PressCase
{
    const char* description;
    std::vector<float> values;
    int presses;
};

class SwitchPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P (SwitchPresses, CountOnlyRisingEdgesThroughOneHalf)
{
    TidewinderProcessor processor;
    TidewinderProcessorInspector inspector { processor };

    // Both buttons replay the same values on one processor, which shows that each keeps its own
    // previous value and count. In "held high twice", a previous value shared with pluck would
    // leave kick without a press.
    for (const auto* id : { "pluck", "kick" })
        for (const auto value : GetParam().values)
            processor.parameterChanged (id, value);

    EXPECT_EQ (inspector.pluckButtonCount(), GetParam().presses);
    EXPECT_EQ (inspector.kickButtonCount(), GetParam().presses);
}

INSTANTIATE_TEST_SUITE_P (Edges, SwitchPresses,
                          ::testing::Values (PressCase { "press and release", { 1.0f, 0.0f }, 1 },
                                             PressCase { "held high twice", { 1.0f, 1.0f }, 1 },
                                             PressCase { "crossing twice", { 0.4f, 0.6f, 0.4f, 0.6f }, 2 },
                                             PressCase { "exactly one half", { 0.5f }, 1 },
                                             PressCase { "never high", { 0.49f, 0.0f }, 0 }),
    testing::CaseName());

TEST_F (Triggers, APulsedButtonPlucksAtTheNextBlockAtFullStrength)
{
    // Velocity 30 gives a gain of about 0.056, so the full gain expected below can only belong to
    // the button's pluck.
    render (midiAt ({ { MidiMessage::noteOn (1, 40, (juce::uint8) 30), 0 } }));
    processor.pulseParameter ("pluck");
    processor.pulseParameter ("kick");
    render();

    EXPECT_EQ (engineParams().pluckCount, 2);
    EXPECT_EQ (engineParams().kickCount, 1);
    EXPECT_FLOAT_EQ (engineParams().pluckGain, 1.0f);
    EXPECT_FLOAT_EQ (engineParams().kickGain, 1.0f);
    // The pulse leaves the parameter low, so a further pulse has a rising edge to count.
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("pluck")->load(), 0.0f);
}

} // namespace
} // namespace tidewinder
