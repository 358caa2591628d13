/*
 * Pumps the message loop for a set time, or in 20 ms slices until a condition holds.
 */
#include "tests/vst3_host/host_message_loop.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX

 #include "tests/ui_kit/desktop_test_support.h"

namespace tidewinder::host
{

void runMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
    {
        velk_ui::test::runPendingMessages();
        juce::Thread::sleep (5);
    }
}

bool runMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    // The condition is tried before the clock, so it runs at least once even with a timeout of
    // zero, and may itself run messages.
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        runMessagesFor (20);
    }
    return true;
}

} // namespace tidewinder::host

#endif
