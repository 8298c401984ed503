/*
 * Game events are turned into analytics events and held in one queue until remote configuration
 * has been fetched and the player has answered the consent question. The LogAnalyticsEvent
 * overloads normalise the name and call Enqueue, which withholds, sends or queues;
 * ReleaseWhenFetched later drains the queue in order through Send. Finish callbacks share that
 * queue, so they keep their place among the events. Consent changes drop waiting events on refusal
 * and add a record of the answer. The first-open event and attribution revenue bypass the queue
 * and check consent themselves.
 */
#include "services/LogEventManager.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/RemoteConfigManager.h"

namespace hideout {

namespace {

// Default stream formatting keeps six significant digits, so 0.0123456789 prints as 0.0123457. It
// serves the log lines only; the events carry the full value.
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

OrderedJson ParamsJson(const std::vector<AnalyticsParameter>& params) {
    OrderedJson j = OrderedJson::object();
    // Visiting keeps each value's own type in the JSON. If two parameters share a name, the later
    // one wins.
    for (const AnalyticsParameter& p : params) std::visit([&](const auto& v) { j[p.Name] = v; }, p.Value);
    return j;
}

}  // namespace

// --- lifecycle -------------------------------------------------------------------------------

void LogEventManager::Awake() {
    const bool first = ClaimInstance(Ins, this, true);
    // Both the first instance and a duplicate apply the switch, as they are created.
    Log::SetEnabled(IsUseDebug);
    // A duplicate stops here, so it neither takes over the hub nor records each consent change a
    // second time.
    if (!first) return;
    GetWorld().Service<AnalyticsLogHub>().SetLog(this);
    GetWorld().Service<PlayerSettings>().OnConsentChange.Add(*this, [this](bool on) { OnConsentChange(on); });
}

void LogEventManager::OnEnable() {
    // Keeps a duplicate from starting routines of its own.
    if (Ins != this) return;
    SocialSdk& social = GetWorld().Service<Sdks>().Social();
    if (!social.IsInitialized()) social.Initialize();
    // One first-open routine at a time: a quick disable and enable must not send it twice.
    StopCoroutine(firstOpenRoutine);
    firstOpenRoutine = StartCoroutine(FirstOpen());
    // Routines stop with the object; a queue left waiting gets its routine back.
    if (!pending.empty() && !IsRoutineRunning(releaseRoutine)) releaseRoutine = StartCoroutine(ReleaseWhenFetched());
}

void LogEventManager::OnDestroy() {
    if (Ins == this) {
        AnalyticsLogHub& hub = GetWorld().Service<AnalyticsLogHub>();
        // The hub is cleared only if it still points to this object; a log set by someone else
        // since then stays.
        if (&hub.Log() == static_cast<IAnalyticsLog*>(this)) hub.SetLog(nullptr);
    }
    ReleaseInstance(Ins, this);
}

Routine LogEventManager::FirstOpen() {
    // Waits as long as it takes, across a late answer too: both the attribution service and the
    // player's consent must be on.
    co_await WaitUntil(
        [this] { return GetWorld().Service<Sdks>().Attribution().IsEnabled() && Consent() == ConsentAnswer::On; });
    Log::Info("LogFirstEvent");
    KeyValueStore& store = GetWorld().Service<PlayerPrefs>().Store();
    // The flag is read after the wait, just before sending, and kept in the store, so later runs
    // end here without sending.
    if (store.GetInt(FIRST_OPEN_EVENT_ATTRIBUTION, 0) != 0) co_return;
    Log::Info("LogFirstOpenEvent " + AttributionFirstOpenEventId);
    GetWorld().Service<Sdks>().Attribution().TrackEvent(AttributionFirstOpenEventId);
    // Written after the event is handed over: a run cut off before this line sends it again at the
    // next start instead of losing it.
    store.SetInt(FIRST_OPEN_EVENT_ATTRIBUTION, 1);
}

// --- the queue -----------------------------------------------------------------------------------

bool LogEventManager::IsReleased() const {
    // A refusal also counts as an answer. The queue must still open then, so that finish callbacks
    // run and the consent record goes out.
    return RemoteConfigManager::Ins && RemoteConfigManager::Ins->IsFetchComplete() &&
           Consent() != ConsentAnswer::Unanswered;
}

ConsentAnswer LogEventManager::Consent() const { return GetWorld().Service<PlayerSettings>().Consent(); }

void LogEventManager::OnConsentChange(bool on) {
    // Switching on leaves the queue alone, so earlier events go out ahead of the consent record.
    if (!on) {
        // What waited for the answer is not sent.
        const auto isEvent = [](const Pending& p) { return !p.Finish && !p.IsConsentRecord; };
        // Counted before erasing. With two events and one callback waiting, withheld rises by 2
        // and the callback stays queued.
        withheld += static_cast<size_t>(std::count_if(pending.begin(), pending.end(), isEvent));
        pending.erase(std::remove_if(pending.begin(), pending.end(), isEvent), pending.end());
    }
    // The last field marks this as the consent record, which Enqueue lets through even when the
    // answer is off.
    Pending record{Form::Single, NormalizeEventName(ConsentEvent), {{"state", on ? "on" : "off"}}, {}, true};
    Enqueue(std::move(record));
}

void LogEventManager::Enqueue(Pending p) {
    // After a refusal ordinary events are counted and discarded; callbacks and the consent record
    // pass on to the steps below.
    if (!p.Finish && !p.IsConsentRecord && Consent() == ConsentAnswer::Off) {
        ++withheld;
        return;
    }
    // Once released, and with nothing older still waiting, an event goes out at once.
    if (pending.empty() && IsReleased()) {
        Send(p);
        return;
    }
    // The front entry makes room for the new one, so the queue never grows past the limit here.
    // The flag keeps the error to one line instead of one per dropped entry.
    if (pending.size() >= MaxPendingEvents) {
        if (!droppedReported)
            Log::Error("Analytics: {} events wait for remote configuration; dropping the oldest from now on",
                       MaxPendingEvents);
        droppedReported = true;
        pending.pop_front();
    }
    pending.push_back(std::move(p));
    // One routine drains the whole queue, so a running one is left to it. On an inactive object
    // the entry just waits, and OnEnable starts the routine.
    if (!IsRoutineRunning(releaseRoutine) && GetGameObject().ActiveInHierarchy())
        releaseRoutine = StartCoroutine(ReleaseWhenFetched());
}

Routine LogEventManager::ReleaseWhenFetched() {
    co_await WaitUntil([this] { return IsReleased(); });
    // Sends may queue more (a finish callback logging an event): those go out in this pass too.
    while (!pending.empty()) {
        // The entry is moved out and removed before sending, because a callback run by Send may
        // call Enqueue and change the queue.
        Pending p = std::move(pending.front());
        pending.pop_front();
        Send(p);
    }
}

void LogEventManager::Send(const Pending& p) {
    // An entry with a callback is not an event: it runs here and reaches neither analytics nor the
    // recent list.
    if (p.Finish) {
        p.Finish();
        return;
    }
    if (p.Shape == Form::Array) Log::Info("LogEvent " + p.Name);
    GetWorld().Service<Sdks>().Analytics().LogEvent(p.Name, p.Params);
    // Keeps a bounded history for ToState; once past RecentEvents the oldest sent event is
    // dropped.
    recent.push_back({{"name", p.Name}, {"params", ParamsJson(p.Params)}});
    if (recent.size() > RecentEvents) recent.pop_front();
}

void LogEventManager::WaitForAnalyticsInit(std::function<void()> finish) {
    // An empty function must not be queued: without a callback the entry would be taken for an
    // event with no name.
    if (!finish) return;
    Pending p;
    p.Finish = std::move(finish);
    // Runs the callback within this call if the queue is empty and released; otherwise it waits
    // behind the entries already there.
    Enqueue(std::move(p));
}

// --- sending ---------------------------------------------------------------------------------------

std::string LogEventManager::NormalizeEventName(std::string_view eventName) {
    std::string out;
    out.reserve(eventName.size());
    bool inRun = false;
    for (char c : eventName) {
        // Plain ASCII ranges, so the result does not depend on the locale and every byte of a
        // non-ASCII letter counts as a separator.
        const bool keep = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (keep) {
            out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            inRun = false;
        } else if (!inRun) {
            // A run of other characters becomes one underscore, and an underscore is itself such a
            // character: "use_Hint!_level_3" becomes "use_hint_level_3". Runs at the ends are kept
            // as well, so "Level 3!" gives "level_3_".
            out += '_';
            inRun = true;
        }
    }
    return out;
}

void LogEventManager::LogAnalyticsEvent(const std::string& eventName) {
    // The form does not change what analytics receives; Send uses it only to decide whether to
    // write a log line.
    Enqueue({Form::Plain, NormalizeEventName(eventName), {}, {}});
}

void LogEventManager::LogAnalyticsEvent(const std::string& eventName, const AnalyticsParameter& param) {
    Enqueue({Form::Single, NormalizeEventName(eventName), {param}, {}});
}

void LogEventManager::LogAnalyticsEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& params) {
    // Stays in the array form whatever the number of parameters, so even a list of one gets its
    // log line when sent.
    Enqueue({Form::Array, NormalizeEventName(eventName), params, {}});
}

// Entry point for the other parameter type. It converts the values and picks the form by count:
// none is plain, one is single, and two or more are an array.
void LogEventManager::LogAnalyticsEvent(std::string_view name, std::vector<AnalyticsParam> params) {
    std::vector<AnalyticsParameter> converted;
    converted.reserve(params.size());
    // The list was taken by value, so names and values can be moved out of it.
    for (AnalyticsParam& p : params)
        std::visit([&](auto& v) { converted.emplace_back(std::move(p.Name), std::move(v)); }, p.Value);
    if (converted.empty())
        LogAnalyticsEvent(std::string(name));
    else if (converted.size() == 1)
        LogAnalyticsEvent(std::string(name), converted.front());
    else
        LogAnalyticsEvent(std::string(name), converted);
}

// --- the events ------------------------------------------------------------------------------------

void LogEventManager::OnLevelStartLogEvent(const std::string& levelName) {
    // The level name may hold spaces or capitals, as the whole string is normalised afterwards:
    // level "Boss 2" gives "level_boss_2_start".
    LogAnalyticsEvent("level_" + levelName + "_start");
}

void LogEventManager::OnLevelCompleteLogEvent(const std::string& levelName) {
    LogAnalyticsEvent("level_" + levelName + "_complete");
}

void LogEventManager::OnUseItemLog(const std::string& ItemName, const std::string& levelName) {
    LogAnalyticsEvent("use_" + ItemName + "_level_" + levelName);
}

void LogEventManager::OnCallShowInterstitialAds(bool HasAds, const std::string& placement) {
    // Naming the vector type selects the overload that keeps the array form. The flag is sent as
    // the text "True" or "False", not as a boolean.
    LogAnalyticsEvent("show_interstitial_ads", std::vector<AnalyticsParameter>{{"has_ads", HasAds ? "True" : "False"},
                                                                               {"placement", placement}});
}

void LogEventManager::OnCallShowRewardedVideoAds(bool HasAds, const std::string& placement) {
    LogAnalyticsEvent("show_rewarded_ads", std::vector<AnalyticsParameter>{{"has_ads", HasAds ? "True" : "False"},
                                                                           {"placement", placement}});
}

void LogEventManager::OnInterstitialNumReach(int numReach) {
    // Widened explicitly to the 64-bit integer type. Only event names are normalised, so the
    // parameter name keeps its capitals.
    LogAnalyticsEvent("impdau_inter_passed", AnalyticsParameter("ImpdauPassed", int64_t{numReach}));
}

void LogEventManager::OnRewardedVideoNumReach(int numReach) {
    LogAnalyticsEvent("impdau_reward_passed", AnalyticsParameter("ImpdauPassed", int64_t{numReach}));
}

double LogEventManager::SecondsSinceStart() const { return GetWorld().GetTime().UnscaledTimeD(); }

void LogEventManager::OnAdsRevenuePaid(const AdInfo& adInfo) {
    // This line is written at once, even if the event below is then queued or withheld.
    Log::Info("FirebaseRevenue {} {} {}", Number(static_cast<float>(SecondsSinceStart())), Number(adInfo.RevenueUsd),
              adInfo.RevenuePrecision);
    const std::string country = GetWorld().Service<Sdks>().Ads().CountryCode();
    LogAnalyticsEvent("ad_impression", std::vector<AnalyticsParameter>{
                                           {"ad_platform", "Applovin"},
                                           {"ad_source", adInfo.NetworkName},
                                           {"ad_unit_name", adInfo.AdUnitId},
                                           {"currency", "USD"},
                                           {"value", adInfo.RevenueUsd},
                                           {"placement", adInfo.Placement},
                                           {"country_code", country},
                                           {"ad_format", std::string(AdFormatName(adInfo.Format))},
                                       });
}

void LogEventManager::OnAdsRevenueAttribution(const AdInfo& adInfo) {
    // Unlike queued events, revenue reported before the player has answered is not kept for later;
    // it is skipped just as after a refusal.
    if (Consent() != ConsentAnswer::On) return;
    Log::Info("AdjustRevenue {} {} {}", Number(static_cast<float>(SecondsSinceStart())), Number(adInfo.RevenueUsd),
              adInfo.RevenuePrecision);
    AdRevenueRecord r;
    r.Source = "applovin_max_sdk";
    r.Revenue = adInfo.RevenueUsd;
    r.Currency = "USD";
    r.Network = adInfo.NetworkName;
    r.AdUnit = adInfo.AdUnitId;
    r.Placement = adInfo.Placement;
    GetWorld().Service<Sdks>().Attribution().TrackAdRevenue(r);
}

// --- state -------------------------------------------------------------------------------------------

OrderedJson LogEventManager::ToState() const {
    // A snapshot for inspection that leaves the queue and the history unchanged.
    OrderedJson j;
    j["fetchComplete"] = RemoteConfigManager::Ins && RemoteConfigManager::Ins->IsFetchComplete();
    j["consent"] = GetWorld().Service<PlayerSettings>().ToState()["consent"];
    j["withheld"] = withheld;
    OrderedJson waiting = OrderedJson::array();
    for (const Pending& p : pending)
        if (!p.Finish) waiting.push_back({{"name", p.Name}, {"params", ParamsJson(p.Params)}});
    j["pending"] = std::move(waiting);
    OrderedJson sent = OrderedJson::array();
    for (const OrderedJson& e : recent) sent.push_back(e);
    j["events"] = std::move(sent);
    return j;
}

}  // namespace hideout
