/*
 * Maps percent to fill exponentially: 50 gives (3.606 - 1) / 12, about 0.217.
 */
#include "engine/water_fill_curve.h"

#include <algorithm>
#include <cmath>

namespace tidewinder
{

float waterFillCurve (float percent)
{
    // NaN is replaced first because std::clamp would pass it through.
    const float x = std::isnan (percent) ? 0.0f : std::clamp (percent / 100.0f, 0.0f, 1.0f);
    return (std::pow (13.0f, x) - 1.0f) / 12.0f;
}

} // namespace tidewinder
