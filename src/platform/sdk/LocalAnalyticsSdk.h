#pragma once
// The stand-in analytics SDK. Each event becomes one line of <data dir>/analytics.jsonl,
//   {"time":"2026-12-23T05:53:52.1234567+01:00","name":"show_rewarded_ads","params":{"has_ads":"True"}}
// written by the worker thread in the order the events were sent (the time is the device wall
// clock when the event was sent). The last RecentLimit events are also kept in memory for the
// state dump. Without a data dir nothing is written.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/storage/Json.h"

namespace hideout {

class JsonLinesWriter;

struct LocalAnalyticsOptions {
    static constexpr const char* FileName = "analytics.jsonl";
    std::filesystem::path DataDir;  // empty: memory only
    bool Available = true;          // false: the SDK's dependencies are broken
    size_t RecentLimit = 50;
};

class LocalAnalyticsSdk : public AnalyticsSdk {
public:
    explicit LocalAnalyticsSdk(World& world, LocalAnalyticsOptions options = {});
    ~LocalAnalyticsSdk() override;

    bool IsAvailable() const override { return options.Available; }
    void SetCollectionEnabled(bool enabled) override { collecting = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSessionTimeout(double seconds) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params = {}) override;

    bool IsCollectionEnabled() const { return collecting; }
    double SessionTimeout() const { return sessionTimeout; }
    const OrderedJson& UserProperties() const { return userProperties; }
    // The most recent events as written to the file, oldest first.
    const std::deque<OrderedJson>& Recent() const { return recent; }
    // Waits until every event sent so far is in the file.
    void Flush() { dispatcher.Flush(); }
    // {"available", "collecting", "userProperties", "recent": [...]}
    OrderedJson StateJson() const;

    // One event as its file line (without the line end).
    static OrderedJson EventJson(const std::string& time, const std::string& name,
                                 const std::vector<AnalyticsParameter>& params);

private:
    World& world;
    LocalAnalyticsOptions options;
    bool collecting = true;
    double sessionTimeout = 30 * 60;
    OrderedJson userProperties = OrderedJson::object();
    std::deque<OrderedJson> recent;
    // Used on the worker thread only.
    std::shared_ptr<JsonLinesWriter> writer;
    SdkDispatcher dispatcher;
};

}  // namespace hideout
