// Entry point of the JUCE test executables: JUCE's message manager and the plug-in
// code expect the framework to be initialised before any test runs.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
