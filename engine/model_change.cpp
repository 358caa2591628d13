#include "engine/spring_engine.h"

namespace tidewinder
{

void SpringEngine::requestModelIfChanged() {}
void SpringEngine::takeFinishedModel() {}

float SpringEngine::advanceCrossfade()
{
    return crossfade.gain;
}

void SpringEngine::settleCrossfadeForReset()
{
    crossfade.state = 0;
    crossfade.gain = 1.0f;
}

} // namespace tidewinder
