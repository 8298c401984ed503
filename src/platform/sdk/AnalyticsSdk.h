#pragma once
// The analytics SDK as the analytics service needs it: named events with 0..n parameters (kept in
// the order given), collection on or off, a user property and the session timeout. Sending is
// fire-and-forget: nothing comes back to the caller.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace hideout {

// A parameter's value: text, a 64-bit integer or a double.
using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
    AnalyticsParameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value) : Name(std::move(name)), Value(std::string(value)) {}
    AnalyticsParameter(std::string name, int64_t value) : Name(std::move(name)), Value(value) {}
    AnalyticsParameter(std::string name, int value) : Name(std::move(name)), Value(int64_t{value}) {}
    AnalyticsParameter(std::string name, double value) : Name(std::move(name)), Value(value) {}

    std::string Name;
    AnalyticsValue Value;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    // False when the SDK cannot work on this device (its dependencies are missing); events sent
    // then are dropped.
    virtual bool IsAvailable() const = 0;
    // Collection is on from the start; while it is off, events are dropped.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // After this much inactivity a new session starts (seconds).
    virtual void SetSessionTimeout(double seconds) = 0;
    // An empty name is refused with an error line. A repeated parameter name keeps its first
    // place and its last value.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params = {}) = 0;
};

}  // namespace hideout
