#pragma once
// Callback lists ("events") with zero to two arguments, and the single-slot callback.
//
// Event<Args...>: handlers are called in the order they were added. Adding or removing while the
// event is being raised is safe: a handler added during a raise is first called by the next
// raise; a handler removed during a raise is not called if it has not been reached yet.
// A handler can be tied to an owner object: once the owner is destroyed the handler is dropped,
// so a screen that subscribes to a manager never gets called after it is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace hideout {

struct EventToken {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    EventToken Add(Fn fn) { return AddImpl(std::move(fn), nullptr); }
    // The handler is dropped when `owner` is destroyed.
    EventToken Add(const Object& owner, Fn fn) { return AddImpl(std::move(fn), owner.GetAnchor()); }
    void Remove(EventToken t) {
        for (auto& h : handlers)
            if (h.Id == t.Id) h.Removed = true;
        if (raising == 0) Prune();
    }
    // Drops every handler whose owner is `owner`.
    void RemoveOwner(const Object& owner) {
        for (auto& h : handlers)
            if (h.Owner.get() == owner.GetAnchor().get()) h.Removed = true;
        if (raising == 0) Prune();
    }
    void Clear() {
        for (auto& h : handlers) h.Removed = true;
        if (raising == 0) Prune();
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& h : handlers)
            if (Live(h)) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        ++raising;
        const size_t n = handlers.size();
        for (size_t i = 0; i < n; ++i) {
            if (!Live(handlers[i])) continue;
            Fn fn = handlers[i].Call;  // copy: the handler may remove itself or grow the list
            fn(args...);
        }
        if (--raising == 0) Prune();
    }

private:
    struct Entry {
        uint64_t Id;
        Fn Call;
        std::shared_ptr<Anchor> Owner;
        bool Owned;
        bool Removed = false;
    };
    static bool Live(const Entry& h) { return !h.Removed && (!h.Owned || (h.Owner && h.Owner->Target)); }
    EventToken AddImpl(Fn fn, std::shared_ptr<Anchor> owner) {
        const bool owned = owner != nullptr;
        handlers.push_back(Entry{nextId, std::move(fn), std::move(owner), owned});
        return EventToken{nextId++};
    }
    void Prune() {
        std::erase_if(handlers, [](const Entry& h) { return !Live(h); });
    }

    std::vector<Entry> handlers;
    uint64_t nextId = 1;
    int raising = 0;
};

// A callback that is assigned, not added to: the last assignment wins.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::function<void(Args...)> f) : fn(std::move(f)) {}
    Callback& operator=(std::function<void(Args...)> f) {
        fn = std::move(f);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(fn); }
    // Calls it if set. The callback may reassign itself while running.
    void Invoke(Args... args) const {
        if (!fn) return;
        auto copy = fn;
        copy(args...);
    }
    void Reset() { fn = nullptr; }

private:
    std::function<void(Args...)> fn;
};

}  // namespace hideout
