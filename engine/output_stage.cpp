#include "engine/spring_engine.h"

#include <algorithm>
#include <iterator>

namespace tidewinder
{

void SpringEngine::prepareOutputStage() {}

void SpringEngine::renderWetFrame()
{
    std::fill (std::begin (wetLeftRing), std::end (wetLeftRing), 0.0f);
    std::fill (std::begin (wetRightRing), std::end (wetRightRing), 0.0f);
}

void SpringEngine::resetOutputStage() {}

} // namespace tidewinder
