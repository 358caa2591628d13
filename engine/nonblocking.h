#pragma once

// Marks a function that must never block: no allocation, no lock, no system call. In the
// RealtimeSanitizer build every such call made inside it aborts the run; elsewhere it is empty.
#if defined(TIDEWINDER_REALTIME_SANITIZER) && defined(__has_cpp_attribute)
 #if __has_cpp_attribute(clang::nonblocking)
  #define TIDEWINDER_NONBLOCKING [[clang::nonblocking]]
 #endif
#endif

#ifndef TIDEWINDER_NONBLOCKING
 #define TIDEWINDER_NONBLOCKING
#endif
