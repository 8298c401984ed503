#pragma once
// The stand-in remote-configuration SDK. Its "server" is a JSON object in a file (the app's
// --remote-config FILE, else <data dir>/remote_config.json), read and parsed on the worker thread
// at every fetch that reaches the server:
//   {"ad_tuning": "{\"IsShowBanner\":true}", "countdown_seconds": 30, "reminders_on": true}
// No file, a file that cannot be read, one that is not a JSON object or one with more than
// MaxKeys keys is a failed fetch: an error line names the file and the reason, and the values in
// force stay (the defaults until a fetch succeeds). Reading, activating and typed reads take time
// linear in the keys (log n a key at most).
//
// Limits, like a real service: at most FetchLimit server fetches per FetchWindowSeconds
// (unscaled); more are Throttled without reading anything. A fetch inside the cache expiry
// succeeds at once from the last fetched values.
//
// Broken (the app's --remote-config-broken) makes the dependency check answer Unavailable and
// every fetch fail.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/sdk/RemoteConfigSdk.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/storage/Json.h"

namespace hideout {

struct LocalRemoteConfigOptions {
    // Keys a configuration may have; a real service allows a few thousand.
    static constexpr size_t MaxKeys = 10000;
    static constexpr const char* FileName = "remote_config.json";
    std::filesystem::path ServerFile;  // empty: every fetch fails (no server)
    bool Broken = false;
    double CheckSeconds = 0.2;
    double DefaultsSeconds = 0.0;
    double FetchSeconds = 1.0;
    double ActivateSeconds = 0.0;
    int FetchLimit = 5;
    double FetchWindowSeconds = 3600;
};

class LocalRemoteConfigSdk : public RemoteConfigSdk {
public:
    explicit LocalRemoteConfigSdk(World& world, LocalRemoteConfigOptions options = {});

    void CheckDependenciesAsync(std::function<void(SdkDependencyStatus)> done) override;
    void SetDefaultsAsync(const RemoteConfigDefaults& defaults, std::function<void()> done) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) override;
    RemoteFetchStatus LastFetchStatus() const override { return status; }
    void ActivateAsync(std::function<void(bool activated)> done) override;
    RemoteConfigValue GetValue(const std::string& key) const override;

    // Why the last fetch failed (empty after a success).
    const std::string& LastFetchError() const { return lastError; }
    const LocalRemoteConfigOptions& Options() const { return options; }
    // {"lastFetchStatus", "lastFetchError", "serverFile", "values": {key: {"value", "source"}}}
    OrderedJson StateJson() const;

    struct ServerAnswer {
        bool Ok = false;
        // No server file at all: the offline case, an ordinary failed fetch.
        bool Missing = false;
        RemoteConfigDefaults Values;
        std::string Error;
    };
    // Reads the server file (worker thread; also usable on its own).
    static ServerAnswer ReadServer(const std::filesystem::path& file);
    // The answer in `text` (the file's contents); `source` names it in errors.
    static ServerAnswer ParseServer(std::string_view text, const std::string& source);

private:
    // `offline`: the fetch failed only because there is no server to ask (an ordinary line, not an error).
    void Finish(RemoteFetchStatus result, std::string error, std::function<void()> done, bool offline = false);

    World& world;
    LocalRemoteConfigOptions options;
    RemoteConfigDefaults defaults;
    RemoteConfigDefaults fetched, active;
    uint64_t fetchedVersion = 0, activeVersion = 0;
    RemoteFetchStatus status = RemoteFetchStatus::NoFetchYet;
    std::string lastError;
    std::optional<double> lastSuccess;  // unscaled time of the last successful server fetch
    std::deque<double> serverFetches;   // unscaled times, for the throttle
    SdkDispatcher dispatcher;
};

}  // namespace hideout
