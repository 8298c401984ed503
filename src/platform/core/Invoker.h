#pragma once
// Calls scheduled by name after a delay in game time (`Invoke("SpawnItem", 20.f, fn)`).
//  - They halt while the time scale is 0 and survive deactivation of their object.
//  - Several pending calls of one name coexist and fire in the order of their due time, then
//    the order they were scheduled.
//  - A destroyed owner's calls are dropped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace hideout {

class Component;
class World;

class Invoker {
public:
    explicit Invoker(World& world) : world(world) {}

    void Invoke(Component& owner, std::string name, float delay, std::function<void()> fn);
    // Repeats every `interval` seconds after the first call (an interval <= 0 calls once).
    void InvokeRepeating(Component& owner, std::string name, float delay, float interval, std::function<void()> fn);
    // Cancels every pending call of this component instance.
    void CancelAll(const Component& owner);
    void Cancel(const Component& owner, const std::string& name);
    bool IsInvoking(const Component& owner, const std::string& name) const;
    bool IsInvoking(const Component& owner) const;
    size_t Count() const;

    // Runs the calls that are due; calls scheduled during the pass wait for the next one.
    void Tick();

private:
    struct Call {
        uint64_t Seq = 0;
        double Due = 0;
        float Interval = 0;
        std::string Name;
        Handle<Component> Owner;
        const Component* OwnerKey = nullptr;
        std::function<void()> Fn;
        bool Cancelled = false;
    };
    void Add(Component& owner, std::string name, float delay, float interval, std::function<void()> fn);

    World& world;
    std::vector<Call> calls;
    uint64_t nextSeq = 1;
};

}  // namespace hideout
