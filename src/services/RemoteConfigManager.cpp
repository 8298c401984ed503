/*
 * Runs the remote-configuration start-up as a single coroutine: Awake starts StartUp, which
 * suspends after each SDK request until the callback marks a shared answer as done.
 * RegisterDefaults gathers the stored settings, the added defaults and the typed table into one
 * map for the SDK. CopyValuesIntoTable later asks for the same table keys and overwrites each
 * entry's text. Listeners are told last, once the table and the link are in place.
 */
#include "services/RemoteConfigManager.h"

#include <charconv>
#include <memory>

#include "data/GameplayConstantZuro.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdManager.h"

namespace hideout {

// The switch has no default, so a compiler that checks enum switches can point out an enumerator
// left without a name. Values cast from a number outside 0 to 3 fall through to the last return.
std::string_view RemoteConfigDataTypeName(RemoteConfigDataType type) {
    switch (type) {
        case RemoteConfigDataType::Bool:
            return "Bool";
        case RemoteConfigDataType::Int:
            return "Int";
        case RemoteConfigDataType::Float:
            return "Float";
        case RemoteConfigDataType::String:
            return "String";
    }
    return "Unknown";
}

namespace {

// An SDK completion the start-up routine waits for. The callback owns it, so a routine stopped
// before the SDK answers leaves nothing dangling.
template <class T>
struct SdkAnswer {
    // Polled by the waiting routine. Callbacks that carry a value fill Value first and set this
    // last, so a waiter that sees true can read Value.
    bool Done = false;
    T Value{};
};

// A single-precision number in its shortest text form (2.5, 0.1, 1e+10).
std::string FloatText(float v) {
    // to_chars writes no terminating zero, so the string is built from the range up to r.ptr. The
    // shortest float text, even one like -1.17549435e-38 with its 15 characters, fits easily.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

void RemoteConfigManager::Awake() {
    // An instance whose claim fails stops here, so it never starts a second fetch.
    if (!ClaimInstance(Ins, this, true)) return;
    StartCoroutine(StartUp());
}

void RemoteConfigManager::OnDestroy() { ReleaseInstance(Ins, this); }

void RemoteConfigManager::SetDefault(const std::string& key, const std::string& defaultValue) {
    // The SDK receives the whole map in one call, so an entry added after that would never reach
    // it.
    if (defaultsHandedOver) {
        Log::Error("RemoteConfigManager::SetDefault(" + key + ") after the defaults went to the SDK; ignored");
        return;
    }
    // A repeated key replaces the earlier text, and RegisterDefaults can still replace this one if
    // the key is also its own.
    defaults[key] = defaultValue;
}

Routine RemoteConfigManager::StartUp() {
    // Polled, so the ad service may appear later than this component; the null test has to come
    // before the flag is read.
    co_await WaitUntil([] { return AdManager::Ins && AdManager::Ins->CanInitAnalytics; });
    stage = "waiting";
    co_await WaitForSecondsRealtime(StartDelaySeconds);

    stage = "checking dependencies";
    // Shared by the callback and the wait below, so it lives until the last of them lets go.
    auto check = std::make_shared<SdkAnswer<SdkDependencyStatus>>();
    GetWorld().Service<Sdks>().RemoteConfig().CheckDependenciesAsync([check](SdkDependencyStatus s) {
        check->Value = s;
        check->Done = true;
    });
    co_await WaitUntil([check] { return check->Done; });
    if (check->Value != SdkDependencyStatus::Available) {
        stage = "failed";
        Log::Error("FirebaseInitFalse");
        co_return;
    }
    Log::Info("FirebaseInitComplete");
    Log::Info("Enabling data collection.");
    AnalyticsSdk& analytics = GetWorld().Service<Sdks>().Analytics();
    // Done before the remote-configuration requests, so collection is on even if a later answer
    // never arrives.
    analytics.SetCollectionEnabled(true);
    Log::Info("Set user properties.");
    analytics.SetUserProperty("sign_up_method", "Google");
    analytics.SetSessionTimeout(30 * 60);

    // Tested again because the instance may have gone during the waits above, and RegisterDefaults
    // dereferences it unchecked. The stage still reads "checking dependencies" while this waits.
    co_await WaitUntil([] { return AdManager::Ins != nullptr; });
    stage = "setting defaults";
    RegisterDefaults();
    auto defaultsSet = std::make_shared<SdkAnswer<bool>>();
    GetWorld().Service<Sdks>().RemoteConfig().SetDefaultsAsync(defaults, [defaultsSet] { defaultsSet->Done = true; });
    co_await WaitUntil([defaultsSet] { return defaultsSet->Done; });

    stage = "fetching";
    auto fetched = std::make_shared<SdkAnswer<bool>>();
    GetWorld().Service<Sdks>().RemoteConfig().FetchAsync(0, [fetched] { fetched->Done = true; });
    co_await WaitUntil([fetched] { return fetched->Done; });
    Log::Info("Firebase Fetch Complete");
    const RemoteFetchStatus status = GetWorld().Service<Sdks>().RemoteConfig().LastFetchStatus();
    lastFetchStatus = std::string(RemoteFetchStatusName(status));
    if (status == RemoteFetchStatus::Success) {
        stage = "activating";
        auto activated = std::make_shared<SdkAnswer<bool>>();
        GetWorld().Service<Sdks>().RemoteConfig().ActivateAsync([activated](bool changed) {
            activated->Value = changed;
            activated->Done = true;
        });
        co_await WaitUntil([activated] { return activated->Done; });
    }

    const RemoteConfigSdk& sdk = GetWorld().Service<Sdks>().RemoteConfig();
    CopyValuesIntoTable(sdk);
    // No instance is required this late: without one the key is empty and only the suffix is
    // looked up.
    const std::string key = AdManager::Ins ? AdManager::Ins->GetKey() : std::string();
    const std::string link = MyAPIExtention::CheckCorrect(sdk.GetValue(key + MoreGameLinkSuffix).AsString());
    // An empty result leaves the link already in the store untouched.
    if (!link.empty()) SetMoreGameLink(GetWorld(), link);
    stage = "complete";
    // Set after the table and the link and before the event, so a callback that reads
    // IsFetchComplete or RemoteData sees the final state.
    isFetchComplete = true;
    OnFetchComplete.Raise();
}

// Later assignments win: table entries are written last and replace a SetDefault value with the
// same key. If GetKey() gives "abc", the first three keys are "abc", "abc_more_game_link" and
// "abc_notification_setting". The caller must make sure AdManager::Ins exists.
void RemoteConfigManager::RegisterDefaults() {
    KeyValueStore& store = GetWorld().Service<PlayerPrefs>().Store();
    const std::string key = AdManager::Ins->GetKey();
    defaults[key] = store.GetString(AdManager::ADS_SETTING, AdManager::EmptyMarker);
    defaults[key + MoreGameLinkSuffix] = MoreGameLink(GetWorld());
    defaults[key + NotificationSettingSuffix] = AdManager::EmptyMarker;
    for (const RemoteConfigData& entry : RemoteData) defaults[entry.Key] = entry.Data;
    defaultsHandedOver = true;
}

// The entry's own type decides how the SDK's value is read, and the result goes back to text in
// the same entry, so Key and DataType never change here.
void RemoteConfigManager::CopyValuesIntoTable(const RemoteConfigSdk& sdk) {
    for (RemoteConfigData& entry : RemoteData) {
        const RemoteConfigValue v = sdk.GetValue(entry.Key);
        switch (entry.DataType) {
            case RemoteConfigDataType::Bool:
                entry.Data = v.AsBool() ? "True" : "False";
                break;
            // For example 4294967301, which is 2^32 + 5, is stored as "5", and 2147483648 as
            // "-2147483648".
            case RemoteConfigDataType::Int:
                // Cut to 32 bits as the table's integers are.
                entry.Data = std::to_string(static_cast<int32_t>(static_cast<uint32_t>(v.AsInt64())));
                break;
            case RemoteConfigDataType::Float:
                // Narrowing to float first keeps the text short: 0.1 becomes "0.1" instead of the
                // digits of a double.
                entry.Data = FloatText(static_cast<float>(v.AsDouble()));
                break;
            case RemoteConfigDataType::String:
                entry.Data = MyAPIExtention::CheckCorrect(v.AsString());
                break;
            default:
                break;  // an unknown type keeps its text
        }
    }
}

std::string RemoteConfigManager::MoreGameLink(World& world) {
    return world.Service<PlayerPrefs>().Store().GetString(MORE_GAME, "");
}

void RemoteConfigManager::SetMoreGameLink(World& world, const std::string& link) {
    world.Service<PlayerPrefs>().Store().SetString(MORE_GAME, link);
}

bool RemoteConfigManager::OpenMoreGameLink(World& world) {
    const std::string link = MoreGameLink(world);
    if (link.empty()) {
        Log::Error("No more-games link is stored");
        return false;
    }
    return world.Service<Sdks>().Urls().Open(link);
}

OrderedJson RemoteConfigManager::ToState() const {
    OrderedJson j;
    j["IsFetchComplete"] = isFetchComplete;
    j["stage"] = stage;
    j["lastFetchStatus"] = lastFetchStatus.empty() ? OrderedJson(nullptr) : OrderedJson(lastFetchStatus);
    // Created as an array up front, so an empty table still shows as a list.
    OrderedJson table = OrderedJson::array();
    for (const RemoteConfigData& e : RemoteData)
        table.push_back(
            {{"Key", e.Key}, {"DataType", std::string(RemoteConfigDataTypeName(e.DataType))}, {"Data", e.Data}});
    j["RemoteData"] = std::move(table);
    j["MoreGameLink"] = MoreGameLink(GetWorld());
    return j;
}

}  // namespace hideout
