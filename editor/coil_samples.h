#pragma once

#include "engine/display_snapshot.h"

#include <vector>

namespace tidewinder
{

// One spring's motion at `count` evenly spaced points from end to end (count >= 2), from the modes the
// snapshot carries: mode j is drawn as a standing wave of j + 1 half-waves, so the ends stay at rest.
// `displacement` gets the summed displacement squashed into -1..1; `glow` the level of the summed
// velocity mapped to 0..1, or the lingering glow where that is brighter: `lingering` (count long,
// zeroed when its length differs) loses a fifth per call and keeps the brighter of the two. The
// output vectors are resized to count; their capacity is reused.
void sampleCoil (const DisplaySnapshot* snapshot, int spring, int count,
                 std::vector<float>& displacement, std::vector<float>& glow, std::vector<float>& lingering);

} // namespace tidewinder
