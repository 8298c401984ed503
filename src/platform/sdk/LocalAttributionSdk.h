#pragma once
// The stand-in install-attribution SDK: enabled StartSeconds after it is created (never, if
// Enabled is false), and every tracked event or ad-revenue record is one line of
// <data dir>/attribution.jsonl, written by the worker thread in order:
//   {"time":"...","type":"event","token":"a1b2c3"}
//   {"time":"...","type":"ad_revenue","source":"...","revenue":0.012,"currency":"USD",
//    "network":"...","adUnit":"...","placement":"shop_back"}
// The last RecentLimit lines are kept in memory for the state dump.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>

#include "platform/core/World.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/storage/Json.h"

namespace hideout {

class JsonLinesWriter;

struct LocalAttributionOptions {
    static constexpr const char* FileName = "attribution.jsonl";
    std::filesystem::path DataDir;  // empty: memory only
    bool Enabled = true;            // false: never reports enabled
    double StartSeconds = 0.5;
    size_t RecentLimit = 50;
};

class LocalAttributionSdk : public AttributionSdk {
public:
    explicit LocalAttributionSdk(World& world, LocalAttributionOptions options = {});
    ~LocalAttributionSdk() override;

    bool IsEnabled() const override { return enabled; }
    void TrackEvent(const std::string& token) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;

    const std::deque<OrderedJson>& Recent() const { return recent; }
    void Flush() { dispatcher.Flush(); }
    // {"enabled", "recent": [...]}
    OrderedJson StateJson() const;

private:
    void Write(OrderedJson line);

    World& world;
    LocalAttributionOptions options;
    bool enabled = false;
    std::deque<OrderedJson> recent;
    std::shared_ptr<JsonLinesWriter> writer;  // worker thread only
    SdkDispatcher dispatcher;
};

}  // namespace hideout
