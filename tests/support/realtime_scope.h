#pragma once

// Marks a stretch of a test as the audio thread's: inside the scope, RealtimeSanitizer reports any
// allocation, lock or system call and ends the run. Empty unless the test links the sanitizer's
// runtime (TIDEWINDER_TESTS_REALTIME_SANITIZER).
#if TIDEWINDER_TESTS_REALTIME_SANITIZER
extern "C" void __rtsan_realtime_enter();
extern "C" void __rtsan_realtime_exit();
#endif

namespace tidewinder::testing
{

struct RealtimeScope
{
#if TIDEWINDER_TESTS_REALTIME_SANITIZER
    RealtimeScope() { __rtsan_realtime_enter(); }
    ~RealtimeScope() { __rtsan_realtime_exit(); }
#else
    RealtimeScope() = default;
#endif
    RealtimeScope (const RealtimeScope&) = delete;
    RealtimeScope& operator= (const RealtimeScope&) = delete;
};

} // namespace tidewinder::testing
