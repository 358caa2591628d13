#include "engine/spring_engine.h"

namespace tidewinder
{

void SpringEngine::publishSnapshot()
{
    samplesSinceSnapshot = 0;
}

} // namespace tidewinder
