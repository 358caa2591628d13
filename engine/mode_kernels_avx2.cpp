// The mode kernels eight modes at a time with AVX2 and FMA, chosen at run time. Only the code
// between the target switches below is compiled for AVX2; everything this file shares with the
// rest of the engine is included before them, so no baseline inline function gets a wide copy.

#include "engine/bank_controls.h"
#include "engine/float_lanes.h"
#include "engine/mode_kernel_sets.h"
#include "engine/mode_kernels.h"
#include "engine/spring_bank.h"

#if TIDEWINDER_HAS_SSE2_LANES

 #include <immintrin.h>
 #include <type_traits>
 #include <utility>

 #if defined(__clang__)
  #pragma clang attribute push (__attribute__ ((target ("avx2,fma"))), apply_to = function)
 #else
  #pragma GCC push_options
  #pragma GCC target("avx2,fma")
 #endif

 #include "engine/mode_decay.h"
 #include "engine/mode_kernel_steps.h"

namespace tidewinder
{

namespace
{
    // Its operations are plain functions beside it: GCC leaves friends defined inside a class
    // out of the target switch.
    struct Avx2Lanes
    {
        static constexpr int width = 8;
        __m256 value;

        static Avx2Lanes load (const float* p) noexcept { return { _mm256_loadu_ps (p) }; }
        static Avx2Lanes broadcast (float x) noexcept { return { _mm256_set1_ps (x) }; }
        void store (float* p) const noexcept { _mm256_storeu_ps (p, value); }
    };

    Avx2Lanes operator+ (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_add_ps (a.value, b.value) }; }
    Avx2Lanes operator- (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_sub_ps (a.value, b.value) }; }
    Avx2Lanes operator* (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_mul_ps (a.value, b.value) }; }
    Avx2Lanes operator/ (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_div_ps (a.value, b.value) }; }

    Avx2Lanes mulAdd (Avx2Lanes a, Avx2Lanes b, Avx2Lanes c) noexcept { return { _mm256_fmadd_ps (a.value, b.value, c.value) }; }
    Avx2Lanes negMulAdd (Avx2Lanes a, Avx2Lanes b, Avx2Lanes c) noexcept { return { _mm256_fnmadd_ps (a.value, b.value, c.value) }; }

    // maxps returns its second operand when either is not a number.
    Avx2Lanes atLeast (Avx2Lanes x, Avx2Lanes floor) noexcept { return { _mm256_max_ps (x.value, floor.value) }; }

    // minps returns its second operand when either is not a number.
    Avx2Lanes atMost (Avx2Lanes x, Avx2Lanes ceiling) noexcept { return { _mm256_min_ps (x.value, ceiling.value) }; }

    Avx2Lanes squareRoot (Avx2Lanes x) noexcept { return { _mm256_sqrt_ps (x.value) }; }

    // r (2 - r y)
    Avx2Lanes reciprocal (Avx2Lanes y) noexcept
    {
        const __m256 r = _mm256_rcp_ps (y.value);
        return { _mm256_mul_ps (r, _mm256_fnmadd_ps (r, y.value, _mm256_set1_ps (2.0f))) };
    }

    Avx2Lanes choose (Avx2Lanes flag, Avx2Lanes ifSet, Avx2Lanes ifClear) noexcept
    {
        const __m256 set = _mm256_cmp_ps (flag.value, _mm256_setzero_ps(), _CMP_NEQ_UQ);
        return { _mm256_blendv_ps (ifClear.value, ifSet.value, set) };
    }

    float horizontalSum (Avx2Lanes x) noexcept
    {
        const __m128 quads = _mm_add_ps (_mm256_castps256_ps128 (x.value), _mm256_extractf128_ps (x.value, 1));
        const __m128 pairs = _mm_add_ps (quads, _mm_movehl_ps (quads, quads));
        return _mm_cvtss_f32 (_mm_add_ss (pairs, _mm_shuffle_ps (pairs, pairs, 1)));
    }

    constexpr ModeKernelSet avx2Set = makeModeKernelSet<Avx2Lanes>();
} // namespace

} // namespace tidewinder

 #if defined(__clang__)
  #pragma clang attribute pop
 #else
  #pragma GCC pop_options
 #endif

namespace tidewinder
{

// Eight modes per step.
const ModeKernelSet& avx2ModeKernelSet() noexcept
{
    return avx2Set;
}

} // namespace tidewinder

#endif
