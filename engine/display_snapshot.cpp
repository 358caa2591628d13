/*
 * Gathers the running engine's state into one reused snapshot and publishes it through a mailbox.
 * Levels and peaks cover the time since the previous snapshot, so publishing also restarts them.
 * The shape weights come from a cache that has to be refilled when another model becomes the
 * running one, or the bank's modes would be paired with the old model's weights.
 */
#include "engine/spring_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tidewinder
{

// The shape weights of the first modes of the model that becomes the running one.
void SpringEngine::cacheDisplayShapes (const SpringModel& model)
{
    for (int spring = 0; spring < kMaxSprings; ++spring)
    {
        const SpringHeader& header = model.headers[spring];
        const int count = spring < model.springCount ? std::min (header.modeCount, kShownModes) : 0;
        // Zeroes fill the slots past the count, so no weight of an earlier model stays behind.
        for (int mode = 0; mode < kShownModes; ++mode)
            displayShapes[spring][mode] = mode < count ? model.shapeA[header.firstMode + mode] : 0.0f;
    }
}

void SpringEngine::publishSnapshot()
{
    DisplaySnapshot& s = snapshot;
    s.serial = ++snapshotSerial;
    s.modelSerial = bank.loadedSerial;
    s.springCount = runningSpringCount;

    for (int spring = 0; spring < kMaxSprings; ++spring)
    {
        const SpringHeader& header = runningHeaders[spring];
        const bool running = spring < runningSpringCount;
        // A spring that is not running reports counts of 0, while its other header values are
        // still copied.
        s.modeCount[spring] = running ? header.modeCount : 0;
        s.modesWanted[spring] = running ? header.modesWanted : 0;
        s.transitionFreq[spring] = static_cast<float> (header.approxTransitionFreq);
        s.topModeFreq[spring] = static_cast<float> (header.topModeFreq);
        s.wireRadius[spring] = header.geometry.wireRadius;
        s.coilRadius[spring] = header.geometry.coilRadius;
        s.pitch[spring] = header.geometry.pitch;
        s.length[spring] = header.geometry.length;
        s.youngsModulus[spring] = header.geometry.youngsModulus;
        s.density[spring] = header.geometry.density;
        s.material[spring] = header.material;
        s.bandLow[spring] = header.bandLow;
        s.bandHigh[spring] = header.bandHigh;
        s.immersion[spring] = static_cast<float> (water.immersion[spring]);

        // Read and cleared in one step, for stopped springs too, so no energy carries over into
        // the next interval.
        const double sumOfSquares = std::exchange (output.sumOfSquares[spring], 0.0);
        // Root of the mean square: a sum of 12 over 48 samples gives 0.5. With no samples yet the
        // level is 0 instead of a division by zero.
        s.springRms[spring] = samplesSinceSnapshot > 0 ? static_cast<float> (std::sqrt (sumOfSquares / samplesSinceSnapshot)) : 0.0f;

        // The bank's modes of this spring, as displacement and its rate of change.
        const int shown = running ? std::min (bank.states[spring].modeCount, kShownModes) : 0;
        // Mode entries from this count on keep whatever an earlier snapshot left in them, so a
        // reader must stop here.
        s.shownModes[spring] = shown;
        // The bank gives each spring a fixed block of slots, unlike the model's arrays, which are
        // indexed from firstMode.
        const int first = spring * kMaxModesPerSpring;
        for (int mode = 0; mode < shown; ++mode)
        {
            const float q = bank.displacement[first + mode];
            s.modeState[spring][mode] = q;
            // The stored velocity has sigma q added to it; taking that off leaves the rate of
            // change: 0.5 - 4 x 0.1 = 0.1.
            s.modeQuadrature[spring][mode] = bank.shiftedVelocity[first + mode] - bank.sigma[first + mode] * q;
            s.modeShape[spring][mode] = displayShapes[spring][mode];
        }
    }

    s.bandsMode = runningBands;
    s.waterLevel = static_cast<float> (water.level);
    s.sloshA = water.sloshA;
    s.sloshB = water.sloshB;
    s.twist = static_cast<float> (twistSmoother.value);
    s.tension = static_cast<float> (tensionSmoother.value);
    s.decay = static_cast<float> (decaySmoother.value);
    s.tone = static_cast<float> (output.tone);
    s.pickPos = static_cast<float> (pickPosition);
    s.scraping = excitation.scraping;
    s.pluckPeak = excitation.pluckPeak;
    s.kickPeak = excitation.kickPeak;
    s.inputPeak = inputPeak;
    s.outputPeakL = outputPeakLeft;
    s.outputPeakR = outputPeakRight;

    snapshotMailbox.publish (s);

    excitation.pluckPeak = excitation.kickPeak = 0.0f;
    inputPeak = outputPeakLeft = outputPeakRight = 0.0f;
    // Cleared only after the loop, since every spring's level divides by the same count.
    samplesSinceSnapshot = 0;
}

} // namespace tidewinder
