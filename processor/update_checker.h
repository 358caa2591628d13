#pragma once

#include <juce_core/juce_core.h>

#include <optional>

#include "processor/update_answer.h"

namespace tidewinder
{

// Asks the maker's update server, on its own thread, which version is the latest and keeps the
// outcome for the editor. One check per start; destroying the checker cancels a check in flight.
class UpdateChecker : public juce::Thread
{
public:
    enum Status : juce::int32
    {
        idle = 0,
        checking = 1,
        upToDate = 2,
        updateAvailable = 3,
        failed = 4
    };

    struct Result
    {
        juce::int32 status = idle;
        juce::String latestVersion;
        bool silent = false; // the check that produced the status was started automatically
    };

    UpdateChecker();
    ~UpdateChecker() override;

    // Starts one check against currentVersion ("1.0.0" when empty) unless one is running.
    void start (const juce::String& currentVersion, bool silent);

    Result getResult() const;
    void setResult (juce::int32 status, const juce::String& latest);

    // What an answer tells a check against currentVersion: failed when it holds no usable manifest,
    // else updateAvailable or upToDate with the published version. Pure; silent is left false, as
    // it belongs to the check, not to the answer.
    static Result evaluate (const UpdateAnswer& answer, const juce::String& currentVersion);

    void run() override;

private:
    // The server's answer, or nothing when the thread was asked to exit meanwhile.
    std::optional<UpdateAnswer> fetchAnswer();

    const juce::URL manifestUrl;
    juce::String currentVersion;
    bool silent = false;

    juce::CriticalSection streamLock;
    juce::WebInputStream* activeStream = nullptr;

    juce::CriticalSection resultLock;
    juce::int32 status = idle;
    juce::String latestVersion;
    bool resultSilent = false;

    JUCE_DECLARE_NON_COPYABLE (UpdateChecker)
};

} // namespace tidewinder
