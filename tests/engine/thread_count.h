#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

namespace tidewinder::test
{

// Threads are counted from Linux's /proc; elsewhere (Windows under Wine), and under an emulator
// that runs threads of its own, the count is not the program's own.
constexpr bool canCountThreads =
#if defined(__linux__)
    ! TIDEWINDER_TESTS_EMULATED;
#else
    false;
#endif

// Threads of this process right now. Sanitizer runtimes start a helper thread along with the first
// thread a program creates, so one thread is started and joined before the first count.
inline int threadCount()
{
    static const bool runtimeSettled = [] { std::thread ([] {}).join(); return true; }();
    (void) runtimeSettled;

    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator ("/proc/self/task"))
        ++count;
    return count;
}

// The count once it has held for 20 ms, or the last count after about a second: the count to start
// from. A thread that has been joined (one before, or the one above) can still be listed for a moment
// while the kernel finishes its exit.
inline int settledThreadCount()
{
    int count = threadCount();
    for (int steady = 0, tries = 0; steady < 4 && tries < 200; ++tries)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
        const int now = threadCount();
        steady = now == count ? steady + 1 : 0;
        count = now;
    }
    return count;
}

// The count once it has come to `expected`, or the last count after about a second.
inline int threadCountSettlingAt (int expected)
{
    int count = threadCount();
    for (int tries = 0; count != expected && tries < 200; ++tries)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
        count = threadCount();
    }
    return count;
}

} // namespace tidewinder::test
