/*
 * Builds the mode tables of a whole tank from one request. A plan fixes each spring's geometry,
 * dispersion and slice of the shared arrays; headers are filled from the plans, then each spring's
 * modes are computed, summed for energy and normalised. In Bands mode the band gains come first,
 * by planning the same springs again and measuring how their energy spreads across the bands. Both
 * passes use the same coupling, decay and energy helpers, so gains and norms rest on the same
 * laws.
 */
#include "engine/spring_model_builder.h"

#include "engine/bands.h"
#include "engine/damping_laws.h"
#include "engine/helix_dispersion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <random>

namespace tidewinder
{

namespace
{
    // A decay of 60 dB is a factor of 1000 in amplitude, so a decay time t60 becomes a rate of
    // ln1000 / t60 per second.
    constexpr double ln1000 = 6.907755278982137;
    // Fixed reference decay used only to weigh the modes' energies; the bank applies the player's decay.
    constexpr double referenceDecayTime = 4.4;
    constexpr double shortestDecayTime = 0.08;
    constexpr double longestDecayTime = 60.0;

    struct SpringPlan
    {
        SpringGeometry geometry;
        HelixDispersion dispersion;
        int wanted = 0;
        int count = 0;
        int first = 0;
    };

    // Each spring's geometry, dispersion and modes below the top frequency, with the mode caps applied:
    // counts scaled down in proportion when the tank wants more than it holds, none above the per-spring
    // cap, the running total never past the tank's. Returns the total.
    int planSprings (const ModelRequest& request, int springCount, double topFrequency, SpringPlan (&plans)[kMaxSprings])
    {
        int wantedTotal = 0;
        for (int i = 0; i < springCount; ++i)
        {
            SpringPlan& plan = plans[i];
            plan.geometry = springGeometry (request, i);
            plan.dispersion = HelixDispersion::fromGeometry (plan.geometry);
            plan.wanted = plan.dispersion.countModesBelow (topFrequency);
            wantedTotal += plan.wanted;
        }

        // Wants of 8000 and 4288 modes add up to 12288, so the scale is 0.5: the first spring's
        // 4000 is cut to the 3072 cap and the second gets 2144. Room freed by the per-spring cap
        // is not handed to other springs.
        const double scale = wantedTotal > kMaxModes ? static_cast<double> (kMaxModes) / wantedTotal : 1.0;
        int total = 0;
        for (int i = 0; i < springCount; ++i)
        {
            SpringPlan& plan = plans[i];
            const int scaled = static_cast<int> (std::floor (plan.wanted * scale));
            plan.count = std::min ({ scaled, kMaxModesPerSpring, kMaxModes - total });
            plan.first = total;
            total += plan.count;
        }

        return total;
    }

    // Leaves out the extreme lows and highs from the energy sums.
    double energyWeight (double f)
    {
        if (! (f > 0.0))
            return 0.0;

        const double low = 80.0 / f;
        const double high = f / 7000.0;
        const double low2 = low * low;
        const double high2 = high * high;
        // The weight is close to 1 in the middle and about one half at 80 Hz and at 7000 Hz.
        return 1.0 / ((1.0 + low2 * low2) * (1.0 + high2 * high2 * high2 * high2));
    }

    // A mode's energy for a unit input, at the reference decay.
    double unitEnergy (double f, double decayTimeShape, double thermoelastic, double sampleRate)
    {
        const double t60 = std::max (referenceDecayTime * decayTimeShape, shortestDecayTime);
        // At shape 1 with no extra damping the rate is 6.908 / 4.4, about 1.57 per second. The
        // longest decay time bounds it from below, so the division stays finite. A squared
        // sinusoid decaying at sigma sums to about sampleRate / (4 sigma).
        const double sigma = std::max (ln1000 / t60 + thermoelastic, ln1000 / longestDecayTime);
        return energyWeight (f) * sampleRate / (4.0 * sigma);
    }

    double decayTimeShape (const ModelRequest& request, double f, double transitionFrequency)
    {
        const double s = decayShape (f);
        return request.useTransitionResponse ? s * transitionResponse (f / transitionFrequency) : s;
    }

    // Mode shape at k scaled by the wire's modal normalisation, and the mode's coupling to the transducers.
    struct ModeCoupling
    {
        double a, b, v;
    };

    ModeCoupling modeCoupling (const HelixDispersion& dispersion, double normalisation, double k)
    {
        ModeCoupling m;
        dispersion.modeShape (k, m.a, m.b);
        m.a *= normalisation;
        m.b *= normalisation;
        m.v = m.a * 1.5 * k / dispersion.curvature + m.b;
        return m;
    }

    double wireNormalisation (const HelixDispersion& dispersion)
    {
        // Scales the shapes to unit modal mass: the wire's whole mass is massPerLength *
        // wireLength, and a squared sine averages one half along it.
        return std::sqrt (2.0 / (dispersion.massPerLength * dispersion.wireLength));
    }

    double topFrequencyOf (const ModelRequest& request, double sampleRate)
    {
        return std::min (0.45 * sampleRate, request.maxModeFrequency);
    }

    // Standard normal values by the Box-Muller form from MT19937, the same on every platform (the standard
    // library's own distributions are not).
    class GaussianSource
    {
    public:
        explicit GaussianSource (std::uint32_t seed) : generator (seed) {}

        double next()
        {
            if (hasSpare)
            {
                hasSpare = false;
                return spare;
            }

            // Each pair of uniform draws gives two values; the second waits in spare. The draws
            // stay in separate statements because their order decides the values that follow.
            const double r = std::sqrt (-2.0 * std::log (uniform()));
            const double theta = 2.0 * M_PI * uniform();
            spare = r * std::sin (theta);
            hasSpare = true;
            return r * std::cos (theta);
        }

    private:
        double uniform()
        {
            double u = 0.0;
            // The half step keeps u strictly between 0 and 1, so the logarithm in next() is
            // finite.
            do
                u = (static_cast<double> (generator()) + 0.5) * 0x1p-32;
            while (! (u > 0.0));
            return u;
        }

        std::mt19937 generator;
        double spare = 0.0;
        bool hasSpare = false;
    };

    struct EnergySums
    {
        double bandWeighted = 0.0; // S_A
        double plain = 0.0;        // S_B
        double pickShape = 0.0;    // S_C
        double kickShape = 0.0;    // S_D
    };

    // The spring's output normalisation: together the springs carry an energy of 0.25 in Tank mode; in Bands
    // mode each carries 0.25 times its band's share.
    double outputNormalisation (const EnergySums& sums, bool bands, double bandGain, int springCount)
    {
        if (bands && ! (sums.bandWeighted > 0.0) && sums.plain > 0.0)
            return std::sqrt (bandGain * 0.25 / (0.05 * sums.plain));
        if (! (sums.bandWeighted > 0.0))
            return 1.0;
        // The floor of 5 % of the plain energy limits the boost when a spring has little energy in
        // its band: with a gain of 1, plain 10 and weighted 0.1, the norm is sqrt (0.25 / 0.5) =
        // 0.71, not 1.58.
        if (bands)
            return std::sqrt (bandGain * 0.25 / std::max (sums.bandWeighted, 0.05 * sums.plain));
        return std::sqrt (0.25 / (springCount * sums.bandWeighted));
    }

    // Must run before buildSpringModes, which reads the seed, mode range, geometry, material and
    // transition frequency from the header.
    void fillHeader (SpringHeader& header, const SpringPlan& plan, int material, int spring)
    {
        const HelixDispersion& d = plan.dispersion;
        header.geometry = plan.geometry;
        header.material = material;
        header.curvature = d.curvature;
        header.wireLength = d.wireLength;
        header.bendingSpeed = d.bendingSpeed;
        header.barSpeed = d.barSpeed;
        header.turns = d.turns;
        header.massPerLength = d.massPerLength;
        header.approxTransitionFreq = d.approxTransitionFrequency();
        header.transitionFreq = d.transitionFrequency();
        header.modesWanted = plan.wanted;
        header.modeCount = plan.count;
        header.firstMode = plan.first;
        header.seed = spring + 1;
    }

    // Fills the modes of one spring and completes its header: band edges, top frequency and norms.
    void buildSpringModes (SpringModel& model, const SpringPlan& plan, const ModelRequest& request, int spring,
                           double topFrequency, const double (&bandGains)[kMaxSprings])
    {
        SpringHeader& header = model.headers[spring];
        const HelixDispersion& d = plan.dispersion;
        const double e = wireNormalisation (d);
        const double sampleRate = model.sampleRate;
        const bool bands = model.bands;
        const int n = model.springCount;

        GaussianSource gaussian (static_cast<std::uint32_t> (header.seed));

        int band = 0;
        if (bands)
        {
            band = bandOfSpring (n, spring);
            double x[3];
            const int count = request.crossovers (x);
            header.bandLow = band > 0 ? x[band - 1] : 0.0;
            header.bandHigh = band < count ? x[band] : 0.0;
        }

        EnergySums sums;
        double topModeFrequency = 0.0;

        for (int j = 1; j <= header.modeCount; ++j)
        {
            const int index = header.firstMode + j - 1;
            const double k = j * M_PI / d.wireLength;
            const double fu = d.angularFrequency (k) / (2.0 * M_PI);
            const ModeCoupling c = modeCoupling (d, e, k);

            // Above 2000 Hz the spread stops growing in Hz: with a spread of 0.01 and a draw of 1,
            // 500 Hz moves to 505 and 4000 Hz to 4020. Silent modes draw too, so the others keep
            // their values.
            const double f = request.detuneSpread > 0.0 ? fu + std::min (fu, 2000.0) * request.detuneSpread * gaussian.next() : fu;
            const double s = decayTimeShape (request, f, header.transitionFreq);
            const double th = thermoelasticDamping (header.material, header.geometry.wireRadius, f);

            const double sign = j % 2 == 1 ? -1.0 : 1.0;
            // Integral of the shape a sin (k x) along the wire, times its mass per length: the
            // last factor is 2 for odd modes and 0 for even ones, whose half waves cancel.
            const double kick = c.a * d.massPerLength * (1.0 - sign) / k; // odd modes only
            const double m = bands ? request.bandWeight (band, f) : 1.0;

            // A mode at or above the top frequency would alias: it stays in place, so that every later mode
            // keeps its number, but is silent and left out of the energy like the modes below the floor.
            const bool silent = request.energyFloor > fu || ! (f < topFrequency);

            model.k[index] = static_cast<float> (k);
            model.detuneRatio[index] = static_cast<float> (fu > 0.0 ? f / fu : 1.0);
            model.t60Shape[index] = static_cast<float> (s);
            model.thermoelastic[index] = static_cast<float> (th);
            model.waterViscous[index] = static_cast<float> (waterViscousDamping (f, header.geometry.wireRadius, header.geometry.density));
            model.waterLoading[index] = static_cast<float> (waterLoading (k, d.curvature, header.geometry.wireRadius, header.geometry.coilRadius,
                                                                          header.geometry.length, d.wireLength, header.geometry.density));
            // The band weight enters as a square root because energy goes with the square of the
            // coupling: a weight of 0.25 halves the drive and quarters the energy. The pickup
            // carries no weight, so it counts once.
            model.drive[index] = static_cast<float> (std::sqrt (m) * c.v);
            model.pickup[index] = static_cast<float> (sign * c.v);
            model.shapeA[index] = static_cast<float> (c.a);
            model.shapeB[index] = static_cast<float> (kick);
            model.nearCurvature[index] = std::abs (k / d.curvature - 1.0) < 0.2 ? 1 : 0;
            model.belowFloor[index] = silent ? 1 : 0;

            if (silent)
                continue;

            const double y = unitEnergy (f, s, th, sampleRate);
            const double v2 = c.v * c.v;
            // Energy goes with drive squared times pickup squared, hence the fourth power of v;
            // the pick and kick sums put their own shape in place of the drive.
            sums.bandWeighted += v2 * v2 * m * y;
            sums.plain += v2 * v2 * y;
            sums.pickShape += 0.5 * c.a * c.a * v2 * y;
            sums.kickShape += kick * kick * v2 * y;
            topModeFrequency = std::max (topModeFrequency, f);
        }

        header.topModeFreq = topModeFrequency;

        // Gains are indexed by band, not by spring. The norm needs the sums over all the spring's
        // modes, so the pickups can be scaled only now, in a second pass.
        const double norm = outputNormalisation (sums, bands, bandGains[band], n);
        header.outputNorm = static_cast<float> (norm);
        for (int index = header.firstMode; index < header.firstMode + header.modeCount; ++index)
            model.pickup[index] = static_cast<float> (model.pickup[index] * norm);

        const double norm2 = norm * norm;
        // Brings the pick to unit energy through the scaled pickups, hence norm2. Without energy
        // or with a zero norm, the header keeps its default of 1.
        if (sums.pickShape > 0.0 && norm > 0.0)
            header.shapeANorm = static_cast<float> (1.0 / std::sqrt (norm2 * sums.pickShape));
        // The factor n gives each spring 1 / n of the kick's unit energy, so the tank's total does
        // not grow with the number of springs.
        if (sums.kickShape > 0.0 && norm > 0.0)
            header.shapeBNorm = static_cast<float> (1.0 / std::sqrt (n * sums.kickShape * norm2));
    }
}

// Gives each band the springs' average share of energy in it, measured at undetuned frequencies.
// Results add up in gains, so it is cleared first; entries past the spring count stay 0.
void ModelRequest::computeBandGains (int springCount, double topFrequency, double rate, double (&gains)[4]) const
{
    std::fill (std::begin (gains), std::end (gains), 0.0);

    const int n = std::clamp (springCount, 1, kMaxSprings);
    SpringPlan plans[kMaxSprings];
    planSprings (*this, n, topFrequency, plans);

    for (int i = 0; i < n; ++i)
    {
        const HelixDispersion& d = plans[i].dispersion;
        const double e = wireNormalisation (d);
        const double transitionFrequency = d.transitionFrequency();

        double total = 0.0;
        double shares[kMaxSprings] {};

        for (int j = 1; j <= plans[i].count; ++j)
        {
            const double k = j * M_PI / d.wireLength;
            const double f = d.angularFrequency (k) / (2.0 * M_PI);
            if (f < energyFloor || ! (f < topFrequency))
                continue;

            const double v = modeCoupling (d, e, k).v;
            const double s = decayTimeShape (*this, f, transitionFrequency);
            const double th = thermoelasticDamping (material[i], plans[i].geometry.wireRadius, f);
            const double v2 = v * v;
            const double p = v2 * v2 * unitEnergy (f, s, th, rate);

            total += p;
            for (int q = 0; q < n; ++q)
                shares[q] += bandWeight (q, f) * p;
        }

        // Dividing by the spring's own total gives springs equal say. With two springs whose
        // shares are 3 and 1 of 4, and 1 and 1 of 2, the gains are 3/8 + 1/4 = 0.625 and 1/8 + 1/4
        // = 0.375.
        if (total > 0.0)
            for (int q = 0; q < n; ++q)
                gains[q] += shares[q] / (n * total);
    }
}

void buildSpringModel (SpringModel& model, const ModelRequest& request)
{
    // Value-initialise in place: every field, and the padding between them, starts from the default model,
    // so equal requests give equal bytes whatever the target held before.
    ::new (static_cast<void*> (&model)) SpringModel();

    const int n = std::clamp (request.springs, 1, kMaxSprings);
    model.serial = request.serial;
    model.springCount = n;
    // One spring has no bands to split, so it is built as a Tank spring, matching the choice in
    // springGeometry.
    model.bands = request.bands && n > 1;
    model.sampleRate = request.sampleRate > 0.0 ? request.sampleRate : 48000.0;
    const double topFrequency = topFrequencyOf (request, model.sampleRate);

    SpringPlan plans[kMaxSprings];
    model.totalModes = planSprings (request, n, topFrequency, plans);
    for (int i = 0; i < n; ++i)
        fillHeader (model.headers[i], plans[i], request.material[i], i);

    double bandGains[kMaxSprings] = { 1.0, 1.0, 1.0, 1.0 };
    if (model.bands)
        request.computeBandGains (n, topFrequency, model.sampleRate, bandGains);

    for (int i = 0; i < n; ++i)
        buildSpringModes (model, plans[i], request, i, topFrequency, bandGains);
}

} // namespace tidewinder
