/*
 * Feeds the engine's parameters to its water simulation. The guarded water control passes through
 * the fill curve, and the result is the level that a step moves towards and a reset adopts at
 * once.
 */
#include "engine/spring_engine.h"

#include "engine/param_guards.h"
#include "engine/water_fill_curve.h"

#include <algorithm>
#include <iterator>

namespace tidewinder
{

namespace
{
    double fillLevel (const EngineParams& params) noexcept
    {
        return static_cast<double> (waterFillCurve (static_cast<float> (guard::water (params))));
    }
} // namespace

void SpringEngine::prepareWater()
{
    water.prepare (sampleRate);
}

void SpringEngine::updateWater (const float input[4], bool kicked, double immersion[4])
{
    water.step (fillLevel (params), guard::slosh (params), input, kicked);
    std::copy (std::begin (water.immersion), std::end (water.immersion), immersion);
}

void SpringEngine::resetWater()
{
    water.reset (fillLevel (params));
}

} // namespace tidewinder
