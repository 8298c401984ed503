#pragma once
// How a stand-in SDK does its asynchronous work: the work runs on a worker thread, the result
// comes back to the main thread through World::Post, and the completion is delivered at a
// simulated time decided when the call was made, so headless runs repeat frame for frame.
//
//   dispatcher.Run<std::string>(
//       1.0, [path] { return ReadFile(path); },                 // worker thread
//       [this](std::string text) { OnFetched(std::move(text)); });  // main thread, 1 s later
//
// Rules:
//  - Run, After and Background are main-thread calls (from another thread: error line, ignored).
//  - The due time is the world's unscaled time at the call plus the delay, so a paused game
//    (time scale 0) does not hold completions back. A completion is delivered at the first frame
//    whose unscaled time has reached it, and never in the frame of the call itself: a delay of 0
//    means the next frame.
//  - Delivery happens in the Input phase (HookOrder), in due order, ties in call order.
//  - When a completion is due but its work has not come back yet (the worker is slow, or its
//    post lands in the next frame's queue), the main thread waits for the worker there, so
//    the frame a completion arrives in never depends on thread timing.
//  - Worker jobs (Run's work and Background's) run one at a time in the order they were queued.
//  - Destroying the dispatcher runs the queued work to its end and drops undelivered
//    completions. It must not outlive its world, nor be destroyed by one of its completions.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/World.h"

namespace hideout {

class SdkDispatcher {
public:
    // After the input system (-1000), before game hooks, so results are in place for Update.
    static constexpr int HookOrder = -900;
    // Sums of 1/60 s steps are not exact: a due time this close counts as reached.
    static constexpr double TimeSlack = 1e-9;

    explicit SdkDispatcher(World& world);
    ~SdkDispatcher();
    SdkDispatcher(const SdkDispatcher&) = delete;
    SdkDispatcher& operator=(const SdkDispatcher&) = delete;

    // `work` (may be empty) runs on the worker thread; `done` runs on the main thread `delaySeconds`
    // of unscaled time from now, once the work has finished.
    void Run(double delaySeconds, std::function<void()> work, std::function<void()> done);
    // The same with a result handed from the worker to the main thread.
    template <class T>
    void Run(double delaySeconds, std::function<T()> work, std::function<void(T)> done);
    // Only a delayed main-thread completion.
    void After(double delaySeconds, std::function<void()> done) { Run(delaySeconds, nullptr, std::move(done)); }
    // Worker-only work (writing files) in queue order; nothing comes back.
    void Background(std::function<void()> work);

    // Blocks until every job queued so far has run (tests read files after this; so does exit).
    void Flush();
    // Completions not delivered yet.
    size_t PendingCount() const { return pending.size(); }
    World& GetWorld() const { return world; }

private:
    struct Worker;
    struct Pending {
        uint64_t Seq = 0;
        double Due = 0;
        int64_t CallFrame = 0;
        uint64_t Job = 0;  // 0: no worker work
        std::function<void()> Done;
    };

    bool OnMainThread(const char* what) const;
    uint64_t Queue(std::function<void()> work, bool marshal);
    void Deliver();

    World& world;
    std::thread::id mainThread;
    std::shared_ptr<Worker> worker;
    std::vector<Pending> pending;
    uint64_t nextSeq = 1;
    int hookId = 0;
};

template <class T>
void SdkDispatcher::Run(double delaySeconds, std::function<T()> work, std::function<void(T)> done) {
    // The slot is written on the worker and read on the main thread only after the worker has
    // finished the job (ordered by the worker's mutex), so it needs no lock of its own.
    auto slot = std::make_shared<std::optional<T>>();
    std::function<void()> erasedWork;
    if (work) erasedWork = [slot, w = std::move(work)] { slot->emplace(w()); };
    Run(delaySeconds, std::move(erasedWork), [slot, d = std::move(done)] {
        if (d) d(*slot ? std::move(**slot) : T{});
    });
}

}  // namespace hideout
