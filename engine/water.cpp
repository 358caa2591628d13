#include "engine/spring_engine.h"

namespace tidewinder
{

void SpringEngine::prepareWater() {}
void SpringEngine::updateWater (const float*) {}
void SpringEngine::resetWater() {}

} // namespace tidewinder
