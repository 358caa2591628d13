/*
 * Builds the helix view's two lines of text from one display snapshot. The chosen spring's
 * geometry comes first, and without a wire radius nothing is returned. The twist and drip texts
 * are shared by both modes, which then differ in how they fill the lines.
 */
#include "editor/helix_readouts.h"

#include "editor/snapshot_geometry.h"
#include "engine/helix_dispersion.h"
#include "engine/materials.h"

#include <algorithm>

namespace tidewinder
{

namespace
{
    const juce::String gap ("   ");

    // The drip: where the lower branch of the twisted, tensioned spring peaks, kHz.
    double dripKilohertz (const DisplaySnapshot& s, const SpringGeometry& geometry)
    {
        const auto helix = HelixDispersion::fromGeometry (twistGeometry (geometry, s.twist));
        // Twist is already in the geometry, while tension scales the result: 4000 Hz at a tension
        // of 0.1 gives 4.4 kHz.
        return helix.approxTransitionFrequency() * (1.0 + s.tension) / 1000.0;
    }

    juce::String signedText (double value, double sign, int decimals)
    {
        // A negative number prints its own minus, so only the plus is added here.
        return (sign >= 0.0 ? "+" : "") + juce::String (value, decimals);
    }
}

std::optional<HelixReadouts> helixReadouts (const DisplaySnapshot& s, int selection)
{
    const int i = std::clamp (selection, 0, 3);
    const bool all = selection < 0;
    const SpringGeometry g = snapshotGeometry (s, i);
    // Written as a negated test so that a NaN radius is turned away along with zero and negative
    // ones.
    if (! (g.wireRadius > 0.0))
        return std::nullopt;

    const double t = s.twist;
    const juce::String twist = "Twist " + signedText (100.0 * t, t, 1) + " %";
    const juce::String drip = "drip fc " + juce::String (dripKilohertz (s, g), 2) + " kHz";
    const double turns = g.length / g.pitch;

    HelixReadouts lines;
    if (all)
    {
        lines.line1 = "ALL SPRINGS" + gap + juce::String (std::clamp ((int) s.springCount, 1, 4))
                      + " in use" + gap + "lengths drawn to a common span";
        lines.line2 = twist + gap + drip;
        return lines;
    }

    lines.line1 = "SPRING " + juce::String (i + 1) + gap + materialSpec (s.material[i]).name
                  + gap + juce::String (2000.0 * g.wireRadius, 2) + " mm wire"
                  + gap + juce::String (1000.0 * g.coilRadius, 2) + " mm coil"
                  + gap + juce::String (100.0 * g.length, 1) + " cm"
                  + gap + juce::String (juce::roundToInt (turns)) + " turns";
    // A spring of 150 turns at a twist of 0.02 reads "Twist +2.0 % (+3.0 turns)".
    lines.line2 = twist + " (" + signedText (turns * t, t, 1) + " turns)" + gap + drip;
    if (s.waterLevel > 0.0005f)
        lines.line2 << gap << "spring " << (i + 1) << " " << juce::roundToInt (100.0 * s.immersion[i]) << " % under water";
    if (s.modeCount[i] < s.modesWanted[i])
        lines.line2 << gap << "(mode budget: top " << juce::String (s.topModeFreq[i] / 1000.0, 1) << " kHz)";
    return lines;
}

} // namespace tidewinder
