/*
 * Keeps scheduled calls in a flat list and fires the due ones from Tick. Cancelling just sets a
 * flag; entries are erased in one place, at the end of Tick, so a callback can add or cancel calls
 * during the pass. Calls are matched to an owner by address, while a separate handle tells whether
 * that owner still exists.
 */
#include "platform/core/Invoker.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace hideout {

namespace {
// Slack for rounding in the summed frame times: a call due at 1.0 fires when the clock reads
// 0.9999999, not a frame later.
constexpr double kTimeEpsilon = 1e-6;
}

void Invoker::Add(Component& owner, std::string name, float delay, float interval, std::function<void()> fn) {
    Call c;
    c.Seq = nextSeq++;
    // A negative delay counts as 0, and even then the call waits for a Tick.
    c.Due = world.GetTime().TimeD() + std::max(0.f, delay);
    c.Interval = interval;
    c.Name = std::move(name);
    c.Owner = Handle<Component>(&owner);
    c.OwnerKey = &owner;
    c.Fn = std::move(fn);
    calls.push_back(std::move(c));
}

void Invoker::Invoke(Component& owner, std::string name, float delay, std::function<void()> fn) {
    Add(owner, std::move(name), delay, 0.f, std::move(fn));
}

void Invoker::InvokeRepeating(Component& owner, std::string name, float delay, float interval,
                              std::function<void()> fn) {
    Add(owner, std::move(name), delay, interval, std::move(fn));
}

void Invoker::CancelAll(const Component& owner) {
    for (auto& c : calls)
        if (c.OwnerKey == &owner) c.Cancelled = true;
}

void Invoker::Cancel(const Component& owner, const std::string& name) {
    for (auto& c : calls)
        if (c.OwnerKey == &owner && c.Name == name) c.Cancelled = true;
}

bool Invoker::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return !c.Cancelled && c.OwnerKey == &owner && c.Name == name && c.Owner;
    });
}

bool Invoker::IsInvoking(const Component& owner) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& c) { return !c.Cancelled && c.OwnerKey == &owner && c.Owner; });
}

size_t Invoker::Count() const {
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [](const Call& c) { return !c.Cancelled; }));
}

void Invoker::Tick() {
    const double now = world.GetTime().TimeD() + kTimeEpsilon;
    // Gather the due calls of this pass in firing order; the vector may grow while they run.
    std::vector<std::pair<double, uint64_t>> order;
    for (const auto& c : calls)
        if (!c.Cancelled && c.Due <= now) order.emplace_back(c.Due, c.Seq);
    if (!order.empty()) {
        std::sort(order.begin(), order.end());
        for (const auto& [dueTime, seq] : order) {
            // Found again by number each time, because a callback that adds a call can reallocate
            // the list and invalidate iterators.
            auto it = std::find_if(calls.begin(), calls.end(), [seq = seq](const Call& c) { return c.Seq == seq; });
            if (it == calls.end() || it->Cancelled) continue;
            if (!it->Owner) {
                it->Cancelled = true;
                continue;
            }
            std::function<void()> fn = it->Fn;  // the call may cancel or add calls
            // Settled before fn runs, so the callback can cancel its own repeat. The next time
            // builds on the due time, so lateness does not add up: due 1.0, interval 0.5, run at
            // 1.03 gives 1.5. A call fires at most once in a pass.
            if (it->Interval > 0)
                it->Due += it->Interval;
            else
                it->Cancelled = true;
            fn();
        }
    }
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const Call& c) { return c.Cancelled || !c.Owner; }),
                calls.end());
}

}  // namespace hideout
