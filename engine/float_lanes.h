#pragma once

#if defined(__x86_64__) || defined(_M_X64)
 #include <emmintrin.h>
 #define TIDEWINDER_HAS_SSE2_LANES 1
#elif defined(__aarch64__)
 #include <arm_neon.h>
 #define TIDEWINDER_HAS_NEON_LANES 1
#endif

namespace tidewinder
{

// Small vector types that the mode kernels are written against: the same template runs on one
// float (the reference form), on four (SSE2 or NEON) or, in its own source file, on eight (AVX2). Every
// operation is a hidden friend of its lane type, so code compiled for a wider instruction set
// shares no inline function with the baseline code.

// One float. The tag keeps the scalar code of each instruction set apart: a copy compiled for a
// wider set can never be linked in where the baseline one is expected.
template <class InstructionSet>
struct ScalarLanes
{
    static constexpr int width = 1;
    float value;

    static ScalarLanes load (const float* p) noexcept { return { *p }; }
    static ScalarLanes broadcast (float x) noexcept { return { x }; }
    void store (float* p) const noexcept { *p = value; }

    friend ScalarLanes operator+ (ScalarLanes a, ScalarLanes b) noexcept { return { a.value + b.value }; }
    friend ScalarLanes operator- (ScalarLanes a, ScalarLanes b) noexcept { return { a.value - b.value }; }
    friend ScalarLanes operator* (ScalarLanes a, ScalarLanes b) noexcept { return { a.value * b.value }; }
    friend ScalarLanes operator/ (ScalarLanes a, ScalarLanes b) noexcept { return { a.value / b.value }; }

    // a x b + c, and c - a x b
    friend ScalarLanes mulAdd (ScalarLanes a, ScalarLanes b, ScalarLanes c) noexcept { return { a.value * b.value + c.value }; }
    friend ScalarLanes negMulAdd (ScalarLanes a, ScalarLanes b, ScalarLanes c) noexcept { return { c.value - a.value * b.value }; }

    // x, raised to floor when smaller or not a number. On x86-64 the vector instructions on one
    // lane keep this and choose() free of branches.
    friend ScalarLanes atLeast (ScalarLanes x, ScalarLanes floor) noexcept
    {
#if TIDEWINDER_HAS_SSE2_LANES
        return { _mm_cvtss_f32 (_mm_max_ss (_mm_set_ss (x.value), _mm_set_ss (floor.value))) };
#else
        return { x.value > floor.value ? x.value : floor.value };
#endif
    }

    // x, lowered to ceiling when larger or not a number.
    friend ScalarLanes atMost (ScalarLanes x, ScalarLanes ceiling) noexcept
    {
#if TIDEWINDER_HAS_SSE2_LANES
        return { _mm_cvtss_f32 (_mm_min_ss (_mm_set_ss (x.value), _mm_set_ss (ceiling.value))) };
#else
        return { x.value < ceiling.value ? x.value : ceiling.value };
#endif
    }

    friend ScalarLanes squareRoot (ScalarLanes x) noexcept
    {
#if TIDEWINDER_HAS_SSE2_LANES
        return { _mm_cvtss_f32 (_mm_sqrt_ss (_mm_set_ss (x.value))) };
#elif TIDEWINDER_HAS_NEON_LANES
        return { vgetq_lane_f32 (vsqrtq_f32 (vdupq_n_f32 (x.value)), 0) };
#else
        return { __builtin_sqrtf (x.value) };
#endif
    }

    friend ScalarLanes reciprocal (ScalarLanes x) noexcept { return { 1.0f / x.value }; }
    friend ScalarLanes reciprocalSquareRoot (ScalarLanes x) noexcept { return reciprocal (squareRoot (x)); }

    // ifSet where flag is not 0, else ifClear.
    friend ScalarLanes choose (ScalarLanes flag, ScalarLanes ifSet, ScalarLanes ifClear) noexcept
    {
#if TIDEWINDER_HAS_SSE2_LANES
        const __m128 set = _mm_cmpneq_ss (_mm_set_ss (flag.value), _mm_setzero_ps());
        return { _mm_cvtss_f32 (_mm_or_ps (_mm_and_ps (set, _mm_set_ss (ifSet.value)), _mm_andnot_ps (set, _mm_set_ss (ifClear.value)))) };
#else
        return flag.value != 0.0f ? ifSet : ifClear;
#endif
    }

    friend float horizontalSum (ScalarLanes x) noexcept { return x.value; }
};

struct BaselineInstructions;
using BaselineScalar = ScalarLanes<BaselineInstructions>;

#if TIDEWINDER_HAS_SSE2_LANES

// Four floats in an SSE2 register. Reciprocals are the hardware estimate refined by one Newton step.
struct Sse2Lanes
{
    static constexpr int width = 4;
    __m128 value;

    static Sse2Lanes load (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
    static Sse2Lanes broadcast (float x) noexcept { return { _mm_set1_ps (x) }; }
    void store (float* p) const noexcept { _mm_storeu_ps (p, value); }

    friend Sse2Lanes operator+ (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_add_ps (a.value, b.value) }; }
    friend Sse2Lanes operator- (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_sub_ps (a.value, b.value) }; }
    friend Sse2Lanes operator* (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_mul_ps (a.value, b.value) }; }
    friend Sse2Lanes operator/ (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_div_ps (a.value, b.value) }; }

    friend Sse2Lanes mulAdd (Sse2Lanes a, Sse2Lanes b, Sse2Lanes c) noexcept { return { _mm_add_ps (_mm_mul_ps (a.value, b.value), c.value) }; }
    friend Sse2Lanes negMulAdd (Sse2Lanes a, Sse2Lanes b, Sse2Lanes c) noexcept { return { _mm_sub_ps (c.value, _mm_mul_ps (a.value, b.value)) }; }

    // maxps returns its second operand when either is not a number.
    friend Sse2Lanes atLeast (Sse2Lanes x, Sse2Lanes floor) noexcept { return { _mm_max_ps (x.value, floor.value) }; }

    friend Sse2Lanes atMost (Sse2Lanes x, Sse2Lanes ceiling) noexcept { return { _mm_min_ps (x.value, ceiling.value) }; }

    friend Sse2Lanes squareRoot (Sse2Lanes x) noexcept { return { _mm_sqrt_ps (x.value) }; }

    // r (2 - r y)
    friend Sse2Lanes reciprocal (Sse2Lanes y) noexcept
    {
        const __m128 r = _mm_rcp_ps (y.value);
        return { _mm_mul_ps (r, _mm_sub_ps (_mm_set1_ps (2.0f), _mm_mul_ps (r, y.value))) };
    }

    // r (1.5 - 0.5 y r^2)
    friend Sse2Lanes reciprocalSquareRoot (Sse2Lanes y) noexcept
    {
        const __m128 r = _mm_rsqrt_ps (y.value);
        const __m128 halfYrr = _mm_mul_ps (_mm_mul_ps (_mm_set1_ps (0.5f), y.value), _mm_mul_ps (r, r));
        return { _mm_mul_ps (r, _mm_sub_ps (_mm_set1_ps (1.5f), halfYrr)) };
    }

    friend Sse2Lanes choose (Sse2Lanes flag, Sse2Lanes ifSet, Sse2Lanes ifClear) noexcept
    {
        const __m128 set = _mm_cmpneq_ps (flag.value, _mm_setzero_ps());
        return { _mm_or_ps (_mm_and_ps (set, ifSet.value), _mm_andnot_ps (set, ifClear.value)) };
    }

    friend float horizontalSum (Sse2Lanes x) noexcept
    {
        const __m128 pairs = _mm_add_ps (x.value, _mm_movehl_ps (x.value, x.value));
        return _mm_cvtss_f32 (_mm_add_ss (pairs, _mm_shuffle_ps (pairs, pairs, 1)));
    }
};

using FourLanes = Sse2Lanes;

#elif TIDEWINDER_HAS_NEON_LANES

// Four floats in a NEON register. The hardware estimates carry 8 bits, so reciprocals take two
// Newton steps to reach single precision.
struct NeonLanes
{
    static constexpr int width = 4;
    float32x4_t value;

    static NeonLanes load (const float* p) noexcept { return { vld1q_f32 (p) }; }
    static NeonLanes broadcast (float x) noexcept { return { vdupq_n_f32 (x) }; }
    void store (float* p) const noexcept { vst1q_f32 (p, value); }

    friend NeonLanes operator+ (NeonLanes a, NeonLanes b) noexcept { return { vaddq_f32 (a.value, b.value) }; }
    friend NeonLanes operator- (NeonLanes a, NeonLanes b) noexcept { return { vsubq_f32 (a.value, b.value) }; }
    friend NeonLanes operator* (NeonLanes a, NeonLanes b) noexcept { return { vmulq_f32 (a.value, b.value) }; }
    friend NeonLanes operator/ (NeonLanes a, NeonLanes b) noexcept { return { vdivq_f32 (a.value, b.value) }; }

    friend NeonLanes mulAdd (NeonLanes a, NeonLanes b, NeonLanes c) noexcept { return { vfmaq_f32 (c.value, a.value, b.value) }; }
    friend NeonLanes negMulAdd (NeonLanes a, NeonLanes b, NeonLanes c) noexcept { return { vfmsq_f32 (c.value, a.value, b.value) }; }

    // vmaxq would return a NaN; the comparison gives floor instead.
    friend NeonLanes atLeast (NeonLanes x, NeonLanes floor) noexcept
    {
        return { vbslq_f32 (vcgtq_f32 (x.value, floor.value), x.value, floor.value) };
    }

    friend NeonLanes atMost (NeonLanes x, NeonLanes ceiling) noexcept
    {
        return { vbslq_f32 (vcltq_f32 (x.value, ceiling.value), x.value, ceiling.value) };
    }

    friend NeonLanes squareRoot (NeonLanes x) noexcept { return { vsqrtq_f32 (x.value) }; }

    friend NeonLanes reciprocal (NeonLanes y) noexcept
    {
        float32x4_t r = vrecpeq_f32 (y.value);
        r = vmulq_f32 (r, vrecpsq_f32 (y.value, r));
        return { vmulq_f32 (r, vrecpsq_f32 (y.value, r)) };
    }

    friend NeonLanes reciprocalSquareRoot (NeonLanes y) noexcept
    {
        float32x4_t r = vrsqrteq_f32 (y.value);
        r = vmulq_f32 (r, vrsqrtsq_f32 (vmulq_f32 (y.value, r), r));
        return { vmulq_f32 (r, vrsqrtsq_f32 (vmulq_f32 (y.value, r), r)) };
    }

    friend NeonLanes choose (NeonLanes flag, NeonLanes ifSet, NeonLanes ifClear) noexcept
    {
        const uint32x4_t set = vmvnq_u32 (vceqq_f32 (flag.value, vdupq_n_f32 (0.0f)));
        return { vbslq_f32 (set, ifSet.value, ifClear.value) };
    }

    friend float horizontalSum (NeonLanes x) noexcept { return vaddvq_f32 (x.value); }
};

using FourLanes = NeonLanes;

#endif

} // namespace tidewinder
