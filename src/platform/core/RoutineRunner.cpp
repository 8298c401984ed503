/*
 * Runs coroutines for components: it owns their frames, decides each frame which may go on, and
 * destroys them when they end or are stopped. An awaitable stores a WaitState in the promise, Tick
 * tests it with IsReady, and Resume runs the next step and hands ended routines to Finish. Finish
 * also stops a child being waited for, or wakes the waiting parent. Dead entries stay in the list
 * until the outermost Tick compacts it, so references to them hold during a pass.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace hideout {

namespace {
// Fixed steps of 1/60 s do not add up exactly in binary; a deadline this close counts as reached.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// The exception ends here: the coroutine reaches its final suspend, Resume sees it as done, and a
// waiting parent continues as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = std::exchange(o.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::ChildAwaiter::await_suspend(CoHandle parent) {
    // Returning false resumes the parent at once; true leaves it suspended until the child
    // finishes.
    return parent.promise().Runner->StartChild(parent, std::move(child));
}

void WaitForSeconds::await_suspend(Routine::CoHandle h) const {
    auto& p = h.promise();
    // At time 2.0 in frame 120, a wait of 1.5 gives deadline 3.5 and earliest frame 121. The frame
    // bound makes even a wait of 0 seconds last until the next frame.
    p.Wait = WaitState{WaitKind::GameSeconds, p.Runner->GameTime() + Seconds, p.Runner->Frame() + 1, {}, 0};
}

void WaitForSecondsRealtime::await_suspend(Routine::CoHandle h) const {
    auto& p = h.promise();
    p.Wait = WaitState{WaitKind::RealSeconds, p.Runner->RealTime() + Seconds, p.Runner->Frame() + 1, {}, 0};
}

void NextFrame::await_suspend(Routine::CoHandle h) const {
    auto& p = h.promise();
    p.Wait = WaitState{WaitKind::Frames, 0, p.Runner->Frame() + 1, {}, 0};
}

void WaitUntil::await_suspend(Routine::CoHandle h) {
    auto& p = h.promise();
    p.Wait = WaitState{WaitKind::Condition, 0, p.Runner->Frame() + 1, std::move(Condition), 0};
}

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries)
        if (!e->Dead && e->Co) e->Co.destroy();
}

double RoutineRunner::GameTime() const { return world.GetTime().TimeD(); }
double RoutineRunner::RealTime() const { return world.GetTime().UnscaledTimeD(); }
int64_t RoutineRunner::Frame() const { return world.GetTime().FrameCount(); }

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    auto co = routine.Release();
    if (!co) return {};
    if (owner.IsDestroyed() || !owner.GetGameObject().ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner.GetGameObject().Name() +
                   "' is inactive!");
        // Release passed ownership here, so the frame must be destroyed by hand; its body has not
        // run.
        co.destroy();
        return {};
    }
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.Id = nextId++;
    e.Co = co;
    e.Owner = Handle<Component>(&owner);
    // The raw pointer serves only for comparison, so StopAllOf still matches after the owner's
    // handle reads as none.
    e.OwnerKey = &owner;
    co.promise().Runner = this;
    co.promise().Id = e.Id;
    // Registration must come before Resume, because the first step may await a child, and
    // StartChild looks the parent up by id.
    byId[e.Id] = &e;
    entries.push_back(std::move(entry));
    Resume(e);
    return RoutineHandle{e.Id};
}

bool RoutineRunner::StartChild(Routine::CoHandle parent, Routine child) {
    auto co = child.Release();
    auto pit = byId.find(parent.promise().Id);
    if (!co || pit == byId.end()) {
        if (co) co.destroy();
        return false;
    }
    Entry& p = *pit->second;
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.Id = nextId++;
    e.Co = co;
    e.Owner = p.Owner;
    e.OwnerKey = p.OwnerKey;
    e.ParentId = p.Id;
    co.promise().Runner = this;
    co.promise().Id = e.Id;
    byId[e.Id] = &e;
    entries.push_back(std::move(entry));
    parent.promise().Wait = WaitState{WaitKind::Child, 0, 0, {}, e.Id};
    Resume(e);
    // The parent is still marked Running here, so Finish did not resume it; the return value does
    // that instead.
    if (e.Dead) {
        parent.promise().Wait = {};
        return false;  // the child ended in its first step: the parent goes straight on
    }
    return true;
}

void RoutineRunner::Resume(Entry& e) {
    e.Running = true;
    e.Co.promise().Wait = {};  // also lets go of what the finished wait's condition captured
    e.Co.resume();
    e.Running = false;
    // A stop requested during the step takes effect only now, once the coroutine is suspended or
    // done.
    if (e.Co.done() || e.StopRequested) Finish(e);
}

void RoutineRunner::Finish(Entry& e) {
    if (e.Dead) return;
    e.Dead = true;
    const WaitState& w = e.Co.promise().Wait;
    // The child's id lives in the promise, so it must be copied before the frame is destroyed.
    const uint64_t childId = w.Kind == WaitKind::Child ? w.ChildId : 0;
    e.Co.destroy();
    e.Co = {};
    byId.erase(e.Id);
    // This routine is already out of byId, so the child's own Finish finds no parent to wake.
    if (childId) Stop(RoutineHandle{childId});
    if (!e.ParentId) return;
    auto pit = byId.find(e.ParentId);
    if (pit == byId.end()) return;
    Entry& parent = *pit->second;
    // A running parent is further up the call stack, and resuming a coroutine that is not
    // suspended is undefined.
    if (parent.Dead || parent.Running || parent.StopRequested) return;
    const WaitState& pw = parent.Co.promise().Wait;
    if (pw.Kind == WaitKind::Child && pw.ChildId == e.Id) Resume(parent);
}

void RoutineRunner::Stop(RoutineHandle h) {
    auto it = byId.find(h.Id);
    if (it == byId.end()) return;
    Entry& e = *it->second;
    // Destroying the frame of a running coroutine is undefined, so a routine that stops itself
    // goes on to its next suspension.
    if (e.Running)
        e.StopRequested = true;
    else
        Finish(e);
}

void RoutineRunner::StopAllOf(const Component& owner) {
    // Index loop: stopping may finish children that live further on in the list.
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = *entries[i];
        // Parents stand before their children in the list, so a parent is finished first and takes
        // its child along, instead of being woken by the child's end.
        if (e.Dead || e.OwnerKey != &owner) continue;
        if (e.Running)
            e.StopRequested = true;
        else
            Finish(e);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle h) const { return byId.count(h.Id) != 0; }

bool RoutineRunner::IsReady(const Entry& e) const {
    const WaitState& w = e.Co.promise().Wait;
    if (Frame() < w.ResumeFrame) return false;
    switch (w.Kind) {
        case WaitKind::GameSeconds:
            return GameTime() + kTimeEpsilon >= w.Deadline;
        case WaitKind::RealSeconds:
            return RealTime() + kTimeEpsilon >= w.Deadline;
        case WaitKind::Frames:
            return true;
        case WaitKind::Condition:
            return !w.Condition || w.Condition();
        case WaitKind::Child:
            return false;  // resumed by the child's completion
        case WaitKind::None:
            return true;
    }
    return true;
}

void RoutineRunner::Tick() {
    ++tickDepth;
    // The count is fixed up front: routines started during this pass had their first step already
    // and are not visited until the next one.
    const size_t n = entries.size();
    for (size_t i = 0; i < n; ++i) {
        // The entry is held by unique_ptr, so this pointer survives the list growing during
        // Resume.
        Entry* e = entries[i].get();
        if (e->Dead || e->Running) continue;
        Component* owner = e->Owner.Get();
        if (!owner || !owner->GetGameObject().ActiveInHierarchy()) {
            Finish(*e);
            continue;
        }
        if (IsReady(*e)) Resume(*e);
    }
    --tickDepth;
    // A nested Tick must not compact, as that would shift the indices of the outer loop.
    if (tickDepth == 0) Compact();
}

void RoutineRunner::Compact() {
    // remove_if keeps the order of the survivors, which preserves parents before children.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->Dead; }), entries.end());
}

}  // namespace hideout
