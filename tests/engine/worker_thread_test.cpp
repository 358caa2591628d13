/*
 * Checks that an engine builds changed models on a background thread and hands them to the
 * rendering side. A test calls prepare, changes a parameter that needs a new model, then renders
 * and reads model serials from the snapshot mailbox. Each prepare and each such change takes the
 * next serial, so the number tells which request is playing. Thread counts show that the worker
 * starts and stops, and the Linux part covers a worker that cannot start.
 */
#include "engine/spring_engine.h"

#include "engine_inspector.h"
#include "thread_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
 #include "tests/support/thread_creation_block.h"

 #include <unistd.h>
#endif

namespace tidewinder
{
namespace
{

// Renders silence in snapshot periods until the newest snapshot shows the wanted model serial.
bool waitForModelSerial (SpringEngine& engine, int serial, std::chrono::seconds patience)
{
    // At 48000 Hz, 800 samples are one sixtieth of a second.
    std::vector<float> out (800);
    DisplaySnapshot snapshot;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline)
    {
        engine.process (nullptr, nullptr, out.data(), nullptr, static_cast<int> (out.size()));
        // The serial is compared only after a successful take, so a snapshot left from an earlier
        // round cannot end the wait.
        if (engine.getSnapshotMailbox().take (snapshot) && snapshot.modelSerial == serial)
            return true;
        // Leaves the processor to the worker between polls, so that waiting does not slow the
        // build it waits for.
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return false;
}

TEST (SpringEngineWorkerThread, PrepareTwiceLeavesOneWorkerAndReleaseStopsIt)
{
    if (! test::canCountThreads)
        GTEST_SKIP() << "no thread count on this platform";
    // Counted before the engine exists, so threads the process already has are on both sides of
    // the comparisons.
    const int before = test::settledThreadCount();
    SpringEngine engine { EngineConfig {} };
    engine.prepare (48000.0, 512, EngineParams {});
    // No release in between: a worker left over from the first prepare would make the count before
    // + 2.
    engine.prepare (44100.0, 512, EngineParams {});
    EXPECT_EQ (test::threadCountSettlingAt (before + 1), before + 1);

    engine.release();
    EXPECT_EQ (test::threadCountSettlingAt (before), before);
}

TEST (SpringEngineWorkerThread, ABuildChangeArrivesFromTheWorkerAsModelSerial2)
{
    SpringEngine engine { EngineConfig {} };
    EngineParams p;
    engine.prepare (48000.0, 512, p);

    std::vector<float> out (10000);
    engine.process (nullptr, nullptr, out.data(), nullptr, static_cast<int> (out.size()));
    DisplaySnapshot first;
    ASSERT_TRUE (engine.getSnapshotMailbox().take (first));
    EXPECT_EQ (first.serial, 1);
    EXPECT_EQ (first.modelSerial, 1);

    p.length = 22.0f;
    engine.setParameters (p);
    // The patience is long because build time depends on the machine; the wait ends as soon as
    // serial 2 shows.
    EXPECT_TRUE (waitForModelSerial (engine, 2, std::chrono::seconds (30)));
}

TEST (SpringEngineWorkerThread, AfterReleaseChangesAreCountedButNotBuilt)
{
    SpringEngine engine { EngineConfig {} };
    EngineParams p;
    engine.prepare (48000.0, 512, p);
    engine.release();

    p.length = 22.0f;
    engine.setParameters (p);
    // This passes by running out its full second, with process still being called on the released
    // engine.
    EXPECT_FALSE (waitForModelSerial (engine, 2, std::chrono::seconds (1)));

    // The next prepare builds from the parameters itself, after the request counted above.
    engine.prepare (48000.0, 512, p);
    // Serial 1 was the first prepare and 2 the change after release, so this prepare gets 3.
    EXPECT_TRUE (waitForModelSerial (engine, 3, std::chrono::seconds (1)));
}

TEST (SpringEngineWorkerThread, AModelOfAnOlderRequestNeverPlays)
{
    SpringEngine engine { EngineConfig {} };
    EngineParams p;
    engine.prepare (48000.0, 512, p);

    // Request 2 reaches the worker; the next prepare loads model 3 while model 2 is still on its way.
    EngineParams longer = p;
    longer.length = 22.0f;
    engine.setParameters (longer);
    engine.prepare (48000.0, 512, p);

    std::vector<float> out (800);
    DisplaySnapshot snapshot;
    bool onlyTheNewest = true;
    // Keeps rendering for two seconds to give a late model 2 the time to turn up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds (2);
    while (std::chrono::steady_clock::now() < until)
    {
        engine.process (nullptr, nullptr, out.data(), nullptr, static_cast<int> (out.size()));
        if (engine.getSnapshotMailbox().take (snapshot))
            onlyTheNewest = onlyTheNewest && snapshot.modelSerial == 3;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    EXPECT_TRUE (onlyTheNewest);
}

#if defined(__linux__)
// Runs in a child process; exits 0 when prepare threw and left the engine released and rendering.
void prepareWithoutThreads()
{
    SpringEngine engine { EngineConfig {} };
    EngineParams p;
    // Exit code 2 tells a block that could not be set up from a failed check, which gives 1; the
    // parent accepts only 0.
    if (! testing::blockThreadCreation())
        _exit (2);

    bool threw = false;
    try
    {
        engine.prepare (48000.0, 512, p);
    }
    catch (const std::system_error&)
    {
        threw = true;
    }

    const SpringEngineInspector inspect { engine };
    const bool released = ! inspect.workerRunning();

    // It renders with the model prepare built, and builds no other.
    p.length = 22.0f;
    engine.setParameters (p);
    const bool keepsItsModel = waitForModelSerial (engine, 1, std::chrono::seconds (1));

    _exit (threw && released && keepsItsModel ? 0 : 1);
}

TEST (SpringEngineThreadStart, FailureThrowsAndLeavesTheEngineReleased)
{
    if (TIDEWINDER_TESTS_EMULATED)
        GTEST_SKIP() << "an emulator creates threads of its own";
    // The statement runs in a child process, so neither the block on thread creation nor _exit
    // touches the other tests.
    EXPECT_EXIT (prepareWithoutThreads(), ::testing::ExitedWithCode (0), "");
}
#endif

} // namespace
} // namespace tidewinder
