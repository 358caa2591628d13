/*
 * Fetches the published version on a background thread and leaves a status for other threads to
 * poll. start() sets the result to checking and launches the thread; run() then fetches the
 * answer, evaluates it and stores the outcome. streamLock guards the pointer to the stream in
 * flight, which the destructor needs to cancel it, while resultLock guards the result that
 * getResult() copies out.
 */
#include "processor/update_checker.h"

#include "processor/version_order.h"

namespace tidewinder
{
namespace
{

constexpr int connectionTimeoutMs = 6000;
constexpr int readChunkBytes = 4096;
constexpr int exitTimeoutMs = 10000;

} // namespace

UpdateChecker::UpdateChecker()
    : juce::Thread ("Tidewinder update check"),
      manifestUrl ("https://" TIDEWINDER_UPDATE_HOST "/updates/tidewinder/latest.json")
{
}

UpdateChecker::~UpdateChecker()
{
    signalThreadShouldExit();

    {
        const juce::ScopedLock lock (streamLock);

        // Cancelling makes a blocked connect or read return early, so stopThread() below need not
        // wait out the network time-out.
        if (activeStream != nullptr)
            activeStream->cancel();
    }

    stopThread (exitTimeoutMs);
}

void UpdateChecker::start (const juce::String& version, bool silentCheck)
{
    if (isThreadRunning())
        return;

    {
        const juce::ScopedLock lock (resultLock);
        silent = silentCheck;
    }

    // Written without a lock: no check is running at this point, and the thread that reads it
    // starts further down.
    currentVersion = version.isEmpty() ? juce::String ("1.0.0") : version;
    setResult (checking, {});

    if (! startThread())
        setResult (failed, {}); // a check that never ran must not show as running
}

UpdateChecker::Result UpdateChecker::getResult() const
{
    const juce::ScopedLock lock (resultLock);
    return { status, latestVersion, resultSilent };
}

void UpdateChecker::setResult (juce::int32 newStatus, const juce::String& latest)
{
    const juce::ScopedLock lock (resultLock);
    status = newStatus;
    latestVersion = latest;
    // Copied together with the status, so a reader cannot pair an older status with the flag of a
    // check that start() is just setting up.
    resultSilent = silent;
}

void UpdateChecker::run()
{
    const auto answer = fetchAnswer();

    if (! answer.has_value())
        return; // the checker is being destroyed

    const auto outcome = evaluate (*answer, currentVersion);
    setResult (outcome.status, outcome.latestVersion);
}

UpdateChecker::Result UpdateChecker::evaluate (const UpdateAnswer& answer, const juce::String& currentVersion)
{
    const auto latest = publishedVersionOf (answer);

    if (latest.isEmpty())
        return { failed, {} };

    return { isNewerVersion (latest.toStdString(), currentVersion.toStdString()) ? updateAvailable : upToDate, latest };
}

std::optional<UpdateAnswer> UpdateChecker::fetchAnswer()
{
    juce::WebInputStream stream (manifestUrl, false);
    stream.withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (0);

    {
        // The destructor cancels whatever stream it finds here, so none is published after it asked to exit.
        const juce::ScopedLock lock (streamLock);

        if (threadShouldExit())
            return std::nullopt;

        activeStream = &stream;
    }

    // Declared after the stream, so it runs before the stream is destroyed, whichever return is
    // taken; the destructor therefore finds a live stream or null.
    const juce::ScopeGuard unpublish { [this]
    {
        const juce::ScopedLock lock (streamLock);
        activeStream = nullptr;
    } };

    const auto connected = stream.connect (nullptr);

    if (threadShouldExit())
        return std::nullopt;

    UpdateAnswer answer;
    answer.httpStatus = stream.getStatusCode();
    answer.transferOk = connected && ! stream.isError();

    if (! answer.transferOk || ! isManifestStatus (answer.httpStatus))
        return answer;

    juce::MemoryOutputStream body (256);
    char chunk[readChunkBytes];

    // The size is tested before a read, so the body can pass the cap by up to one chunk: at
    // exactly 65536 bytes one more read may bring it to 69632. That excess is what lets
    // publishedVersionOf() tell an oversized body from one that just fits.
    while (! stream.isExhausted() && body.getDataSize() <= maxUpdateAnswerBytes)
    {
        if (threadShouldExit())
            return std::nullopt;

        const auto bytesRead = stream.read (chunk, readChunkBytes);

        if (bytesRead <= 0)
            break;

        body.write (chunk, (size_t) bytesRead);
    }

    if (threadShouldExit())
        return std::nullopt;

    // A stream that broke off (time-out, cut connection, short body) delivered no whole manifest.
    answer.transferOk = ! stream.isError();
    answer.body = body.getMemoryBlock();
    return answer;
}

} // namespace tidewinder
