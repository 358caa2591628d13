/*
 * Destroys a whole processor while its update check has a request outstanding, and bounds the time
 * its destructor takes.
 */
#include <gtest/gtest.h>

#include "processor/tidewinder_processor.h"
#include "update_test_support.h"

namespace tidewinder
{
namespace
{

TEST (ProcessorUpdateChecker, DestroyingTheProcessorDuringADownloadToASilentServerReturnsWithinAboutOneSecond)
{
    UpdateTestServer server;
    ASSERT_TRUE (server.isRunning()) << "the local update server did not start";

    const ScopedLoopbackRoute route (server.portOf ("silent"), server.getAuthority());
    auto processor = std::make_unique<TidewinderProcessor>();
    processor->updateChecker.start ("1.0.0", false);
    // Timing starts only once the server has read the request, so the check is past connecting by
    // then.
    ASSERT_TRUE (server.waitForRequest ("silent", 20000));

    EXPECT_LT (millisecondsToDestroy (processor), 1500.0);
}

} // namespace
} // namespace tidewinder
