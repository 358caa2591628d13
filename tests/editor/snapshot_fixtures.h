#pragma once

#include "engine/spring_engine.h"
#include "tests/engine/engine_test_support.h"

#include <vector>

namespace tidewinder::testing
{

// The snapshot the engine publishes after `seconds` of silent input with the given parameters,
// plucked (and kicked, when asked) at the start: the springs ringing as the editor would see them.
inline DisplaySnapshot ringingSnapshot (EngineParams params, double seconds = 0.05, bool kick = false)
{
    SpringEngine engine (test::inlineConfig());

    constexpr int blockSize = 256;
    engine.prepare (48000.0, blockSize, params);
    params.pluckCount += 1;
    if (kick)
        params.kickCount += 1;
    engine.setParameters (params);

    std::vector<float> silence (blockSize, 0.0f), left (blockSize), right (blockSize);
    for (int done = 0; done < (int) (seconds * 48000.0); done += blockSize)
        engine.process (silence.data(), silence.data(), left.data(), right.data(), blockSize);

    DisplaySnapshot snapshot;
    engine.getSnapshotMailbox().take (snapshot);
    return snapshot;
}

// The default program with the given number of springs in Bands mode.
inline EngineParams bandsParams (int springs)
{
    EngineParams params;
    params.mode = true;
    params.springs = springs;
    return params;
}

} // namespace tidewinder::testing
