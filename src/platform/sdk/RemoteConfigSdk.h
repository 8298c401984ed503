#pragma once
// The remote-configuration SDK as the remote-configuration service needs it: a dependency check,
// defaults from a key -> value map, a fetch with a cache expiry, the last fetch's status,
// activating fetched values and reading a value by key (see RemoteConfigValue for the types).
// Every completion runs on the main thread on a later frame than the call.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/sdk/RemoteConfigValue.h"

namespace hideout {

enum class SdkDependencyStatus { Available, Unavailable };

// NoFetchYet until the first fetch ends; Pending while one runs.
enum class RemoteFetchStatus { NoFetchYet, Pending, Success, Failure, Throttled };
// "no_fetch_yet", "pending", "success", "failure", "throttled"
std::string_view RemoteFetchStatusName(RemoteFetchStatus status);

using RemoteConfigDefaults = std::map<std::string, std::string>;

class RemoteConfigSdk {
public:
    virtual ~RemoteConfigSdk() = default;

    // Checks (and would repair) what the SDK needs on the device. Nothing else is meant to be
    // used when the answer is Unavailable.
    virtual void CheckDependenciesAsync(std::function<void(SdkDependencyStatus)> done) = 0;
    // Replaces the defaults; `done` when they are in place.
    virtual void SetDefaultsAsync(const RemoteConfigDefaults& defaults, std::function<void()> done) = 0;
    // Asks the server for values, unless the last successful fetch is younger than
    // `cacheExpirationSeconds` (0: always ask). `done` when it has ended, whatever the result:
    // read LastFetchStatus. Fetched values take effect only once activated.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void()> done) = 0;
    virtual RemoteFetchStatus LastFetchStatus() const = 0;
    // Makes the last fetched values the active ones; `done(true)` if that changed anything.
    virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace hideout
