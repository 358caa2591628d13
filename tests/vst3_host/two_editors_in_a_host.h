#pragma once

// Two instances of the plug-in in one host, each with its editor open in a host window of its own, as
// on two tracks. The host gives every instance its one run loop (JUCE's VST3 hosting shares one, as
// hosts do), and the plug-in's timers and X events run through it.
#include "tests/vst3_host/editor_in_a_host.h"

#if JUCE_LINUX

namespace tidewinder::host
{

// The first instance is EditorInAHost's (`hosted`, `editor`, `host`, `plugin`), which the pointer and
// the keyboard helpers act on, and its host window holds the keyboard when the test starts. The other
// one's host window stands lower right, partly under the first, and hears the keys that reach it.
class TwoEditorsInAHost : public EditorInAHost
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The host deletes the other editor and then its instance, as when the musician removes that
    // plug-in from its track.
    void closeTheOther();

    std::unique_ptr<HostedTidewinder> otherHosted;
    juce::Component otherWindow;
    HeardKeys otherHostKeys;
    std::unique_ptr<juce::AudioProcessorEditor> otherEditor;
    XDisplay::Window otherHost = 0;
    XDisplay::Window otherPlugin = 0; // the other plug-in's own window inside its host window
};

} // namespace tidewinder::host

#endif
