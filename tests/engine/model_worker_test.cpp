/*
 * Runs a real worker thread through its life: started, stopped while idle, and given one request
 * to build. Requests go in through one mailbox and models come back through another, which the
 * test polls as a consumer would. The result is checked against the same build done on the test's
 * own thread.
 */
#include "engine/model_worker.h"

#include "engine/spring_model_builder.h"
#include "thread_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace tidewinder
{
namespace
{

using Clock = std::chrono::steady_clock;

TEST (ModelWorker, StartingTwiceLeavesOneThreadAndStopJoinsIt)
{
    if (! test::canCountThreads)
        GTEST_SKIP() << "no thread count on this platform";
    // The checks are relative to this count, as the process may hold other threads: a second
    // thread from the repeated start would show as before + 2.
    const int before = test::settledThreadCount();
    ModelWorker worker;
    worker.start();
    worker.start();
    EXPECT_TRUE (worker.isRunning());
    EXPECT_EQ (test::threadCountSettlingAt (before + 1), before + 1);

    worker.stop();
    EXPECT_FALSE (worker.isRunning());
    EXPECT_EQ (test::threadCountSettlingAt (before), before);
}

TEST (ModelWorker, StopsASleepingWorkerWithinAboutOnePollingPeriod)
{
    ModelWorker worker;
    worker.start();
    // Gives the thread time to start and find nothing to do, so that stop() meets it asleep.
    std::this_thread::sleep_for (std::chrono::milliseconds (20));

    const auto start = Clock::now();
    worker.stop();
    // One 5 ms sleep, with room for a busy machine's scheduling (and more under an emulator).
    EXPECT_LT (Clock::now() - start, std::chrono::milliseconds (TIDEWINDER_TESTS_EMULATED ? 400 : 40));
}

TEST (ModelWorker, BuildsAPostedRequestAndPublishesTheModel)
{
    ModelRequest request;
    request.length = 22.0;
    request.serial = 7;

    ModelWorker worker;
    worker.start();
    worker.requests.publish (request);

    auto received = std::make_unique<SpringModel>();
    // Bounds the polling, so a model that never arrives cannot hang the test.
    const auto deadline = Clock::now() + std::chrono::seconds (20);
    while (! worker.models.take (*received) && Clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    worker.stop();

    auto expected = std::make_unique<SpringModel>();
    buildSpringModel (*expected, request);
    EXPECT_EQ (received->serial, 7);
    // Compares every byte, padding included: a single float differing in its last bit between the
    // two builds fails here.
    EXPECT_EQ (0, std::memcmp (received.get(), expected.get(), sizeof (SpringModel)));
}

} // namespace
} // namespace tidewinder
