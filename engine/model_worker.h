#pragma once

#include "engine/model_request.h"
#include "engine/spring_model.h"
#include "engine/three_slot_exchange.h"

#include <atomic>
#include <memory>
#include <thread>

namespace tidewinder
{

using RequestMailbox = ThreeSlotExchange<ModelRequest>;   // audio thread -> worker
using ModelTripleBuffer = ThreeSlotExchange<SpringModel>; // worker -> audio thread

// The thread that builds spring models off the audio thread. It polls its request mailbox every 5 ms
// rather than waiting on an event, so the audio thread never has to signal anything: requests posted
// while a build runs replace one another, and only the newest is built.
class ModelWorker
{
public:
    ModelWorker() = default;
    ~ModelWorker();

    ModelWorker (const ModelWorker&) = delete;
    ModelWorker& operator= (const ModelWorker&) = delete;

    // Stops any running thread, creates the scratch model once, then starts the thread. Throws
    // std::system_error when the thread cannot be created; the worker is then stopped.
    void start();

    // Clears the running flag and joins the thread: within one build plus 5 ms. Must not be called
    // from the worker thread itself.
    void stop();

    bool isRunning() const noexcept { return running.load(); }

    RequestMailbox requests;
    ModelTripleBuffer models;

private:
    void run();

    std::thread thread;
    std::atomic<bool> running { false };
    std::unique_ptr<SpringModel> scratch;
};

} // namespace tidewinder
