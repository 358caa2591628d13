/*
 * Feeds synthetic signals to SidechainDetector and checks the hits it lists per block, each with a
 * position and a strength. burst() builds silence with one loud stretch, and run() hands it to a
 * detector prepared at 48 kHz. A hit is listed when its 2 ms peak window closes, so expected
 * positions are the onset plus 96 samples. Envelopes, an open window and the hold-off carry over
 * from one call to the next, so the order of run() calls within a test matters.
 */
#include "processor/sidechain_detector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tidewinder
{
namespace
{

struct RateCase
{
    double sampleRate;
    int holdOff;
    int peakWindow;
};

class DetectorTiming : public ::testing::TestWithParam<RateCase> {};

TEST_P (DetectorTiming, HoldsOffFiftyMillisecondsAndWaitsTwoForThePeak)
{
    SidechainDetector detector;
    detector.prepare (GetParam().sampleRate);

    EXPECT_EQ (detector.getHoldOffSamples(), GetParam().holdOff);
    EXPECT_EQ (detector.getPeakWindowSamples(), GetParam().peakWindow);
}

// Hold-off is 0.05 and the peak window 0.002 times the rate: 48000 gives 2400 and 96. At 44100 the
// window of 88.2 samples becomes 88, and at 400 its 0.8 becomes 1, so it must not be truncated to
// zero.
INSTANTIATE_TEST_SUITE_P (Rates, DetectorTiming,
                          ::testing::Values (RateCase { 48000.0, 2400, 96 },
                                             RateCase { 44100.0, 2205, 88 },
                                             RateCase { 400.0, 20, 1 }));

// Silence with a step to `level` from `onset` on, `length` samples long.
std::vector<float> burst (int numSamples, int onset, float level, int length = 200)
{
    std::vector<float> signal (static_cast<size_t> (numSamples), 0.0f);
    // The sign flips on each sample, so the magnitude stays at `level` throughout the burst. The
    // end is cut to the signal's length, but `onset` must not be negative because it is used as an
    // index.
    for (int i = onset; i < std::min (numSamples, onset + length); ++i)
        signal[static_cast<size_t> (i)] = (i % 2 == 0 ? level : -level);
    return signal;
}

class Detector : public ::testing::Test
{
protected:
    Detector() { detector.prepare (48000.0); }

    // Without `right` the detector gets a null pointer and runs in mono. The block length comes
    // from `left`, so `right` must hold at least as many samples.
    SidechainDetector::Hits run (const std::vector<float>& left, float amount = 1.0f, const std::vector<float>* right = nullptr)
    {
        return detector.process (left.data(), right != nullptr ? right->data() : nullptr, static_cast<int> (left.size()), amount);
    }

    SidechainDetector detector;
};

TEST_F (Detector, ListsAHitWhenItsPeakWindowCloses)
{
    const auto hits = run (burst (1024, 300, 1.0f));

    ASSERT_EQ (hits.count, 1);
    EXPECT_EQ (hits.items[0].position, 300 + 96);
    EXPECT_FLOAT_EQ (hits.items[0].strength, 1.0f);
}

TEST_F (Detector, AWindowThatRunsPastTheBlockLandsInTheNextOne)
{
    // The onset leaves only 24 of the 96 window samples in the first block. The window closes at
    // 1096, which is position 72 of the second block.
    const auto signal = burst (2048, 1000, 1.0f);
    const std::vector<float> first (signal.begin(), signal.begin() + 1024);
    const std::vector<float> second (signal.begin() + 1024, signal.end());

    EXPECT_EQ (run (first).count, 0);
    const auto hits = run (second);
    ASSERT_EQ (hits.count, 1);
    EXPECT_EQ (hits.items[0].position, 1000 + 96 - 1024);
}

struct StrengthCase
{
    float peak;
    float amount;
    float strength;
};

// Detector already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class DetectorStrength : public Detector, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P (DetectorStrength, FollowsThePeakInDecibelsScaledByTheKickAmount)
{
    // The 2000-sample burst ends before the 2400-sample hold-off does, so it can count only once.
    const auto hits = run (burst (4096, 100, GetParam().peak, 2000), GetParam().amount);

    ASSERT_EQ (hits.count, 1);
    EXPECT_NEAR (hits.items[0].strength, GetParam().strength, 1e-4f);
}

// The expected strengths lie on a line that loses 0.375 per 20 dB: 1 at 0 dBFS, 0.625 at -20 and
// 0.25 at -40. The amount then multiplies the result.
INSTANTIATE_TEST_SUITE_P (Peaks, DetectorStrength,
                          ::testing::Values (StrengthCase { 1.0f, 1.0f, 1.0f },
                                             StrengthCase { 4.0f, 1.0f, 1.0f },     // above 0 dBFS stays 1
                                             StrengthCase { 0.1f, 1.0f, 0.625f },   // -20 dBFS
                                             StrengthCase { 0.01f, 1.0f, 0.25f },   // -40 dBFS
                                             StrengthCase { 1.0f, 0.5f, 0.5f },
                                             StrengthCase { 1.0f, 3.0f, 1.0f }));   // amount held at 1

TEST_F (Detector, TakesTheLouderSideOfAStereoSidechain)
{
    // The left side alone would read 0.25. An average of both sides, 0.505, would also stay below
    // the expected 1.
    const auto quiet = burst (1024, 300, 0.01f);
    const auto loud = burst (1024, 300, 1.0f);
    const auto hits = run (quiet, 1.0f, &loud);

    ASSERT_EQ (hits.count, 1);
    EXPECT_FLOAT_EQ (hits.items[0].strength, 1.0f);
}

TEST_F (Detector, IgnoresSignalsBelowMinusFiftyDecibels)
{
    // 0.003 is about -50.5 dBFS, just under the threshold.
    EXPECT_EQ (run (burst (4096, 100, 0.003f, 4000)).count, 0);
}

TEST_F (Detector, HoldsOffASecondHitWithinFiftyMilliseconds)
{
    // The early hit falls within the hold-off; the late one after the envelopes have settled.
    auto signal = burst (16000, 100, 1.0f, 50);
    // 1200 samples are 25 ms, half the hold-off. The three bursts do not overlap, so adding them
    // leaves each peak at 1.
    const auto early = burst (16000, 100 + 1200, 1.0f, 50);
    const auto late = burst (16000, 8000, 1.0f, 50);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] += late[i] + early[i];

    const auto hits = run (signal);
    ASSERT_EQ (hits.count, 2);
    EXPECT_EQ (hits.items[0].position, 100 + 96);
    // The slow envelope still remembers the first hits, so the onset reads a few samples late.
    EXPECT_GE (hits.items[1].position, 8000 + 96);
    EXPECT_LT (hits.items[1].position, 8000 + 96 + 48);
}

TEST_F (Detector, ListsAtMostSixteenHitsInOneBlock)
{
    // Bursts 3000 samples apart clear the 2400-sample hold-off, so only the list's capacity limits
    // the count.
    std::vector<float> signal (20 * 3000, 0.0f);
    for (int hit = 0; hit < 20; ++hit)
        for (int i = 0; i < 50; ++i)
            signal[static_cast<size_t> (hit * 3000 + i)] = 1.0f;

    EXPECT_EQ (run (signal).count, SidechainDetector::maxHitsPerBlock);
}

TEST_F (Detector, TracksButListsNothingWhileTheKickAmountIsZero)
{
    // The second onset comes 824 samples after this one, well inside the 2400 of the hold-off.
    EXPECT_EQ (run (burst (1024, 300, 1.0f), 0.0f).count, 0);
    // The hit was taken: the hold-off still runs when the amount comes up.
    EXPECT_EQ (run (burst (1024, 100, 1.0f)).count, 0);
}

TEST_F (Detector, ReadsSamplesThatAreNotFiniteAsSilence)
{
    // Were the infinity taken as a loud sample, a hit near 200 would be listed and its hold-off
    // would swallow the real onset at 600.
    auto signal = burst (1024, 600, 1.0f);
    signal[100] = std::numeric_limits<float>::quiet_NaN();
    signal[101] = std::numeric_limits<float>::infinity();

    const auto hits = run (signal);
    ASSERT_EQ (hits.count, 1);
    EXPECT_EQ (hits.items[0].position, 600 + 96);
}

TEST_F (Detector, ResetLetsAHitFollowAtOnce)
{
    // The two onsets are 512 samples apart, so without the reset the hold-off would suppress the
    // second.
    EXPECT_EQ (run (burst (512, 10, 1.0f)).count, 1);
    detector.reset();
    EXPECT_EQ (run (burst (512, 10, 1.0f)).count, 1);
}

} // namespace
} // namespace tidewinder
