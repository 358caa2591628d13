/*
 * Models how waves travel along a helical wire, starting from constants derived once from the
 * spring's geometry and material. Everything else rests on one function from wavenumber to angular
 * frequency, which is zero at wavenumber 0, rises to a peak at the transition, falls back to zero
 * where the wavenumber equals the curvature, and rises again beyond. Delays are found by inverting
 * that curve separately on each of the three stretches, since one frequency can match several
 * wavenumbers. Mode counting and mode shapes evaluate the same curve directly.
 */
#include "engine/helix_dispersion.h"

#include <algorithm>
#include <cmath>

namespace tidewinder
{

namespace
{
    // Bisection for the wavenumber at which omega crosses a target on a stretch where it is monotonic.
    struct WavenumberSolver
    {
        const HelixDispersion& dispersion;
        double target; // rad/s
        bool rising;   // omega rises with k on the stretch searched

        double solve (double low, double high) const
        {
            // The width is relative to the curvature. Far above the curvature, neighbouring
            // doubles lie further apart than this, and the step limit ends the loop instead.
            const double width = 1e-13 * dispersion.curvature;

            for (int step = 0; step < 200 && high - low >= width; ++step)
            {
                const double middle = 0.5 * (low + high);
                const bool belowTarget = dispersion.angularFrequency (middle) < target;

                // On a falling stretch a value below the target means the crossing lies at a
                // smaller wavenumber, so the same test moves the other end.
                if (belowTarget == rising)
                    low = middle;
                else
                    high = middle;
            }

            return 0.5 * (low + high);
        }
    };
}

// Pitch, coil radius and density must be above zero, because each is a divisor here or leads to
// one.
HelixDispersion HelixDispersion::fromGeometry (const SpringGeometry& geometry)
{
    HelixDispersion d;
    d.helixAngle = std::atan (geometry.pitch / (2.0 * M_PI * geometry.coilRadius));
    const double cosine = std::cos (d.helixAngle);
    d.curvature = cosine * cosine / geometry.coilRadius;
    d.wireLength = geometry.length / std::sin (d.helixAngle);
    d.turns = geometry.length / geometry.pitch;
    d.barSpeed = std::sqrt (geometry.youngsModulus / geometry.density);
    // Half the wire radius is the radius of gyration of a round section, so a straight wire would
    // bend at about this value times k squared.
    d.bendingSpeed = geometry.wireRadius * d.barSpeed / 2.0;
    d.massPerLength = geometry.density * M_PI * geometry.wireRadius * geometry.wireRadius;
    return d;
}

double HelixDispersion::angularFrequency (double k) const
{
    const double c2 = barSpeed * barSpeed;
    const double g2 = bendingSpeed * bendingSpeed;
    const double kappa2 = curvature * curvature;
    const double k2 = k * k;
    const double s = kappa2 - k2;

    const double e = c2 * k2 + g2 * s * s + c2 * kappa2;
    const double p = std::max (0.0, g2 * c2 * k2 * s * s);
    // In exact arithmetic e is at least twice the root of p, so only rounding can make this
    // negative; the clamp keeps the square root real.
    const double disc = std::max (0.0, e * e - 4.0 * p);

    // The smaller root of omega^4 - e omega^2 + p = 0, in the form that does not cancel.
    const double denominator = std::sqrt (disc) + e;
    return denominator > 0.0 ? std::sqrt (2.0 * p / denominator) : 0.0;
}

double HelixDispersion::groupVelocity (double k) const
{
    // A central difference with a step relative to k. The result is negative on the falling
    // stretch, so groupDelay takes its magnitude.
    const double h = std::max (1e-9, 1e-6 * k);
    return (angularFrequency (k + h) - angularFrequency (k - h)) / (2.0 * h);
}

double HelixDispersion::transitionWavenumber() const
{
    // Golden-section search for the peak, which needs a single maximum between the ends. On a
    // bracket of 0 to 1 the probes sit at 0.382 and 0.618; dropping the part below 0.382 leaves
    // 0.618 as the new lower probe, so each step costs one evaluation.
    const double ratio = (std::sqrt (5.0) - 1.0) / 2.0;
    const double width = 1e-12 * curvature;

    double low = 1e-6 * curvature;
    double high = 0.999999999 * curvature;
    double x1 = high - ratio * (high - low);
    double x2 = low + ratio * (high - low);
    double w1 = angularFrequency (x1);
    double w2 = angularFrequency (x2);

    for (int step = 0; step < 200 && high - low >= width; ++step)
    {
        if (w1 < w2)
        {
            low = x1;
            x1 = x2;
            w1 = w2;
            x2 = low + ratio * (high - low);
            w2 = angularFrequency (x2);
        }
        else
        {
            high = x2;
            x2 = x1;
            w2 = w1;
            x1 = high - ratio * (high - low);
            w1 = angularFrequency (x1);
        }
    }

    return 0.5 * (low + high);
}

double HelixDispersion::transitionFrequency() const
{
    return angularFrequency (transitionWavenumber()) / (2.0 * M_PI);
}

double HelixDispersion::approxTransitionFrequency() const
{
    // Treating the wire as inextensible puts the peak where k squared is beta times the curvature
    // squared. Beta solves 2 beta^2 + 3 beta - 1 = 0, about 0.281, so k is about 0.53 of the
    // curvature.
    const double beta = (std::sqrt (17.0) - 3.0) / 4.0;
    return std::sqrt (beta * (1.0 - beta) * (1.0 - beta) / (1.0 + beta)) * bendingSpeed * curvature * curvature
           / (2.0 * M_PI);
}

double HelixDispersion::groupDelay (double frequency, int branch) const
{
    const double w = 2.0 * M_PI * frequency;
    const double kt = transitionWavenumber();
    const double wt = angularFrequency (kt);
    double k = 0.0;

    switch (branch)
    {
        case 0:
            // The first two stretches end at the transition, so neither has a wavenumber for a
            // higher frequency.
            if (w >= wt)
                return -1.0;
            k = WavenumberSolver { *this, w, true }.solve (1e-9 * curvature, kt);
            break;

        case 1:
            if (w >= wt)
                return -1.0;
            k = WavenumberSolver { *this, w, false }.solve (kt, 0.999999999999 * curvature);
            break;

        case 2:
        {
            // This stretch has no fixed upper end, so the bracket doubles until it holds the
            // target: a crossing at 5 curvatures is bracketed by 8.
            double high = 2.0 * curvature;
            for (int doubling = 0; doubling < 60 && angularFrequency (high) < w; ++doubling)
                high *= 2.0;
            k = WavenumberSolver { *this, w, true }.solve (1.000000000001 * curvature, high);
            break;
        }

        default:
            return -1.0;
    }

    const double v = std::abs (groupVelocity (k));
    if (v == 0.0 || k < 0.0)
        return -1.0;
    return wireLength / v;
}

int HelixDispersion::countModesBelow (double frequency) const
{
    if (! (frequency > 0.0))
        return 0;

    // Past this mode number the upper stretch of the branch is well above the limit.
    const double bound = (1.5 * std::sqrt (2.0 * M_PI * frequency / bendingSpeed) + 1.5 * curvature) * wireLength / M_PI;
    const int candidates = 2 + static_cast<int> (std::floor (bound));

    // The curve is not monotonic, so the search runs down from the top. The result is the highest
    // mode number under the limit, and lower modes near the transition peak may themselves lie
    // above it.
    for (int n = candidates; n >= 1; --n)
    {
        const double f = angularFrequency (n * M_PI / wireLength) / (2.0 * M_PI);
        if (f > 0.0 && f < frequency)
            return n;
    }

    return 0;
}

void HelixDispersion::modeShape (double k, double& a, double& b) const
{
    const double c2 = barSpeed * barSpeed;
    const double kappa2 = curvature * curvature;
    const double w = angularFrequency (k);
    const double w2 = w * w;
    const double s = kappa2 - k * k;

    const double h = w2 - c2 * k * k;
    const double l = w2 - bendingSpeed * bendingSpeed * s * s - c2 * kappa2;
    const double f = curvature * c2 * k;

    double first = f, second = l;
    // Both pairs point along the same line because h times l equals f squared at this frequency.
    // Taking the one with the larger diagonal term avoids normalising a pair lost to cancellation.
    if (std::abs (h) > std::abs (l))
    {
        first = h;
        second = f;
    }

    double length = std::hypot (first, second);
    if (length == 0.0)
        length = 1.0;

    // Fixing the sign of the first component stops the shape from flipping when the choice above
    // changes between neighbouring modes.
    const double sign = first < 0.0 ? -1.0 : 1.0;
    a = sign * first / length;
    b = sign * second / length;
}

} // namespace tidewinder
