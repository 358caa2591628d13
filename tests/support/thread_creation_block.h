#pragma once

// Lets a test see how code copes when the system can start no more threads. Linux only: a seccomp
// filter makes clone fail with EAGAIN, for good, so call it only in a child process (a death test).
#if defined(__linux__)
 #include <linux/filter.h>
 #include <linux/seccomp.h>
 #include <sys/prctl.h>
 #include <sys/syscall.h>
 #include <cerrno>
 #include <cstddef>
 #include <iterator>

namespace tidewinder::testing
{

// From here on this process cannot start threads; false when the filter could not be installed.
inline bool blockThreadCreation()
{
    sock_filter filter[] = {
        BPF_STMT (BPF_LD | BPF_W | BPF_ABS, offsetof (seccomp_data, nr)),
        BPF_JUMP (BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, 2, 0),
        BPF_JUMP (BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 1, 0),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT (BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
    };
    sock_fprog program { static_cast<unsigned short> (std::size (filter)), filter };
    return prctl (PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl (PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

} // namespace tidewinder::testing
#endif
