#pragma once
// Where the game's analytics events go. The progress store and the screens report through
// `LogAnalyticsEvent`; the analytics service installs itself as the sink when it starts. Until
// then (and in tests) a recorder keeps the events in memory for the state dump.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/World.h"

namespace hideout {

struct AnalyticsParam {
    std::string Name;
    std::variant<std::string, int64_t, double> Value;
};

struct AnalyticsEvent {
    std::string Name;
    std::vector<AnalyticsParam> Params;
};

class IAnalyticsLog {
public:
    virtual ~IAnalyticsLog() = default;
    // An event with its parameters in order (none for the name-only form).
    virtual void LogAnalyticsEvent(std::string_view name, std::vector<AnalyticsParam> params = {}) = 0;
};

// Keeps the most recent events (at most 500), oldest first.
class AnalyticsRecorder : public IAnalyticsLog {
public:
    static constexpr size_t Capacity = 500;
    void LogAnalyticsEvent(std::string_view name, std::vector<AnalyticsParam> params = {}) override {
        events.push_back({std::string(name), std::move(params)});
        if (events.size() > Capacity) events.pop_front();
    }
    const std::deque<AnalyticsEvent>& Events() const { return events; }
    void Clear() { events.clear(); }

private:
    std::deque<AnalyticsEvent> events;
};

class AnalyticsLogHub : public WorldService {
public:
    explicit AnalyticsLogHub(World&) {}
    IAnalyticsLog& Log() { return sink ? *sink : recorder; }
    // Null goes back to the recorder. The sink must outlive its installation.
    void SetLog(IAnalyticsLog* s) { sink = s; }
    AnalyticsRecorder& Recorder() { return recorder; }

private:
    AnalyticsRecorder recorder;
    IAnalyticsLog* sink = nullptr;
};

}  // namespace hideout
