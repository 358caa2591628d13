#include "processor/update_checker.h"

#include <gtest/gtest.h>

#if defined(__linux__)
 #include "tests/support/thread_creation_block.h"

 #include <unistd.h>

namespace tidewinder
{
namespace
{

// Runs in a child process; exits 0 when a check whose thread could not start ended failed and
// its checker went away at once.
void startWithoutThreads()
{
    UpdateChecker::Result result;
    bool running = true;
    {
        UpdateChecker checker;
        if (! testing::blockThreadCreation())
            _exit (2);

        checker.start ("1.0.0", true);
        result = checker.getResult();
        running = checker.isThreadRunning();
    }
    const bool failedSilently = result.status == UpdateChecker::failed && result.latestVersion.isEmpty() && result.silent;
    _exit (failedSilently && ! running ? 0 : 1);
}

TEST (UpdateCheckerThreadStart, ACheckWhoseThreadCannotStartEndsFailed)
{
    if (TIDEWINDER_TESTS_EMULATED)
        GTEST_SKIP() << "an emulator creates threads of its own";
    EXPECT_EXIT (startWithoutThreads(), ::testing::ExitedWithCode (0), "");
}

} // namespace
} // namespace tidewinder
#endif
