#include "platform/sdk/SdkDispatcher.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace hideout {

// The worker thread and its queue. Shared with the posts it sends, so a post that is drained
// after the dispatcher has gone finds nothing to touch.
struct SdkDispatcher::Worker {
    std::mutex mutex;
    std::condition_variable wake;      // work queued or stopping
    std::condition_variable finished;  // a job finished
    struct Job {
        uint64_t Id = 0;
        std::function<void()> Work;
        bool Marshal = false;  // a completion waits for it on the main thread
    };
    std::deque<Job> queue;
    uint64_t lastQueued = 0;
    uint64_t lastFinished = 0;  // jobs finish in queue order, so one counter says which are done
    uint64_t arrived = 0;       // main thread only: the last job whose post has been drained
    bool stopping = false;
    std::thread thread;

    void Loop(World* world, std::weak_ptr<Worker> self) {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !queue.empty(); });
                if (queue.empty()) return;  // stopping, and everything queued has run
                job = std::move(queue.front());
                queue.pop_front();
            }
            if (job.Work) {
                try {
                    job.Work();
                } catch (const std::exception& e) {
                    Log::Error(std::string("SDK worker: a job failed: ") + e.what());
                } catch (...) {
                    Log::Error("SDK worker: a job failed");
                }
            }
            {
                std::lock_guard lock(mutex);
                lastFinished = job.Id;
            }
            finished.notify_all();
            if (!job.Marshal) continue;
            // Hand the result to the main thread. Delivery itself waits for the due time.
            world->Post([self, id = job.Id] {
                if (auto w = self.lock()) w->arrived = std::max(w->arrived, id);
            });
        }
    }

    void WaitFor(uint64_t id) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return lastFinished >= id; });
    }
};

SdkDispatcher::SdkDispatcher(World& w) : world(w), mainThread(std::this_thread::get_id()) {
    hookId = world.AddPhaseHook(
        Phase::Input, [this] { Deliver(); }, HookOrder);
}

SdkDispatcher::~SdkDispatcher() {
    world.RemovePhaseHook(hookId);
    if (!worker) return;
    {
        std::lock_guard lock(worker->mutex);
        worker->stopping = true;
    }
    worker->wake.notify_all();
    if (worker->thread.joinable()) worker->thread.join();
}

bool SdkDispatcher::OnMainThread(const char* what) const {
    if (std::this_thread::get_id() == mainThread) return true;
    Log::Error(std::string("SdkDispatcher::") + what + " called from another thread; ignored");
    return false;
}

uint64_t SdkDispatcher::Queue(std::function<void()> work, bool marshal) {
    if (!worker) {
        // The thread starts on first use, so a stand-in nobody calls costs nothing.
        worker = std::make_shared<Worker>();
        worker->thread = std::thread(&Worker::Loop, worker.get(), &world, std::weak_ptr<Worker>(worker));
    }
    uint64_t id = 0;
    {
        std::lock_guard lock(worker->mutex);
        id = ++worker->lastQueued;
        worker->queue.push_back({id, std::move(work), marshal});
    }
    worker->wake.notify_one();
    return id;
}

void SdkDispatcher::Run(double delaySeconds, std::function<void()> work, std::function<void()> done) {
    if (!OnMainThread("Run")) return;
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) {
        Log::Error("SdkDispatcher::Run: delay must be a finite number of seconds >= 0, not " +
                   std::to_string(delaySeconds) + "; using 0");
        delaySeconds = 0;
    }
    const FrameClock& clock = world.GetTime();
    Pending p;
    p.Seq = nextSeq++;
    p.Due = clock.UnscaledTimeD() + delaySeconds;
    p.CallFrame = clock.FrameCount();
    p.Job = work ? Queue(std::move(work), true) : 0;
    p.Done = std::move(done);
    pending.push_back(std::move(p));
}

void SdkDispatcher::Background(std::function<void()> work) {
    if (!OnMainThread("Background") || !work) return;
    Queue(std::move(work), false);
}

void SdkDispatcher::Flush() {
    if (!worker) return;
    uint64_t last = 0;
    {
        std::lock_guard lock(worker->mutex);
        last = worker->lastQueued;
    }
    worker->WaitFor(last);
}

void SdkDispatcher::Deliver() {
    const FrameClock& clock = world.GetTime();
    const double now = clock.UnscaledTimeD();
    const int64_t frame = clock.FrameCount();
    for (;;) {
        // The earliest due completion; completions queued while delivering wait for a later frame.
        auto next = pending.end();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->CallFrame >= frame || it->Due > now + TimeSlack) continue;
            if (next == pending.end() || it->Due < next->Due || (it->Due == next->Due && it->Seq < next->Seq))
                next = it;
        }
        if (next == pending.end()) return;
        Pending p = std::move(*next);
        pending.erase(next);
        if (p.Job != 0 && worker->arrived < p.Job) worker->WaitFor(p.Job);
        if (p.Done) p.Done();
    }
}

}  // namespace hideout
