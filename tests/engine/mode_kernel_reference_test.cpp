#include "engine/mode_kernels.h"

#include "engine/bank_controls.h"
#include "engine/spring_bank.h"

#include "bank_test_support.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The kernels against a reference written from the formulas of the mode update in double
// precision, with the exact functions where the kernels use series and polynomials: the smaller
// root of the dispersion, exp for the decay, cos and sin for every angle. The SIMD kernels are
// compared with the scalar build of the same template elsewhere; this catches what all of them
// would share.
namespace tidewinder
{
namespace
{

constexpr double ln1000 = 6.907755278982137;
constexpr double twoHertzSq = 157.91367041742973; // (4 pi)^2

enum class Family
{
    frozen,
    refresh,
    changed,
    transition
};

// What the kernels read and write of one mode, in double.
struct Mode
{
    double v, q, omega, sigma, g, drive, pickup, nextCos, nextSin, omegaStep;
};

struct Frame
{
    double input[4], pick[4], kick[4];
    bool picked, kicked, primed;
    SeriesUse series;
};

Mode modeOf (const SpringBank& bank, int i)
{
    return { bank.shiftedVelocity[i], bank.displacement[i], bank.omega[i], bank.sigma[i], bank.decayPerSample[i],
             bank.driveGain[i], bank.pickupGain[i], bank.nextCos[i], bank.nextSin[i], bank.omegaStep[i] };
}

// Four samples of the oscillator: the frame's excitation added to v, the output p (v - sigma q),
// then the pair (v, omega q) turned by each sample's angle and shrunk by g. w[j] is each sample's
// frequency; q enters at omegaIn and leaves at omegaOut.
void turn (Mode& m, const SpringBank& bank, int spring, int n, const Frame& f, const double c[4], const double s[4],
           const double w[4], double omegaIn, double omegaOut, double out[4])
{
    const int i = spring * kMaxModesPerSpring + n;
    double y = m.q * omegaIn;
    for (int j = 0; j < 4; ++j)
    {
        m.v += m.drive * f.input[j];
        if (f.picked)
            m.v += static_cast<double> (bank.pickWeights[pickWeightIndex (n, j)]) * f.pick[j];
        m.v += static_cast<double> (bank.kickShape[i]) * (f.kicked ? f.kick[j] : 0.0);
        out[j] += m.pickup * (m.v - m.sigma * y / w[j]);
        const double v = m.g * (c[j] * m.v - s[j] * y);
        y = m.g * (s[j] * m.v + c[j] * y);
        m.v = v;
    }
    m.q = y / omegaOut;
}

// The stored rotation of a frozen mode is that of its last frequency and decay.
void frozenFrame (Mode& m, const SpringBank& bank, int spring, int n, const Frame& f, double out[4])
{
    const double angle = m.omega * static_cast<double> (bank.samplePeriod);
    const double c[4] = { std::cos (angle), std::cos (angle), std::cos (angle), std::cos (angle) };
    const double s[4] = { std::sin (angle), std::sin (angle), std::sin (angle), std::sin (angle) };
    const double w[4] = { m.omega, m.omega, m.omega, m.omega };
    turn (m, bank, spring, n, f, c, s, w, m.omega, m.omega, out);
}

void fullFrame (Family family, Mode& m, const SpringBank& bank, int spring, int n, const BankControls& controls,
                double fraction, const Frame& f, double out[4])
{
    const BankSpringState& st = bank.states[spring];
    const int i = spring * kMaxModesPerSpring + n;
    const double t = bank.samplePeriod;

    // The undamped frequency squared: the smaller root of omega^4 - e omega^2 + P, scaled. The
    // curvatures are the kernels' single-precision inputs: near the curvature d is their difference.
    const double kappaSq = static_cast<float> (bank.nearCurvature[i] == 1.0f ? st.curvatureSq : bank.twistedCurvatureSquared (spring, controls.twist));
    const double kSq = bank.kSquared[i];
    const double d = kappaSq - kSq;
    const double e = d * d * st.bendingSpeedSq + (kappaSq + kSq) * st.barSpeedSq;
    const double p = kSq * st.bendingBarSq * d * d;
    const double h = (1.0 + controls.tension) * bank.detuneRatio[i] * bank.waterFactor[i];
    const double undampedSq = 2.0 * p / (e + std::sqrt (e * e - 4.0 * p)) * h * h;

    const double sigmaOld = m.sigma;
    if (family != Family::refresh)
    {
        const double t60 = std::max (controls.decayMul[spring] * controls.decay * bank.decayShape[i], 0.08);
        m.sigma = std::max (ln1000 / t60 + bank.thermoelastic[i] + static_cast<double> (bank.immersionProfile[i]) * bank.waterViscous[i],
                            ln1000 / 60.0);
        m.g = std::exp (-m.sigma * t) * bank.audible[i];
    }

    double undamped = std::sqrt (undampedSq);
    if (family == Family::transition)
    {
        m.drive = bank.driveFrom[i] + (static_cast<double> (bank.driveTarget[i]) - bank.driveFrom[i]) * fraction;
        m.pickup = bank.pickupFrom[i] + (static_cast<double> (bank.pickupTarget[i]) - bank.pickupFrom[i]) * fraction;
        undamped = bank.omega0From[i] + (undamped - bank.omega0From[i]) * fraction;
    }
    const double omega = std::sqrt (std::max (undamped * undamped - m.sigma * m.sigma, twoHertzSq));

    // Over the frame the frequency moves linearly; each sample turns by its middle frequency.
    const double omegaPrev = m.omega;
    const double dw = omega - omegaPrev, step = dw / 4.0;
    double w[4], c[5], s[5];
    for (int j = 0; j < 4; ++j)
        w[j] = omegaPrev + dw * (2 * j + 1) / 8.0;
    if (f.primed)
    {
        // The prediction was made for an unchanged step; the angle differs by epsilon.
        const double epsilon = (step - m.omegaStep) * t / 2.0, keep = 1.0 - epsilon * epsilon / 2.0;
        c[0] = keep * m.nextCos - epsilon * m.nextSin;
        s[0] = epsilon * m.nextCos + keep * m.nextSin;
    }
    else
    {
        c[0] = std::cos (w[0] * t);
        s[0] = std::sin (w[0] * t);
    }
    for (int j = 0; j < 4; ++j)
    {
        c[j + 1] = c[j] * std::cos (step * t) - s[j] * std::sin (step * t);
        s[j + 1] = c[j] * std::sin (step * t) + s[j] * std::cos (step * t);
    }
    m.nextCos = c[4];
    m.nextSin = s[4];
    m.omegaStep = step;
    m.omega = omega;

    if (family != Family::refresh)
        m.v += (m.sigma - sigmaOld) * m.q; // dq/dt stays continuous
    turn (m, bank, spring, n, f, c, s, w, omegaPrev, omega, out);
}

// A bank ringing from a burst of noise, at rest: every mode frozen.
struct RingingBank
{
    SpringBank bank;

    explicit RingingBank (const SpringModel& model)
    {
        bank.allocate (48000.0);
        bank.loadModel (model, BankControls {});
        bank.kernels = &modeKernels (KernelIsa::scalar);
        // A moving pick point, so that each sample of the frame has its own pick weights.
        bank.setExcitationPosition (0.3, 0.002);
        bank.pickMoving = true;
        bank.updatePickWeights();
        const std::vector<float> burst = test::noise (400);
        float out[4][4];
        for (size_t at = 0; at < burst.size(); at += 4)
            bank.stepFrame (burst.data() + at, nullptr, nullptr, BankControls {}, out);
    }
};

void expectClose (double actual, double reference, double scale, const std::string& what)
{
    EXPECT_LE (std::fabs (actual - reference), 2.0e-5 * scale + 1.0e-30) << what << ": " << actual << " vs " << reference;
}

// Runs the frames through the scalar kernel of the family on the modes start..end-1 of a spring and
// through the reference, and compares everything the kernel writes after every frame.
void expectKernelFollowsTheFormulas (SpringBank& bank, Family family, int spring, int start, int end,
                                     const std::vector<BankControls>& controls, const std::vector<double>& fractions,
                                     const std::vector<Frame>& frames)
{
    std::vector<Mode> modes;
    for (int n = start; n < end; ++n)
        modes.push_back (modeOf (bank, spring * kMaxModesPerSpring + n));
    // Each mode's errors count against the largest amplitude it has had: the input may take a
    // mode near rest for a moment, but not its rounding errors.
    std::vector<double> amplitudes (modes.size(), 0.0);

    for (size_t frame = 0; frame < frames.size(); ++frame)
    {
        const Frame& f = frames[frame];
        float input[4], pick[4], kick[4], out[4];
        for (int j = 0; j < 4; ++j)
        {
            input[j] = static_cast<float> (f.input[j]);
            pick[j] = static_cast<float> (f.pick[j]);
            kick[j] = static_cast<float> (f.kick[j]);
        }
        if (family == Family::frozen)
        {
            float zeros[4] {};
            (f.picked ? bank.kernels->frozenPicked : bank.kernels->frozen) (bank, spring, start, end, input, pick, f.kicked ? kick : zeros, out);
        }
        else
        {
            const ModeKernelFamily& kernels = family == Family::refresh ? bank.kernels->refresh
                                            : family == Family::changed ? bank.kernels->changed
                                                                        : bank.kernels->transition;
            kernels.variants[f.picked][f.kicked][f.primed][static_cast<int> (f.series)] (bank, spring, start, end, controls[frame], fractions[frame], input, pick, kick, out);
        }

        double reference[4] {}, outScale = 0.0;
        for (int n = start; n < end; ++n)
        {
            Mode& m = modes[static_cast<size_t> (n - start)];
            if (family == Family::frozen)
                frozenFrame (m, bank, spring, n, f, reference);
            else
                fullFrame (family, m, bank, spring, n, controls[frame], fractions[frame], f, reference);

            const int i = spring * kMaxModesPerSpring + n;
            const std::string at = "frame " + std::to_string (frame) + " mode " + std::to_string (n);
            double& amplitude = amplitudes[static_cast<size_t> (n - start)];
            amplitude = std::max (amplitude, std::fabs (m.v) + m.omega * std::fabs (m.q));
            outScale += std::fabs (m.pickup) * amplitude;
            expectClose (bank.shiftedVelocity[i], m.v, amplitude, at + " v");
            expectClose (bank.displacement[i], m.q, amplitude / m.omega, at + " q");
            expectClose (bank.omega[i], m.omega, m.omega, at + " omega");
            expectClose (bank.sigma[i], m.sigma, m.sigma, at + " sigma");
            expectClose (bank.decayPerSample[i], m.g, 1.0, at + " g");
            expectClose (bank.driveGain[i], m.drive, std::fabs (m.drive), at + " drive");
            expectClose (bank.pickupGain[i], m.pickup, std::fabs (m.pickup), at + " pickup");
            if (family != Family::frozen)
            {
                expectClose (bank.nextCos[i], m.nextCos, 1.0, at + " nextCos");
                expectClose (bank.nextSin[i], m.nextSin, 1.0, at + " nextSin");
                expectClose (bank.omegaStep[i], m.omegaStep, m.omega, at + " omegaStep");
            }
        }
        for (int j = 0; j < 4; ++j)
            expectClose (out[j], reference[j], outScale, "frame " + std::to_string (frame) + " out[" + std::to_string (j) + "]");
    }
}

// Six frames: the first unprimed, the others continuing from the prediction; the pick and the kick
// come and go. Where the curvature stays, the first keeps its series and the others hold it.
std::vector<Frame> sixFrames (bool pickable, bool curvatureStays)
{
    const std::vector<float> x = test::noise (72, 0.5f, 99u);
    std::vector<Frame> frames;
    for (int frame = 0; frame < 6; ++frame)
    {
        Frame f {};
        for (int j = 0; j < 4; ++j)
        {
            f.input[j] = x[static_cast<size_t> (12 * frame + j)];
            f.pick[j] = x[static_cast<size_t> (12 * frame + 4 + j)];
            f.kick[j] = x[static_cast<size_t> (12 * frame + 8 + j)];
        }
        f.picked = pickable && frame % 3 != 1;
        f.kicked = frame % 2 == 0;
        f.primed = frame > 0;
        f.series = ! curvatureStays ? SeriesUse::fresh : frame == 0 ? SeriesUse::kept : SeriesUse::held;
        frames.push_back (f);
    }
    return frames;
}

// Spring 0: the low modes, which the pick plays. Spring 1: up to a few kHz, with the modes near the
// curvature that do not follow the twist.
std::unique_ptr<SpringModel> twoSprings()
{
    return test::makeModel ({ { 40, 10, 20 }, { 700, 520, 660 } });
}

struct Glide
{
    const char* name;
    Family family;
    bool twistStays;
    BankControls (*controlsAt) (int frame);
};

const Glide glides[] = {
    { "frozen", Family::frozen, true, [] (int) { return BankControls {}; } },
    { "decay glide", Family::changed, true,
      [] (int frame) {
          BankControls c;
          c.decay = 4.4 - 0.3 * frame;
          c.decayMul[0] = 1.0 + 0.05 * frame;
          c.decayMul[1] = 1.0 - 0.05 * frame;
          return c;
      } },
    { "tension glide", Family::refresh, true,
      [] (int frame) {
          BankControls c;
          c.tension = -0.003 * frame * frame;
          return c;
      } },
    { "tension and twist glide", Family::refresh, false,
      [] (int frame) {
          BankControls c;
          c.tension = 0.004 * frame * frame;
          c.twist = -0.003 * frame;
          return c;
      } },
};

TEST (ModeKernelsFollowTheFormulas, FrozenAndGlidingFamilies)
{
    for (const Glide& glide : glides)
        for (int spring = 0; spring < 2; ++spring)
        {
            SCOPED_TRACE (std::string (glide.name) + ", spring " + std::to_string (spring));
            RingingBank ringing (*twoSprings());
            std::vector<BankControls> controls;
            for (int frame = 0; frame < 6; ++frame)
                controls.push_back (glide.controlsAt (frame + 1));
            expectKernelFollowsTheFormulas (ringing.bank, glide.family, spring, 0, ringing.bank.states[spring].modeCount,
                                            controls, std::vector<double> (6, 1.0), sixFrames (spring == 0, glide.twistStays));
        }
}

// A transition to a model whose modes lie 4 % higher, couple differently and number four more on
// spring 0: kept modes glide, the new ones start at rest and fade in.
TEST (ModeKernelsFollowTheFormulas, ModelTransition)
{
    RingingBank ringing (*twoSprings());
    auto next = test::makeModel ({ { 44, 10, 20 }, { 700, 520, 660 } }, 2);
    for (int m = 0; m < next->totalModes; ++m)
    {
        next->detuneRatio[m] *= 1.04f;
        next->drive[m] *= 1.5f;
        next->pickup[m] *= -0.5f;
    }
    ringing.bank.applyModelIncrementally (*next);

    BankControls c;
    c.decay = 3.0;
    const std::vector<double> fractions = { 0.1, 0.25, 0.4, 0.6, 0.85, 1.0 };
    for (int spring = 0; spring < 2; ++spring)
    {
        SCOPED_TRACE ("spring " + std::to_string (spring));
        expectKernelFollowsTheFormulas (ringing.bank, Family::transition, spring, 0, ringing.bank.states[spring].modeCount,
                                        std::vector<BankControls> (6, c), fractions, sixFrames (spring == 0, true));
    }
}

} // namespace
} // namespace tidewinder
