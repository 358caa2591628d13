#include "engine/spring_bank.h"

#include "engine/mode_kernels.h"

#include <algorithm>
#include <iterator>

namespace tidewinder
{

namespace
{
    constexpr float silence[4] = { 0.0f, 0.0f, 0.0f, 0.0f };

    bool anyNonZero (const float* x) noexcept
    {
        return x[0] != 0.0f || x[1] != 0.0f || x[2] != 0.0f || x[3] != 0.0f;
    }

    // A group runs full kernels on the frame of a change and the frame after it.
    constexpr std::int32_t settleFrames = 2;
    // A long run of full kernels recomputes its first angle afresh every 32nd frame.
    constexpr std::int32_t primePeriod = 32;

    bool isFull (RangeKernel k) noexcept
    {
        return k != RangeKernel::none && k != RangeKernel::frozen;
    }
} // namespace

void SpringBank::stepFrame (const float input[4], const float* pick, const float* kick, const BankControls& c,
                            float out[4][4])
{
    pick = pick != nullptr ? pick : silence;
    kick = kick != nullptr ? kick : silence;
    const bool pickAny = anyNonZero (pick);
    const bool kickAny = anyNonZero (kick);

    const bool twistChanged = c.twist != appliedControls.twist;
    const bool tensionChanged = c.tension != appliedControls.tension;
    const bool decayChanged = c.decay != appliedControls.decay;

    if ((pickAny || pickMoving) && states[0].modeCount > 0)
        updatePickWeights();

    for (int s = 0; s < kMaxSprings; ++s)
        stepSpring (s, input, pick, kick, pickAny, kickAny, twistChanged, tensionChanged, decayChanged, c, out[s]);

    if (pickMoving)
    {
        pickMoveSamples += 4;
        if (pickMoveSamples >= 16)
            pickMoving = false;
    }
    appliedControls = c;
}

void SpringBank::stepSpring (int s, const float input[4], const float* pick, const float* kick, bool pickAny,
                             bool kickAny, bool twistChanged, bool tensionChanged, bool decayChanged,
                             const BankControls& c, float out[4])
{
    BankSpringState& st = states[s];
    std::fill (out, out + 4, 0.0f);
    std::fill (std::begin (lastKernels[s]), std::end (lastKernels[s]), RangeKernel::none);
    if (st.modeCount == 0)
        return;

    const bool immersionChanged = c.immersion[s] != appliedControls.immersion[s];
    if (immersionChanged)
        applyImmersion (s, c.immersion[s]);
    const bool springDecayChanged = decayChanged || c.decayMul[s] != appliedControls.decayMul[s];

    int a = std::min (st.modeCount, st.windowStart);
    int b = std::min (st.modeCount, st.windowEnd);
    if (b <= a)
        a = b = 0;
    const bool windowEmpty = a == b;

    // The near-curvature window does not follow the twist, so a twist change alone leaves it frozen.
    const bool anyButTwist = tensionChanged || springDecayChanged || immersionChanged || st.inTransition;
    if (anyButTwist || twistChanged)
        st.outerCountdown = settleFrames;
    if (anyButTwist || (twistChanged && windowEmpty))
        st.windowCountdown = settleFrames;

    const bool picked = s == 0 && pickAny;
    double fraction = 1.0;
    if (st.inTransition)
    {
        st.transitionPos += 4;
        fraction = std::min (static_cast<double> (st.transitionPos) / transitionLength, 1.0);
    }
    const RangeKernel family = st.inTransition ? RangeKernel::transition
                             : (springDecayChanged || immersionChanged) ? RangeKernel::changed
                                                                        : RangeKernel::refresh;

    // A group's full kernels take the dispersion series as it stands while the curvature is the one
    // it was kept at: through a glide of decay, tension or water, and through a transition. While
    // the twist moves they form it for the frame alone; once it rests, they keep it.
    const bool settling = st.outerCountdown > 0 || st.windowCountdown > 0;
    const float twisted = settling ? static_cast<float> (twistedCurvatureSquared (s, c.twist)) : 0.0f;
    const auto seriesUse = [&] (float keptAt)
    {
        return keptAt == twisted ? SeriesUse::held : twistChanged ? SeriesUse::fresh : SeriesUse::kept;
    };
    const SeriesUse outerSeries = seriesUse (st.outerSeriesCurvatureSq);
    const SeriesUse windowSeries = seriesUse (st.windowSeriesCurvatureSq);

    float sums[4];
    const auto run = [&] (int range, int start, int end, std::int32_t countdown, std::int32_t phase, SeriesUse series)
    {
        if (end <= start)
            return;
        lastKernels[s][range] = runRange (s, start, end, countdown, phase, family, picked, kickAny, series, c,
                                          fraction, input, pick, kick, sums);
        for (int j = 0; j < 4; ++j)
            out[j] += sums[j];
    };

    // This order is fixed: each countdown step decides the kernels of the next frame.
    run (0, 0, a, st.outerCountdown, st.outerPhase, outerSeries);
    run (1, a, b, st.windowCountdown, st.windowPhase, windowSeries);
    stepCountdown (st.windowCountdown, st.windowPhase, s, a, b, true);
    run (2, b, st.modeCount, st.outerCountdown, st.outerPhase, outerSeries);
    stepCountdown (st.outerCountdown, st.outerPhase, s, a, b, false);

    if (outerSeries == SeriesUse::kept && (isFull (lastKernels[s][0]) || isFull (lastKernels[s][2])))
        st.outerSeriesCurvatureSq = twisted;
    if (windowSeries == SeriesUse::kept && isFull (lastKernels[s][1]))
        st.windowSeriesCurvatureSq = twisted;

    if (st.inTransition && st.transitionPos >= transitionLength)
        finishTransition (s);
}

RangeKernel SpringBank::runRange (int s, int start, int end, int countdown, int phase, RangeKernel family,
                                  bool picked, bool kicked, SeriesUse series, const BankControls& c, double fraction,
                                  const float input[4], const float* pick, const float* kick, float out[4])
{
    if (countdown < 1)
    {
        if (picked)
            stepModesFrozenPicked (*this, s, start, end, input, pick, kick, out);
        else
            stepModesFrozen (*this, s, start, end, input, pick, kick, out);
        return RangeKernel::frozen;
    }

    const bool unprimed = phase == 0;
    switch (family)
    {
        case RangeKernel::transition:
            stepModesTransition (*this, picked, unprimed, kicked, series, s, start, end, c, fraction, input, pick, kick, out);
            break;
        case RangeKernel::changed:
            stepModesChanged (*this, picked, unprimed, kicked, series, s, start, end, c, fraction, input, pick, kick, out);
            break;
        default:
            stepModesRefresh (*this, picked, unprimed, kicked, series, s, start, end, c, fraction, input, pick, kick, out);
            break;
    }
    return family;
}

void SpringBank::stepCountdown (std::int32_t& countdown, std::int32_t& phase, int s, int a, int b, bool window)
{
    if (countdown <= 0)
        return;
    phase = (phase + 1) % primePeriod;
    if (--countdown > 0)
        return;

    // The group settles: its modes run from now on by the rotation of this last frame.
    if (window)
    {
        freezeModes (*this, s, a, b);
    }
    else
    {
        freezeModes (*this, s, 0, a);
        freezeModes (*this, s, b, states[s].modeCount);
    }
    phase = 0;
}

} // namespace tidewinder
