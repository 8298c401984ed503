/*
 * Turns each accepted event into a JSON object stamped with the device wall clock, dumps it to
 * text and queues that text for the dispatcher's worker, which appends it through the shared
 * writer. The object itself goes into a bounded list that feeds the state dump. User properties
 * and the session timeout are held in memory and add nothing to the event lines.
 */
#include "platform/sdk/LocalAnalyticsSdk.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/sdk/JsonLinesWriter.h"

namespace hideout {

// The writer's path is read from options, not from o, which has been moved from by then. This
// relies on options being declared before writer, as members are initialised in declaration order.
LocalAnalyticsSdk::LocalAnalyticsSdk(World& w, LocalAnalyticsOptions o)
    : world(w),
      options(std::move(o)),
      writer(std::make_shared<JsonLinesWriter>(options.DataDir.empty() ? std::filesystem::path()
                                                                       : options.DataDir / options.FileName)),
      dispatcher(w) {}

// The dispatcher (declared last) finishes the queued writes before the writer goes.
LocalAnalyticsSdk::~LocalAnalyticsSdk() = default;

OrderedJson LocalAnalyticsSdk::EventJson(const std::string& time, const std::string& name,
                                         const std::vector<AnalyticsParameter>& params) {
    OrderedJson p = OrderedJson::object();
    for (const AnalyticsParameter& param : params) {
        // The visit assigns the value with the type it holds, not as text. Two parameters of the
        // same name leave one member with the later value.
        std::visit([&](const auto& v) { p[param.Name] = v; }, param.Value);
    }
    OrderedJson j;
    j["time"] = time;
    j["name"] = name;
    j["params"] = std::move(p);
    return j;
}

void LocalAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
    if (name.empty()) {
        Log::Error("Analytics: an event needs a name; dropped");
        return;
    }
    // Tested after the name, so a nameless event logs its error even while collection is off. An
    // event stopped here reaches neither recent nor the file.
    if (!options.Available || !collecting) return;
    OrderedJson event = EventJson(world.GetWallClock().Now().ToRoundTrip(), name, params);
    // Text is made on the main thread; the worker only writes it, in queue order.
    std::string line = DumpCompact(event);
    recent.push_back(std::move(event));
    while (recent.size() > options.RecentLimit) recent.pop_front();
    // The closure owns the text and a share of the writer, so the worker touches no other member
    // of this object.
    dispatcher.Background([w = writer, line = std::move(line)] { w->Append(line); });
}

void LocalAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    if (name.empty()) {
        Log::Error("Analytics: a user property needs a name");
        return;
    }
    userProperties[name] = value;
}

void LocalAnalyticsSdk::SetSessionTimeout(double seconds) {
    // NaN fails every comparison, so the second test alone would let it through. A refused value
    // leaves the earlier timeout in place.
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Error("Analytics: the session timeout must be a positive number of seconds");
        return;
    }
    sessionTimeout = seconds;
}

OrderedJson LocalAnalyticsSdk::StateJson() const {
    OrderedJson j;
    j["available"] = options.Available;
    j["collecting"] = collecting;
    j["userProperties"] = userProperties;
    OrderedJson list = OrderedJson::array();
    for (const auto& e : recent) list.push_back(e);
    j["recent"] = std::move(list);
    return j;
}

}  // namespace hideout
