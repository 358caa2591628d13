/*
 * Starts the Python update server as a child process and steers the client's curl requests to it.
 * The server's first line of output, in JSON, names its authority file and its ports. A
 * ScopedLoopbackRoute fills the one process-wide Route, and the curl_easy_init defined here
 * applies that to each handle created while it is set. The mutex is needed because checks create
 * their handles on their own threads. There is one Route, so scopes must not overlap.
 */
#include "update_test_support.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace tidewinder
{
namespace
{

// Bounds how long a server outlives a test program that dies before its destructor can kill it.
constexpr int serverLifetimeSeconds = 120;

struct Route
{
    std::mutex lock;
    std::string authority;
    // Non-null marks a route as active. curl keeps the pointer and does not copy the list, so
    // requests made under a route must be over before the scope frees it.
    curl_slist* connectTo = nullptr;
};

Route& route()
{
    static Route instance;
    return instance;
}

// The first line the server prints; its output ends at the latest when its lifetime is over.
juce::String readLine (juce::ChildProcess& process)
{
    juce::MemoryOutputStream line;
    char c = 0;

    // Reads single bytes so as not to wait for more than the line. If the output ends early, the
    // line is whatever came, possibly empty.
    while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
        line.writeByte (c);

    return line.toUTF8();
}

} // namespace

UpdateTestServer::UpdateTestServer()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("tidewinder-update-test-" + juce::Uuid().toString())) // tests run in parallel
{
    // The script is found beside this source file, so the tests need the source tree at the path
    // it was compiled from.
    const auto script = juce::File (__FILE__).getSiblingFile ("update_test_server.py");
    const auto host = juce::String (TIDEWINDER_UPDATE_HOST).upToFirstOccurrenceOf (":", false, false);

    // Returning early leaves ports void, which isRunning() reports as false. An unparsable first
    // line has the same effect through the default values below.
    if (! folder.createDirectory()
        || ! process.start (juce::StringArray { "/usr/bin/python3", script.getFullPathName(), "--folder", folder.getFullPathName(),
                                                "--host", host, "--lifetime", juce::String (serverLifetimeSeconds) },
                            juce::ChildProcess::wantStdOut))
        return;

    const auto ready = juce::JSON::parse (readLine (process));
    authority = juce::File (ready.getProperty ("authority", {}).toString());
    ports = ready.getProperty ("ports", {});
}

UpdateTestServer::~UpdateTestServer()
{
    // The server goes first, since it puts its marker files into this folder.
    process.kill();
    folder.deleteRecursively();
}

bool UpdateTestServer::waitForRequest (const juce::String& kind, int timeoutMs) const
{
    const auto marker = folder.getChildFile (kind + ".requested");
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! marker.exists())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        juce::Thread::sleep (20);
    }

    return true;
}

ScopedLoopbackRoute::ScopedLoopbackRoute (int port, const juce::File& authority)
{
    auto& r = route();
    const std::lock_guard<std::mutex> guard (r.lock);
    r.authority = authority.getFullPathName().toStdString();
    // The form is host:port:new host:new port, and the empty first two fields match every
    // connection. Only the connection target changes: the certificate is still checked against the
    // host in the URL.
    r.connectTo = curl_slist_append (nullptr, ("::127.0.0.1:" + std::to_string (port)).c_str());
}

ScopedLoopbackRoute::~ScopedLoopbackRoute()
{
    auto& r = route();
    const std::lock_guard<std::mutex> guard (r.lock);
    curl_slist_free_all (r.connectTo);
    r.connectTo = nullptr;
    r.authority.clear();
}

UpdateChecker::Result waitForOutcome (const UpdateChecker& checker, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    auto result = checker.getResult();

    // On a time-out the result still says checking, so a caller that expects an outcome fails on
    // its comparison.
    while (result.status == UpdateChecker::checking && juce::Time::getMillisecondCounter() < deadline)
    {
        juce::Thread::sleep (20);
        result = checker.getResult();
    }

    return result;
}

} // namespace tidewinder

// The network code creates one curl handle per request; in this test program the handles of a
// routed test are pointed at the loopback server and given the test authority before use.
extern "C" CURL* curl_easy_init()
{
    using Init = CURL* (*)();
    // RTLD_NEXT finds the definition after this one, the shared libcurl's; calling curl_easy_init
    // by name would recurse.
    static const auto realInit = reinterpret_cast<Init> (dlsym (RTLD_NEXT, "curl_easy_init"));

    auto* handle = realInit();
    auto& r = tidewinder::route();
    const std::lock_guard<std::mutex> guard (r.lock);

    if (handle != nullptr && r.connectTo != nullptr)
    {
        curl_easy_setopt (handle, CURLOPT_CONNECT_TO, r.connectTo);

        if (! r.authority.empty())
        {
            // curl copies string options, so clearing the authority later does not affect this
            // handle.
            curl_easy_setopt (handle, CURLOPT_CAINFO, r.authority.c_str());
            curl_easy_setopt (handle, CURLOPT_CAPATH, nullptr); // the test authority alone
        }
    }

    return handle;
}
