/*
 * Runs real update checks over TLS against a local server process that the fixture starts for each
 * test. A test routes the client to the port of one kind of answer, starts a checker and polls it
 * for the outcome; the cancelling tests time the checker's destructor instead. The route must be
 * in place before the check creates its curl handle and must outlive the checker, hence the order
 * of the declarations.
 */
#include <gtest/gtest.h>

#include "update_test_support.h"

#include <memory>

namespace tidewinder
{
namespace
{

// Longer than the 15 s that the silent-server test allows, so a late failure there is still seen
// as a failure with its time, not as a check in progress.
constexpr int checkTimeoutMs = 20000;

class UpdateCheckerServer : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test asks for ports of a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE (server.isRunning()) << "the local update server did not start"; }

    UpdateChecker::Result checkAgainst (const juce::String& kind, const juce::String& currentVersion)
    {
        const ScopedLoopbackRoute route (server.portOf (kind), server.getAuthority());
        UpdateChecker checker;
        checker.start (currentVersion, false);
        return waitForOutcome (checker, checkTimeoutMs);
    }

    UpdateTestServer server;
};

TEST_F (UpdateCheckerServer, ComparesThePublishedVersionWithTheRunningOne)
{
    struct Case { const char* current; UpdateChecker::Status status; };
    const Case cases[] = { { "1.1.0", UpdateChecker::updateAvailable },
                           { "1.2.0", UpdateChecker::upToDate },
                           { "1.3.0", UpdateChecker::upToDate } };

    const ScopedLoopbackRoute route (server.portOf ("manifest"), server.getAuthority());
    UpdateChecker checker; // one checker, started again for each case

    for (const auto& c : cases)
    {
        checker.start (c.current, false);
        const auto result = waitForOutcome (checker, checkTimeoutMs);
        EXPECT_EQ (result.status, c.status) << c.current;
        // The published version is reported even when it is not newer than the running one.
        EXPECT_EQ (result.latestVersion, "1.2.0") << c.current;
        EXPECT_FALSE (result.silent);
        // The result can be read while the thread is still finishing, and a start during a running
        // check is ignored. Without this wait the next case could see the previous case's result.
        checker.waitForThreadToExit (checkTimeoutMs);
    }
}

TEST_F (UpdateCheckerServer, AcceptsOnlyAWholeManifestWithinTheCap)
{
    struct Case { const char* kind; UpdateChecker::Status status; const char* latest; };
    const Case cases[] = {
        { "atCap", UpdateChecker::updateAvailable, "1.2.0" },
        { "trickle", UpdateChecker::updateAvailable, "1.2.0" },
        { "overCap", UpdateChecker::failed, "" },
        { "redirect", UpdateChecker::failed, "" },  // its target would answer, but redirects are not followed
        { "missing", UpdateChecker::failed, "" },
        { "cut", UpdateChecker::failed, "" },       // the manifest arrived whole, the announced body did not
        { "untrusted", UpdateChecker::failed, "" }, // self-signed certificate
    };

    for (const auto& c : cases)
    {
        const auto result = checkAgainst (c.kind, "1.0.0");
        EXPECT_EQ (result.status, c.status) << c.kind;
        EXPECT_EQ (result.latestVersion, juce::String (c.latest)) << c.kind;
    }
}

TEST_F (UpdateCheckerServer, TrustsOnlyTheSystemStoreWithoutTheTestAuthority)
{
    // With no authority given, curl keeps its default certificate store, which does not know the
    // test authority. The same "manifest" answer that gives 1.2.0 elsewhere must therefore fail
    // here.
    const ScopedLoopbackRoute route (server.portOf ("manifest"), juce::File());
    UpdateChecker checker;
    checker.start ("1.0.0", false);
    EXPECT_EQ (waitForOutcome (checker, checkTimeoutMs).status, UpdateChecker::failed);
}

TEST_F (UpdateCheckerServer, StartWhileRunningKeepsTheRunningCheck)
{
    const ScopedLoopbackRoute route (server.portOf ("trickle"), server.getAuthority());
    UpdateChecker checker;
    checker.start ("1.1.0", true);
    // Had this call replaced the first, 1.2.0 would not be newer than 9.0.0 and the result would
    // not be silent, so both expectations below tell the two checks apart.
    checker.start ("9.0.0", false);

    const auto result = waitForOutcome (checker, checkTimeoutMs);
    EXPECT_EQ (result.status, UpdateChecker::updateAvailable);
    EXPECT_TRUE (result.silent);
}

TEST_F (UpdateCheckerServer, SilentServerFailsAfterTheConnectionTimeOut)
{
    for (const auto* kind : { "silent", "stalledHandshake" })
    {
        const ScopedLoopbackRoute route (server.portOf (kind), server.getAuthority());
        UpdateChecker checker;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        checker.start ("1.0.0", false);

        const auto result = waitForOutcome (checker, checkTimeoutMs);
        const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - started;
        EXPECT_EQ (result.status, UpdateChecker::failed) << kind;
        // The lower bound shows that the check waited for a time-out; a refused connection would
        // fail almost at once.
        EXPECT_GE (elapsedMs, 5000.0) << kind;
        EXPECT_LT (elapsedMs, 15000.0) << kind;
    }
}

TEST_F (UpdateCheckerServer, DestroyingTheCheckerCancelsADownloadAtOnce)
{
    const ScopedLoopbackRoute route (server.portOf ("silent"), server.getAuthority());
    auto checker = std::make_unique<UpdateChecker>();
    checker->start ("1.0.0", false);
    // Once the request has been read the handshake is over, so the destructor is timed while the
    // client waits for the answer.
    ASSERT_TRUE (server.waitForRequest ("silent", checkTimeoutMs));

    EXPECT_LT (millisecondsToDestroy (checker), 1500.0);
}

// The network layer notices a cancel during the handshake only when its own wait ends, which the
// connection time-out bounds; the destructor must still return before it would kill the thread.
TEST_F (UpdateCheckerServer, DestroyingTheCheckerDuringAStalledHandshakeReturnsBeforeTheExitTimeOut)
{
    const ScopedLoopbackRoute route (server.portOf ("stalledHandshake"), server.getAuthority());
    auto checker = std::make_unique<UpdateChecker>();
    checker->start ("1.0.0", false);
    // No request is read during a stalled handshake, so there is nothing to wait for; the pause
    // gives the client time to connect.
    juce::Thread::sleep (1000);

    EXPECT_LT (millisecondsToDestroy (checker), 9000.0);
}

} // namespace
} // namespace tidewinder
