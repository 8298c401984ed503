#pragma once
// The single sink of the game's analytics events: what the player does (equipping, unlocking,
// levels, boosters, roles) and what the ad service does (requests, impressions with revenue,
// milestones). It is the progress store's analytics log (AnalyticsLogHub) while it lives.
//
//  - Event names are normalised before sending: every run of characters outside 0-9, a-z, A-Z
//    becomes one "_", then the name is lower-cased ("LevelBonus__UseSpeed_Hider" is sent as
//    "levelbonus_usespeed_hider"). Parameter names and values are sent as given.
//  - Nothing is sent before remote configuration reports its fetch complete. Events sent
//    earlier wait in ONE queue, in order, and all go out in the frame the fetch completes; an
//    event sent afterwards goes out at once. If the fetch never completes (the analytics SDK's
//    dependency check failed) nothing is ever sent; the queue keeps at most MaxPendingEvents.
//  - Ad revenue goes a second time, at once, to the install-attribution SDK.
//  - The first-open event goes to the attribution SDK once per installation ("FirstOpenEvent"
//    = 1 in the store), as soon as that SDK reports enabled and the player has agreed; it does
//    not wait for remote configuration.
//  - The player's consent (PlayerSettings): until the player has answered, events wait in the
//    queue; a yes lets them go (once remote configuration is complete too), a no drops them and
//    every later one. Either answer is itself sent as ConsentEvent ("state" = "on" or "off"),
//    the one event that goes out without consent. Ad revenue reaches attribution only with a yes.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "data/AnalyticsLog.h"
#include "data/PlayerSettings.h"
#include "platform/core/Component.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/storage/Json.h"

namespace hideout {

class LogEventManager : public Component, public IAnalyticsLog {
public:
    static inline LogEventManager* Ins = nullptr;

    static constexpr const char* FIRST_OPEN_EVENT_ATTRIBUTION = "FirstOpenEvent";
    // Events held while remote configuration has not completed (the oldest go first beyond it).
    static constexpr size_t MaxPendingEvents = 10000;
    // Events kept for the state tree once sent.
    static constexpr size_t RecentEvents = 50;
    // The record of the player's consent answer.
    static constexpr const char* ConsentEvent = "Zuro_Set_Consent";

    LogEventManager() = default;
    LogEventManager(const LogEventManager&) = delete;
    LogEventManager& operator=(const LogEventManager&) = delete;

    // --- editor values (set before the component wakes) ---------------------------------------
    bool IsUseAnalyticsLogEvent = true;  // not consulted: events always go to the analytics SDK
    bool IsUseAttribution = true;        // not consulted
    bool IsUseSocial = false;            // not consulted
    // The game's ordinary log lines on or off, applied once when the component is created.
    bool IsUseDebug = true;
    // The attribution SDK's token of the first-open event.
    std::string AttributionFirstOpenEventId;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // --- sending (each returns at once) ----------------------------------------------------------
    void LogAnalyticsEvent(const std::string& eventName);
    void LogAnalyticsEvent(const std::string& eventName, const AnalyticsParameter& param);
    // Writes "LogEvent <name>" when it goes out.
    void LogAnalyticsEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& params);
    // The progress store's form: no parameter, one, or an array of them.
    void LogAnalyticsEvent(std::string_view name, std::vector<AnalyticsParam> params) override;

    static std::string NormalizeEventName(std::string_view eventName);
    // Runs `finish` once remote configuration's fetch is complete (at once if it is), after the
    // events already waiting.
    void WaitForAnalyticsInit(std::function<void()> finish);
    bool IsReleased() const;

    // --- the game's and the ad service's events ----------------------------------------------
    void OnLevelStartLogEvent(const std::string& levelName);
    void OnLevelCompleteLogEvent(const std::string& levelName);
    void OnUseItemLog(const std::string& ItemName, const std::string& levelName);
    void OnCallShowInterstitialAds(bool HasAds, const std::string& placement);
    void OnCallShowRewardedVideoAds(bool HasAds, const std::string& placement);
    void OnInterstitialNumReach(int numReach);
    void OnRewardedVideoNumReach(int numReach);
    // "ad_impression" with its eight parameters.
    void OnAdsRevenuePaid(const AdInfo& adInfo);
    // The ad-revenue record to the install-attribution SDK (not held back).
    void OnAdsRevenueAttribution(const AdInfo& adInfo);

    size_t PendingCount() const { return pending.size(); }
    // Events dropped because the player said no.
    size_t WithheldCount() const { return withheld; }
    // {"fetchComplete", "consent", "withheld", "pending": [...], "events": [...]}, events as sent
    // (normalised names).
    OrderedJson ToState() const;

private:
    enum class Form { Plain, Single, Array };
    struct Pending {
        Form Shape = Form::Plain;
        std::string Name;  // normalised
        std::vector<AnalyticsParameter> Params;
        std::function<void()> Finish;  // WaitForAnalyticsInit entries carry only this
        bool IsConsentRecord = false;
    };

    void Enqueue(Pending p);
    void OnConsentChange(bool on);
    ConsentAnswer Consent() const;
    void Send(const Pending& p);
    Routine ReleaseWhenFetched();
    Routine FirstOpen();
    double SecondsSinceStart() const;

    std::deque<Pending> pending;
    RoutineHandle releaseRoutine;
    bool droppedReported = false;
    RoutineHandle firstOpenRoutine;
    std::deque<OrderedJson> recent;
    size_t withheld = 0;
};

}  // namespace hideout
