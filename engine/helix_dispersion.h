#pragma once

#include "engine/spring_geometry.h"

namespace tidewinder
{

// The helix quantities of a spring and its dispersion relation: how fast each wavenumber vibrates on the
// lower branch, which rises from 0, peaks at the transition below the curvature, returns to 0 at the
// curvature and rises again above it.
struct HelixDispersion
{
    double helixAngle = 0.0;    // rad
    double curvature = 0.0;     // 1/m (kappa)
    double wireLength = 0.0;    // m (L)
    double turns = 0.0;
    double barSpeed = 0.0;      // m/s (c)
    double bendingSpeed = 0.0;  // m^2/s (g)
    double massPerLength = 0.0; // kg/m (mu)

    static HelixDispersion fromGeometry (const SpringGeometry& geometry);

    // Angular frequency (rad/s) of wavenumber k (1/m) on the lower branch.
    double angularFrequency (double k) const;
    // d omega / dk by central difference.
    double groupVelocity (double k) const;

    // Wavenumber below the curvature where the lower branch peaks.
    double transitionWavenumber() const;
    // The peak, Hz.
    double transitionFrequency() const;
    // Closed-form estimate of the peak, Hz.
    double approxTransitionFrequency() const;

    // Seconds a wave of the frequency (Hz) takes to travel the wire on branch 0 (below the transition),
    // 1 (between the transition and the curvature) or 2 (above the curvature); -1 when the branch
    // does not reach that frequency.
    double groupDelay (double frequency, int branch) const;

    // Highest mode number n (wavenumber n pi / L) whose frequency lies above 0 and below the limit (Hz);
    // 0 when none does.
    int countModesBelow (double frequency) const;

    // The two normalised components of the mode shape at k, the first never negative.
    void modeShape (double k, double& a, double& b) const;
};

} // namespace tidewinder
