#pragma once
// Owns every running routine and resumes them once per frame, in the order they were started.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace hideout {

class Component;
class World;

class RoutineRunner {
public:
    explicit RoutineRunner(World& world) : world(world) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the first step at once. Returns an empty handle if the routine ended in that step.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAllOf(const Component& owner);
    bool IsRunning(RoutineHandle h) const;
    size_t Count() const { return byId.size(); }

    // Resumes routines whose wait is over. Routines started during the pass wait for the next one.
    void Tick();

    World& GetWorld() const { return world; }
    // Used by the awaitables to read the clock of the routine's world.
    double GameTime() const;
    double RealTime() const;
    int64_t Frame() const;

    // Starts a child for a parent that awaits it; returns false when the child ended at once.
    bool StartChild(Routine::CoHandle parent, Routine child);

private:
    struct Entry {
        uint64_t Id = 0;
        Routine::CoHandle Co;
        Handle<Component> Owner;
        const Component* OwnerKey = nullptr;
        uint64_t ParentId = 0;
        bool Running = false;  // inside resume(): stopping must wait until it suspends
        bool StopRequested = false;
        bool Dead = false;
    };

    // Resumes one entry and handles its completion; returns false when it ended.
    void Resume(Entry& e);
    bool IsReady(const Entry& e) const;
    void Finish(Entry& e);
    void Compact();

    World& world;
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<uint64_t, Entry*> byId;
    uint64_t nextId = 1;
    int tickDepth = 0;
};

}  // namespace hideout
