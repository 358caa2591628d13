#pragma once

// Two lane groups side by side. The kernels' per-mode work is one long chain of dependent steps
// (division, square root, four samples of rotation); running two groups through every step at
// once gives the processor two independent chains to overlap. Templates only, so the AVX2 file
// can compile it for its own target.

namespace tidewinder
{

template <class L>
struct LanePair
{
    static constexpr int width = 2 * L::width;
    L low, high;

    static LanePair load (const float* p) noexcept { return { L::load (p), L::load (p + L::width) }; }
    static LanePair broadcast (float x) noexcept { return { L::broadcast (x), L::broadcast (x) }; }

    void store (float* p) const noexcept
    {
        low.store (p);
        high.store (p + L::width);
    }
};

template <class L>
LanePair<L> operator+ (LanePair<L> a, LanePair<L> b) noexcept { return { a.low + b.low, a.high + b.high }; }
template <class L>
LanePair<L> operator- (LanePair<L> a, LanePair<L> b) noexcept { return { a.low - b.low, a.high - b.high }; }
template <class L>
LanePair<L> operator* (LanePair<L> a, LanePair<L> b) noexcept { return { a.low * b.low, a.high * b.high }; }
template <class L>
LanePair<L> operator/ (LanePair<L> a, LanePair<L> b) noexcept { return { a.low / b.low, a.high / b.high }; }

template <class L>
LanePair<L> mulAdd (LanePair<L> a, LanePair<L> b, LanePair<L> c) noexcept
{
    return { mulAdd (a.low, b.low, c.low), mulAdd (a.high, b.high, c.high) };
}

template <class L>
LanePair<L> negMulAdd (LanePair<L> a, LanePair<L> b, LanePair<L> c) noexcept
{
    return { negMulAdd (a.low, b.low, c.low), negMulAdd (a.high, b.high, c.high) };
}

template <class L>
LanePair<L> atLeast (LanePair<L> x, LanePair<L> floor) noexcept
{
    return { atLeast (x.low, floor.low), atLeast (x.high, floor.high) };
}

template <class L>
LanePair<L> atMost (LanePair<L> x, LanePair<L> ceiling) noexcept
{
    return { atMost (x.low, ceiling.low), atMost (x.high, ceiling.high) };
}

template <class L>
LanePair<L> squareRoot (LanePair<L> x) noexcept { return { squareRoot (x.low), squareRoot (x.high) }; }
template <class L>
LanePair<L> reciprocal (LanePair<L> x) noexcept { return { reciprocal (x.low), reciprocal (x.high) }; }

template <class L>
LanePair<L> choose (LanePair<L> flag, LanePair<L> ifSet, LanePair<L> ifClear) noexcept
{
    return { choose (flag.low, ifSet.low, ifClear.low), choose (flag.high, ifSet.high, ifClear.high) };
}

template <class L>
float horizontalSum (LanePair<L> x) noexcept { return horizontalSum (x.low) + horizontalSum (x.high); }

} // namespace tidewinder
