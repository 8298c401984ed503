#pragma once
// Remote configuration: once the ad service allows it (CanInitAnalytics), waits 6 s of real time,
// checks the analytics SDK's dependencies, registers the defaults, fetches (cache expiry 0:
// always ask), activates what a successful fetch brought, copies the values into the typed table
// RemoteData, stores a non-empty more-games link ("MoreGame"), and then sets IsFetchComplete and
// raises OnFetchComplete, once. The ad service then applies the remote tuning, the analytics
// sink releases its held events, the reminders take the remote reminder list.
//
// A failed or throttled fetch still completes, with the registered defaults (for the tuning and
// the link those are the stored values). A failed dependency check ("FirebaseInitFalse") is a dead
// end for the run: IsFetchComplete stays false and no analytics event is ever sent.
//
// Remote keys, with K = AdManager's key (GetKey()): K (ad tuning JSON, default the stored
// "AdsSetting" or "O"), K + "_more_game_link" (default the stored link), K +
// "_notification_setting" (default "O"), and every RemoteData key (default its Data).
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/storage/Json.h"
#include "services/RemoteConfigData.h"

namespace hideout {

class RemoteConfigSdk;
class World;

class RemoteConfigManager : public Component {
public:
    static inline RemoteConfigManager* Ins = nullptr;

    static constexpr const char* MORE_GAME = "MoreGame";
    static constexpr const char* MoreGameLinkSuffix = "_more_game_link";
    static constexpr const char* NotificationSettingSuffix = "_notification_setting";
    // Real seconds between the ad service's go-ahead and the dependency check.
    static constexpr float StartDelaySeconds = 6.f;

    RemoteConfigManager() = default;
    RemoteConfigManager(const RemoteConfigManager&) = delete;
    RemoteConfigManager& operator=(const RemoteConfigManager&) = delete;

    // --- editor values (set before the component wakes) ---------------------------------------
    bool IsUseRemoteConfig = true;  // not consulted
    // The typed table; entry 0 is the in-match ad countdown, a whole number of seconds.
    std::vector<RemoteConfigData> RemoteData;

    // Called once when the values are in place; a callback added afterwards is never called.
    Event<> OnFetchComplete;
    bool IsFetchComplete() const { return isFetchComplete; }

    void Awake() override;
    void OnDestroy() override;

    // One more default; effective only before the defaults are handed to the SDK.
    void SetDefault(const std::string& key, const std::string& defaultValue);

    // The more-games link in the store ("MoreGame", empty when none).
    static std::string MoreGameLink(World& world);
    static void SetMoreGameLink(World& world, const std::string& link);
    // Opens the stored link through the SDK's URL opener (http and https only); false if there is
    // none or it is refused.
    static bool OpenMoreGameLink(World& world);

    // Where the chain is: "waiting for the ad service", "waiting", "checking dependencies",
    // "setting defaults", "fetching", "activating", "complete", "failed".
    const std::string& Stage() const { return stage; }
    // For the state tree ("remote").
    OrderedJson ToState() const;

private:
    Routine StartUp();
    void RegisterDefaults();
    void CopyValuesIntoTable(const RemoteConfigSdk& sdk);

    std::map<std::string, std::string> defaults;
    bool defaultsHandedOver = false;
    bool isFetchComplete = false;
    std::string stage = "waiting for the ad service";
    std::string lastFetchStatus;
};

}  // namespace hideout
