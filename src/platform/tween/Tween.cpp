/*
 * Turns playhead positions into rendered values and callbacks. Advance adds frame time and hands
 * over to Goto, which waits out the delay, calls Startup once, closes every loop passed on the
 * way, renders the landing point through the virtual Apply and then fires callbacks. Options that
 * shape the timing are refused once the tween has started, been killed or joined a sequence. A
 * callback may kill the tween, so the driving methods test `killed` again afterwards. Killing only
 * marks the tween and clears its link, so the object still exists when control returns here.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace hideout {

Tween::Tween(float seconds)
    : duration(seconds), link(std::make_shared<TweenLink>()), easeFn(Easing::Get(Ease::OutQuad)) {
    link->Target = this;
}

Tween::~Tween() {
    // Covers a tween destroyed without being killed: handles share the link and may outlive it, so
    // they must not keep a dangling pointer.
    if (link && link->Target == this) link->Target = nullptr;
}

// --- options ------------------------------------------------------------------------------------

bool Tween::Locked(const char* what) const {
    if (started || killed) {
        Log::Error(std::string("Tween: ") + what + " must be set before the tween starts");
        return true;
    }
    // The parent lays the tween out by its Span (delay plus all loops), so those numbers must not
    // change under it.
    if (parent) {
        Log::Error(std::string("Tween: ") + what + " must be set before the tween is added to a sequence");
        return true;
    }
    return false;
}

void Tween::SetEase(Ease ease) {
    easeFn = Easing::Get(ease);
    // Eased prefers the curve, so a leftover one would hide the new ease.
    curve = nullptr;
}

void Tween::SetEase(EaseCurve c) {
    if (!c) {
        Log::Error("Tween: SetEase was given an empty curve; the ease is unchanged");
        return;
    }
    curve = std::move(c);
}

bool Tween::SetDelay(float seconds) {
    if (Locked("the delay")) return false;
    // The negated test also catches NaN, which fails every comparison.
    if (!(seconds >= 0.f)) {
        Log::Error("Tween: a delay cannot be negative; it is 0");
        seconds = 0.f;
    }
    delay = seconds;
    return true;
}

bool Tween::SetLoops(int count, LoopType type) {
    if (Locked("the loops")) return false;
    if (count == 0 || count < -1) {
        Log::Error("Tween: the loop count must be positive, or -1 for infinite; it is unchanged");
        return false;
    }
    loops = count;
    loopType = type;
    return true;
}

bool Tween::SetRelative(bool on) {
    if (Locked("relative")) return false;
    relative = on;
    return true;
}

bool Tween::SetFrom() {
    if (Locked("From")) return false;
    if (!SupportsFrom()) {
        Log::Error("Tween: this kind of tween has no From");
        return false;
    }
    fromMode = true;
    return true;
}

void Tween::SetId(int id) {
    intId = id;
    hasIntId = true;
}

void Tween::SetId(std::string id) { stringId = std::move(id); }

void Tween::SetTarget(const Object& target) {
    // The anchor tells whether the target still exists; targetObject is a raw pointer that
    // TargetObject hands out only while it does.
    targetAnchor = target.GetAnchor();
    if (const auto* go = dynamic_cast<const GameObject*>(&target))
        targetObject = go;
    else if (const auto* c = dynamic_cast<const Component*>(&target))
        targetObject = &c->GetGameObject();
    else
        targetObject = nullptr;
}

void Tween::SetCallback(TweenEvent event, std::function<void()> fn) {
    callbacks[static_cast<size_t>(event)] = std::move(fn);
}

bool Tween::TargetAlive() const { return !targetAnchor || targetAnchor->Target != nullptr; }

const GameObject* Tween::TargetObject() const { return targetAnchor && targetAnchor->Target ? targetObject : nullptr; }

// --- state --------------------------------------------------------------------------------------

double Tween::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

// With a delay of 0.2 and three loops of 0.5, position 0.1 gives 0 and position 5 gives 1.5.
double Tween::Elapsed() const { return std::clamp(position - delay, 0.0, FullDuration()); }

void Tween::Fire(TweenEvent event) {
    // Moved out while it runs (moving does not allocate), so a callback that sets a new callback
    // for its own event does not destroy itself mid-call; the new one wins.
    auto& slot = callbacks[static_cast<size_t>(event)];
    if (!slot) return;
    std::function<void()> fn = std::move(slot);
    // A moved-from std::function has an unspecified state, so it is emptied by hand; the check
    // after the call then sees only a callback set meanwhile.
    slot = nullptr;
    fn();
    if (!slot) slot = std::move(fn);
}

// --- driving ------------------------------------------------------------------------------------

void Tween::Advance(double seconds) {
    // A zero step stops here, so a frame in which no time passes runs no OnUpdate.
    if (!playing || completed || killed || !(seconds > 0)) return;
    Goto(position + seconds);
}

void Tween::Goto(double to) {
    if (killed) return;
    const double from = position;
    position = std::max(0.0, to);
    const bool forward = position >= from;
    // Sitting at its end already (a finished child of a sequence rendered again): nothing moves.
    if (started && completed && position == from) return;

    if (position + TimeEpsilon < delay) {
        // Moving back into the delay shows the start again; moving within it changes nothing.
        if (started && !forward) {
            completedLoops = 0;
            completed = false;
            Apply(0, 0.0);
        }
        return;
    }
    if (!started) {
        started = true;
        // With loops left at -1, the zero-length branch below would set `done` to -1 and no loop
        // would be rendered.
        if (loops < 0 && duration <= 0.f) {
            Log::Error("Tween: infinite loops of nothing; it plays once");
            loops = 1;
        }
        Startup();
        Fire(TweenEvent::Start);
        if (killed) return;
    }

    const double t = std::max(0.0, position - delay);
    const bool infinite = loops < 0;
    bool atEnd = false;
    int done;  // loops finished at t
    // Tested first, so the divisions by duration below never see zero.
    if (duration <= 0.f) {
        atEnd = true;
        done = loops;
    } else if (!infinite && t + TimeEpsilon >= FullDuration()) {
        atEnd = true;
        done = loops;
    } else {
        // For duration 0.5 and t = 1.2, two loops are done and inLoop is (1.2 - 1.0) / 0.5 = 0.4.
        done = static_cast<int>(std::floor((t + TimeEpsilon) / duration));
    }
    // The epsilon can count a loop as done slightly early, which makes the difference negative;
    // the clamp turns that into 0.
    const double inLoop = atEnd ? 1.0 : std::clamp((t - done * static_cast<double>(duration)) / duration, 0.0, 1.0);

    int steps = 0;
    if (forward) {
        // Finish every loop passed on the way, so that sequences close each one properly.
        while (completedLoops < done) {
            Apply(completedLoops, 1.0);
            if (killed) return;
            ++completedLoops;
            ++steps;
            if (infinite || completedLoops < loops) OnLoopBoundary(completedLoops);
        }
        // At the end the loop above has already rendered the last loop at 1.
        if (!atEnd) Apply(done, inLoop);
    } else {
        // Backward moves lower the loop count and may clear `completed`, so playing forward again
        // closes those loops and fires their callbacks anew.
        completedLoops = done;
        completed = completed && atEnd;
        Apply(atEnd ? loops - 1 : done, inLoop);
        return;
    }
    if (killed) return;

    Fire(TweenEvent::Update);
    for (int i = 0; i < steps && !killed; ++i) Fire(TweenEvent::StepComplete);
    if (killed) return;
    if (atEnd && !completed) {
        completed = true;
        Fire(TweenEvent::Complete);
    }
}

void Tween::ForceComplete() {
    if (completed || killed) return;
    if (!started) {
        // Landing on the end of the delay runs Startup and OnStart; a zero-length tween also
        // completes here.
        Goto(delay);
        if (killed || completed) return;
    }
    if (loops >= 0) {
        Goto(delay + FullDuration());
        return;
    }
    // Infinite: close the loop it is in.
    Apply(completedLoops, 1.0);
    if (killed) return;
    ++completedLoops;
    // With delay 0.5 and duration 2, completing during the second loop puts the playhead at 4.5.
    position = delay + static_cast<double>(duration) * completedLoops;
    Fire(TweenEvent::Update);
    if (!killed) Fire(TweenEvent::StepComplete);
    if (killed) return;
    completed = true;
    Fire(TweenEvent::Complete);
}

void Tween::Rewind() {
    if (killed) return;
    // Before the start there are no start values to show.
    if (started) Apply(0, 0.0);
    position = 0;
    completedLoops = 0;
    completed = false;
    playing = true;
    OnRewound();
}

void Tween::SetPlaying(bool on) { playing = on; }

void Tween::Kill(bool complete) {
    if (killed) return;
    // Completing has to come first, since ForceComplete ignores a killed tween.
    if (complete && !completed && TargetAlive()) ForceComplete();
    if (killed) return;  // its own OnComplete killed it
    MarkKilled(true);
}

void Tween::MarkKilled(bool withCallbacks) {
    if (killed) return;
    // Set before any callback, so a Kill from within OnKill returns at once.
    killed = true;
    playing = false;
    link->Target = nullptr;
    if (manager) manager->dirty = true;
    OnKilled(withCallbacks);
    if (withCallbacks) Fire(TweenEvent::Kill);
}

void Tween::AutoKillIfDone() {
    // A finished child stays, because its sequence may rewind it.
    if (completed && autoKill && !killed && !parent) MarkKilled(true);
}

}  // namespace hideout
