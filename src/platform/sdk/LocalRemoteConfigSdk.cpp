/*
 * Plays a remote configuration service from a local JSON file. A fetch reads and parses the file
 * in the dispatcher's work step, and its completion parks the values in fetched. They take effect
 * when ActivateAsync copies them to active, which GetValue searches before the defaults, so a
 * fetch alone changes no value that is read.
 */
#include "platform/sdk/LocalRemoteConfigSdk.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace hideout {

std::string_view RemoteFetchStatusName(RemoteFetchStatus status) {
    switch (status) {
        case RemoteFetchStatus::NoFetchYet:
            return "no_fetch_yet";
        case RemoteFetchStatus::Pending:
            return "pending";
        case RemoteFetchStatus::Success:
            return "success";
        case RemoteFetchStatus::Failure:
            return "failure";
        case RemoteFetchStatus::Throttled:
            return "throttled";
    }
    // Reached for a number outside the enum; the cases above cover the named values.
    return "failure";
}

LocalRemoteConfigSdk::LocalRemoteConfigSdk(World& w, LocalRemoteConfigOptions o)
    : world(w), options(std::move(o)), dispatcher(w) {}

LocalRemoteConfigSdk::ServerAnswer LocalRemoteConfigSdk::ReadServer(const std::filesystem::path& file) {
    ServerAnswer a;
    if (file.empty()) {
        // Missing stays false here, so an unset path is logged as an error, unlike a file that is
        // absent.
        a.Error = "no server file was given";
        return a;
    }
    // With an error code, status reports trouble through the type instead of throwing. An absent
    // file sets Missing, which Finish logs as information; a directory or a path that cannot be
    // examined falls to the next test and counts as an error.
    std::error_code ec;
    const auto type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found) {
        a.Missing = true;
        a.Error = file.string() + ": the file does not exist";
        return a;
    }
    if (type != std::filesystem::file_type::regular) {
        a.Error = file.string() + ": not a regular file";
        return a;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        a.Error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
        return a;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        a.Error = file.string() + ": reading failed";
        return a;
    }
    return ParseServer(text.str(), file.string());
}

// The answer is all or nothing: Ok is set after the last value is stored, so each early return
// leaves it false with the reason in Error. Exactly MaxKeys keys are still accepted.
LocalRemoteConfigSdk::ServerAnswer LocalRemoteConfigSdk::ParseServer(std::string_view text, const std::string& source) {
    ServerAnswer a;
    // Counted before anything is built: a huge answer is refused for the cost of one pass.
    if (const size_t keys = CountTopLevelMembers(text); keys > LocalRemoteConfigOptions::MaxKeys) {
        a.Error = source + ": " + std::to_string(keys) + " keys, more than the " +
                  std::to_string(LocalRemoteConfigOptions::MaxKeys) + " a configuration may have";
        return a;
    }
    std::string error;
    const auto doc = ParseJson(text, error, source);
    if (!doc) {
        a.Error = error;
        return a;
    }
    if (!doc->is_object()) {
        a.Error = source + ": not a JSON object";
        return a;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it) a.Values[it.key()] = RemoteConfigValue::TextFromJson(*it);
    a.Ok = true;
    return a;
}

void LocalRemoteConfigSdk::CheckDependenciesAsync(std::function<void(SdkDependencyStatus)> done) {
    // Settled at the call and captured by value, so the completion needs nothing from this object.
    const SdkDependencyStatus answer =
        options.Broken ? SdkDependencyStatus::Unavailable : SdkDependencyStatus::Available;
    dispatcher.Run(
        options.CheckSeconds, [] {},
        [answer, done = std::move(done)] {
            if (done) done(answer);
        });
}

void LocalRemoteConfigSdk::SetDefaultsAsync(const RemoteConfigDefaults& d, std::function<void()> done) {
    // The defaults are in place at once for reads; the completion says the SDK has taken them.
    // They come from the store and the editor: text that is not UTF-8 is repaired here, where it
    // enters, like the fetched values (repaired when their file is parsed).
    defaults.clear();
    // The end hint keeps each insertion cheap while the repaired keys stay in order. If repair
    // makes two keys equal, the first keeps its value, as emplace_hint does not overwrite.
    for (const auto& [key, value] : d) defaults.emplace_hint(defaults.end(), RepairUtf8(key), RepairUtf8(value));
    dispatcher.Run(
        options.DefaultsSeconds, [] {}, std::move(done));
}

// Each path of FetchAsync ends here. The status and error are stored before done is called, so a
// callback that reads them sees this result. A success passes an empty error, which clears the one
// from an earlier failure. The offline flag changes how a failure is logged, not the status.
void LocalRemoteConfigSdk::Finish(RemoteFetchStatus result, std::string error, std::function<void()> done,
                                  bool offline) {
    status = result;
    lastError = std::move(error);
    if (result == RemoteFetchStatus::Failure && offline)
        Log::Info("Remote config fetch failed (no server): " + lastError);
    else if (result == RemoteFetchStatus::Failure)
        Log::Error("Remote config fetch failed: " + lastError);
    if (result == RemoteFetchStatus::Throttled) Log::Error("Remote config fetch throttled: " + lastError);
    if (done) done();
}

// The tests run in order: broken SDK, fresh cache, fetch limit, then the file. Even the answers
// known at once go through the dispatcher, so the status reads pending until the completion runs.
void LocalRemoteConfigSdk::FetchAsync(double cacheExpirationSeconds, std::function<void()> done) {
    const double now = world.GetTime().UnscaledTimeD();
    status = RemoteFetchStatus::Pending;
    if (options.Broken) {
        dispatcher.Run(
            options.FetchSeconds, [] {},
            [this, done = std::move(done)]() mutable {
                Finish(RemoteFetchStatus::Failure, "the SDK's dependencies are unavailable", std::move(done));
            });
        return;
    }
    // With an expiration of 3600 and a last success at 100 s, a call at 3699 s succeeds without
    // reading the file, and one at 3700 s goes on. Zero skips the cache. A cached success leaves
    // fetchedVersion alone, so it gives ActivateAsync nothing new.
    if (lastSuccess && cacheExpirationSeconds > 0 && now - *lastSuccess < cacheExpirationSeconds) {
        dispatcher.Run(
            0, [] {},
            [this, done = std::move(done)]() mutable { Finish(RemoteFetchStatus::Success, "", std::move(done)); });
        return;
    }
    // A sliding window: times are appended in rising order, so the expired ones are at the front.
    // With a limit of 5 and a window of 60 s, fetches at 0, 10, 20, 30 and 40 s throttle a call at
    // 59 s; at 60 s the first drops out and the call passes.
    while (!serverFetches.empty() && now - serverFetches.front() >= options.FetchWindowSeconds)
        serverFetches.pop_front();
    if (static_cast<int>(serverFetches.size()) >= options.FetchLimit) {
        std::string why = std::to_string(options.FetchLimit) + " fetches in " +
                          std::to_string(static_cast<int>(options.FetchWindowSeconds)) + " s";
        dispatcher.Run(
            0, [] {},
            [this, why = std::move(why), done = std::move(done)]() mutable {
                Finish(RemoteFetchStatus::Throttled, std::move(why), std::move(done));
            });
        return;
    }
    // Counted when the read is queued, so failed reads and those still under way use up the limit
    // too. Cached and throttled calls do not.
    serverFetches.push_back(now);
    // The work step gets its own copy of the path and hands back an answer by value; the members
    // change in the completion.
    dispatcher.Run<ServerAnswer>(
        options.FetchSeconds, [file = options.ServerFile] { return ReadServer(file); },
        [this, done = std::move(done)](ServerAnswer a) mutable {
            // A failed read leaves fetched and lastSuccess untouched, so values from an earlier
            // fetch can still be activated.
            if (!a.Ok) {
                Finish(RemoteFetchStatus::Failure, std::move(a.Error), std::move(done), a.Missing);
                return;
            }
            fetched = std::move(a.Values);
            // Goes up with each successful read, even if the values are the same as before,
            // because ActivateAsync compares versions and not contents.
            ++fetchedVersion;
            lastSuccess = world.GetTime().UnscaledTimeD();
            Log::Info("Remote config fetched " + std::to_string(fetched.size()) + " values from " +
                      options.ServerFile.string());
            Finish(RemoteFetchStatus::Success, "", std::move(done));
        });
}

void LocalRemoteConfigSdk::ActivateAsync(std::function<void(bool activated)> done) {
    dispatcher.Run(
        options.ActivateSeconds, [] {},
        [this, done = std::move(done)] {
            // Judged when the completion runs, so a fetch that finishes during the delay is
            // included. After two fetches and no activation the versions are 2 and 0: this
            // activation takes the newest values and reports true, and a repeat without another
            // fetch reports false.
            const bool changed = fetchedVersion > activeVersion;
            if (changed) {
                active = fetched;
                activeVersion = fetchedVersion;
            }
            if (done) done(changed);
        });
}

RemoteConfigValue LocalRemoteConfigSdk::GetValue(const std::string& key) const {
    if (auto it = active.find(key); it != active.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, RemoteValueSource::Default};
    // A key in neither map gives a default-constructed value, not an error.
    return {};
}

OrderedJson LocalRemoteConfigSdk::StateJson() const {
    OrderedJson j;
    j["lastFetchStatus"] = std::string(RemoteFetchStatusName(status));
    j["lastFetchError"] = lastError;
    j["serverFile"] = options.ServerFile.string();
    j["broken"] = options.Broken;
    OrderedJson values = OrderedJson::object();
    RemoteConfigDefaults keys = defaults;
    // Insert skips keys already present, so keys becomes the union of both maps but may hold a
    // default where a remote value applies. The loop therefore asks GetValue for the value and its
    // source.
    keys.insert(active.begin(), active.end());
    // The keys are unique (a map's): appended without the ordered object's search per key.
    for (const auto& [key, unused] : keys) {
        const RemoteConfigValue v = GetValue(key);
        AppendNewMember(values, key,
                        {{"value", v.AsString()}, {"source", std::string(RemoteValueSourceName(v.Source()))}});
    }
    j["values"] = std::move(values);
    return j;
}

}  // namespace hideout
