/*
 * Builds spring models on a separate thread: a request is taken from one exchange, built into
 * scratch and published through the other.
 */
#include "engine/model_worker.h"

#include "engine/spring_model_builder.h"

#include <chrono>

namespace tidewinder
{

ModelWorker::~ModelWorker()
{
    stop();
}

void ModelWorker::start()
{
    stop();

    if (scratch == nullptr)
        scratch = std::make_unique<SpringModel>();

    // Set before the thread exists, because run() tests it first and would return at once on
    // false.
    running.store (true);

    try
    {
        thread = std::thread (&ModelWorker::run, this);
    }
    catch (...)
    {
        // Leave the worker plainly stopped, so the engine stays in its released state.
        running.store (false);
        throw;
    }
}

void ModelWorker::stop()
{
    running.store (false);

    // Not joinable before the first start or after an earlier stop, so stopping twice is harmless.
    if (thread.joinable())
        thread.join();
}

void ModelWorker::run()
{
    ModelRequest request;

    while (running.load())
    {
        if (requests.take (request))
        {
            buildSpringModel (*scratch, request);
            models.publish (*scratch);
            continue;
        }

        std::this_thread::sleep_until (std::chrono::steady_clock::now() + std::chrono::milliseconds (5));
    }
}

} // namespace tidewinder
