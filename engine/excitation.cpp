#include "engine/spring_engine.h"

namespace tidewinder
{

void SpringEngine::startPluck() {}
void SpringEngine::startKick() {}
void SpringEngine::setPickHardness (double) {}
void SpringEngine::updatePickPosition() {}
void SpringEngine::renderExcitation (float*, float*) {}
void SpringEngine::resetExcitation() {}

} // namespace tidewinder
