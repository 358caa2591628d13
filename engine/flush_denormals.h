#pragma once

#include <cstdint>

#if defined(__SSE__) || defined(__x86_64__) || defined(_M_X64)
 #include <xmmintrin.h>
#endif

namespace tidewinder
{

// Flushes denormal results to zero and reads denormal inputs as zero while in scope, then
// restores the caller's setting. Decaying oscillators would otherwise slow to a crawl.
class ScopedFlushDenormals
{
public:
#if defined(__x86_64__) || defined(_M_X64) || defined(__SSE__)
    ScopedFlushDenormals() noexcept : saved (_mm_getcsr()) { _mm_setcsr (saved | flushBits); }
    ~ScopedFlushDenormals() { _mm_setcsr (saved); }

private:
    static constexpr unsigned flushBits = 0x8040; // FTZ | DAZ
    unsigned saved;
#elif defined(__aarch64__)
    ScopedFlushDenormals() noexcept
    {
        asm volatile ("mrs %0, fpcr" : "=r"(saved));
        const std::uint64_t flushed = saved | flushBit;
        asm volatile ("msr fpcr, %0" : : "r"(flushed));
    }
    ~ScopedFlushDenormals() { asm volatile ("msr fpcr, %0" : : "r"(saved)); }

private:
    static constexpr std::uint64_t flushBit = std::uint64_t { 1 } << 24; // FZ
    std::uint64_t saved;
#else
    ScopedFlushDenormals() noexcept = default;
#endif

public:
    ScopedFlushDenormals (const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator= (const ScopedFlushDenormals&) = delete;
};

} // namespace tidewinder
