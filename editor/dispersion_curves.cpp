#include "editor/dispersion_curves.h"

#include "editor/snapshot_geometry.h"
#include "engine/helix_dispersion.h"

#include <cmath>

namespace tidewinder
{

namespace
{
    constexpr double twoPi = 6.283185307179586;
    constexpr double lowestFrequency = 90.0;    // Hz: a little below the plot's left edge
    constexpr double highestFrequency = 22000.0; // Hz: a little above its right edge

    constexpr int dripSteps = 160, middleSteps = 120, echoSteps = 400;

    double geometryKey (const DisplaySnapshot& s, size_t i)
    {
        return s.wireRadius[i] * 7.0 + s.coilRadius[i] + s.length[i] * 13.0;
    }

    double bandsKey (const DisplaySnapshot& s, size_t i)
    {
        return s.bandHigh[i] * 3.0 + s.bandLow[i];
    }

    // Tension scales every frequency by the stretch and shortens every delay by it.
    struct BranchSampler
    {
        const HelixDispersion& helix;
        double stretch;

        double frequencyAt (double k) const { return helix.angularFrequency (k) / twoPi * stretch; }

        void addPoint (double k, double highest, std::vector<CurvePoint>& branch) const
        {
            const double speed = std::abs (helix.groupVelocity (k)) * stretch;
            if (! (speed > 0.0))
                return;

            const double f = frequencyAt (k);
            if (f >= lowestFrequency && f <= highest)
                branch.push_back ({ (float) f, (float) (helix.wireLength / speed) });
        }

        // steps + 1 wavenumbers from low to high, both included, spaced evenly or geometrically.
        void sampleBranch (double low, double high, int steps, bool geometric, std::vector<CurvePoint>& branch) const
        {
            for (int j = 0; j <= steps; ++j)
            {
                const double t = (double) j / steps;
                addPoint (geometric ? low * std::pow (high / low, t) : low + (high - low) * t, highestFrequency, branch);
            }
        }
    };
}

CurveKey CurveKey::of (const DisplaySnapshot& s)
{
    CurveKey key;
    for (size_t i = 0; i < 4; ++i)
    {
        key.geometry[i] = geometryKey (s, i);
        key.material[i] = s.material[i];
        key.bands[i] = bandsKey (s, i);
    }
    key.twist = s.twist;
    key.tension = s.tension;
    key.springCount = s.springCount;
    return key;
}

bool CurveKey::holdsFor (const DisplaySnapshot& s) const
{
    // Smoothed values settle slowly: steps this small change nothing that can be seen.
    if (s.springCount != springCount || std::abs (twist - (double) s.twist) > 1.0e-5
        || std::abs (tension - (double) s.tension) > 1.0e-5)
        return false;

    for (size_t i = 0; i < 4; ++i)
        if (! (std::abs (geometry[i] - geometryKey (s, i)) <= 1.0e-12) || material[i] != s.material[i]
            || ! (bands[i] == bandsKey (s, i)))
            return false;

    return true;
}

void computeSpringCurves (const DisplaySnapshot& s, int spring, SpringCurves& curves)
{
    const auto i = (size_t) spring;
    curves.drip.clear();
    curves.middle.clear();
    curves.echoes.clear();
    curves.transitionFrequency = 0.0f;
    curves.echoPeriod = 0.0f;

    if (spring >= s.springCount || ! (s.wireRadius[i] > 0.0))
        return;

    curves.drip.reserve (dripSteps + 1);
    curves.middle.reserve (middleSteps + 1);
    curves.echoes.reserve (echoSteps + 1);

    const auto helix = HelixDispersion::fromGeometry (twistGeometry (snapshotGeometry (s, spring), s.twist));
    const double stretch = 1.0 + s.tension;
    const double kt = helix.transitionWavenumber();
    const double kappa = helix.curvature;
    const BranchSampler sampler { helix, stretch };

    // Crowded toward the transition, where the drip bends hardest.
    for (int j = 0; j <= dripSteps; ++j)
    {
        const double k = (1.0 - std::pow (1.0 - (double) j / dripSteps, 2.5)) * 0.9995 * kt + 0.0001 * kt;
        sampler.addPoint (k, HUGE_VAL, curves.drip);
    }

    sampler.sampleBranch (1.0005 * kt, 0.9995 * kappa, middleSteps, false, curves.middle);

    double top = 12.0 * kappa;
    for (int doubling = 0; doubling < 16 && sampler.frequencyAt (top) < highestFrequency; ++doubling)
        top *= 2.0;
    sampler.sampleBranch (1.0005 * kappa, top, echoSteps, true, curves.echoes);

    curves.transitionFrequency = (float) (helix.transitionFrequency() * stretch);

    // There and back at the tensioned speed. A drip that ends at or below 1 kHz never carries it.
    const double delay = helix.groupDelay (1000.0 / stretch, 0);
    curves.echoPeriod = delay > 0.0 && stretch > 0.0 ? (float) (2.0 * delay / stretch) : 0.0f;
}

} // namespace tidewinder
