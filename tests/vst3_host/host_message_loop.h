#pragma once

#include <functional>

// For the tests that put the editor on the desktop (Linux).
namespace tidewinder::host
{

// Runs the host's message loop (and through it the plug-in's timers and X events) for a while.
void runMessagesFor (int milliseconds);

// Runs the message loop until the condition holds, for at most `timeoutMilliseconds`; whether it held.
// What the X server and an emulated audio thread do takes its own time.
bool runMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds);

} // namespace tidewinder::host
