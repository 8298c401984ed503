/*
 * Records tracked events and ad revenue as JSON lines: both track methods build an object with a
 * time and a type, and Write keeps it in a bounded list and queues its text for the worker. The
 * enabled flag is set by a delayed completion. The track methods do not look at it, so what is
 * sent before then is recorded too.
 */
#include "platform/sdk/LocalAttributionSdk.h"

#include "platform/core/Log.h"
#include "platform/sdk/JsonLinesWriter.h"

namespace hideout {

LocalAttributionSdk::LocalAttributionSdk(World& w, LocalAttributionOptions o)
    : world(w),
      options(std::move(o)),
      writer(std::make_shared<JsonLinesWriter>(options.DataDir.empty() ? std::filesystem::path()
                                                                       : options.DataDir / options.FileName)),
      dispatcher(w) {
    if (!options.Enabled) return;
    // The work step is empty: the dispatcher serves as a timer here. The completion writes to this
    // object, which is why dispatcher is declared last and so destroyed before the other members.
    dispatcher.Run(
        options.StartSeconds, [] {},
        [this] {
            enabled = true;
            Log::Info("Attribution: enabled");
        });
}

LocalAttributionSdk::~LocalAttributionSdk() = default;

void LocalAttributionSdk::Write(OrderedJson line) {
    // The text must be made before line is moved into recent, as the move leaves nothing to dump.
    std::string text = DumpCompact(line);
    recent.push_back(std::move(line));
    while (recent.size() > options.RecentLimit) recent.pop_front();
    dispatcher.Background([w = writer, text = std::move(text)] { w->Append(text); });
}

void LocalAttributionSdk::TrackEvent(const std::string& token) {
    if (token.empty()) {
        Log::Error("Attribution: an event needs a token; dropped");
        return;
    }
    OrderedJson j;
    j["time"] = world.GetWallClock().Now().ToRoundTrip();
    j["type"] = "event";
    j["token"] = token;
    Write(std::move(j));
}

void LocalAttributionSdk::TrackAdRevenue(const AdRevenueRecord& r) {
    OrderedJson j;
    j["time"] = world.GetWallClock().Now().ToRoundTrip();
    j["type"] = "ad_revenue";
    j["source"] = r.Source;
    j["revenue"] = r.Revenue;
    j["currency"] = r.Currency;
    j["network"] = r.Network;
    j["adUnit"] = r.AdUnit;
    j["placement"] = r.Placement;
    Write(std::move(j));
}

OrderedJson LocalAttributionSdk::StateJson() const {
    OrderedJson j;
    j["enabled"] = enabled;
    OrderedJson list = OrderedJson::array();
    for (const auto& e : recent) list.push_back(e);
    j["recent"] = std::move(list);
    return j;
}

}  // namespace hideout
