#pragma once

#include <juce_core/juce_core.h>

#include "processor/update_checker.h"

#include <memory>

namespace tidewinder
{

// The HTTPS update server of update_test_server.py, listening on 127.0.0.1 with one port per
// kind of answer and a certificate for the build's update host signed by its own test authority.
class UpdateTestServer
{
public:
    UpdateTestServer();
    ~UpdateTestServer();

    bool isRunning() const { return ! ports.isVoid(); }
    int portOf (const juce::String& kind) const { return ports.getProperty (kind, 0); }
    const juce::File& getAuthority() const { return authority; }

    // Waits until the server of the given kind has read a request; false when the time is up.
    bool waitForRequest (const juce::String& kind, int timeoutMs) const;

private:
    juce::File folder;
    juce::ChildProcess process;
    juce::File authority;
    juce::var ports;
};

// While it lives, every connection that the network code opens goes to the given port on
// 127.0.0.1 instead of its host, and the client trusts the given certificate authority (only the
// system's store when none is given). Nothing outside tests changes what the client trusts.
// Declare it before the objects whose requests it routes.
class ScopedLoopbackRoute
{
public:
    ScopedLoopbackRoute (int port, const juce::File& authority);
    ~ScopedLoopbackRoute();

    JUCE_DECLARE_NON_COPYABLE (ScopedLoopbackRoute)
};

// Polls the checker until its check is over or the time is up; returns the last result seen.
UpdateChecker::Result waitForOutcome (const UpdateChecker& checker, int timeoutMs);

template <typename Owner>
double millisecondsToDestroy (std::unique_ptr<Owner>& owner)
{
    const auto started = juce::Time::getMillisecondCounterHiRes();
    owner.reset();
    return juce::Time::getMillisecondCounterHiRes() - started;
}

} // namespace tidewinder
