/*
 * Lays tweens and callbacks out on a timeline and renders them as the playhead moves along it.
 * While the sequence is being built, Place and the interval and callback methods record start
 * times and keep the total length, which is also passed on as the tween's duration. Startup then
 * sorts the children, and Apply turns each loop position into timeline seconds for RenderChildren.
 * The Done and Fired flags say what the current pass has already dealt with, so they must be reset
 * together with the playhead whenever the timeline jumps back to 0.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace hideout {

Sequence::Sequence() : Tween(0.f) {}

bool Sequence::CanChange(const char* what) const {
    if (IsKilled()) return false;  // a dead sequence: silently ignored, like any dead handle
    if (IsStarted()) {
        Log::Error(std::string("Sequence: cannot ") + what + " once the sequence has started");
        return false;
    }
    if (IsNested()) {
        // Its parent has already laid it out with the length it had then.
        Log::Error(std::string("Sequence: cannot ") + what + " once it is inside another sequence");
        return false;
    }
    return true;
}

bool Sequence::CanAdd(const Tween& child) const {
    if (!CanChange("add to it")) return false;
    const char* why = nullptr;
    if (child.IsKilled())
        why = "the tween has been killed";
    else if (child.IsNested())
        why = "the tween is already in a sequence";
    else if (child.IsStarted() || child.Elapsed() > 0)
        why = "the tween has already started";
    else if (child.FullDuration() == std::numeric_limits<double>::infinity())
        why = "a tween with infinite loops cannot be nested";
    else if (child.Manager() != Manager())
        why = "the tween belongs to another world";
    // Compared with this sequence and each parent above it, since ownership would otherwise form a
    // ring.
    for (const Tween* s = this; s && !why; s = s->Parent())
        if (s == &child) why = "a sequence cannot contain itself";
    if (why) {
        Log::Error(std::string("Sequence: cannot add: ") + why);
        return false;
    }
    return true;
}

// Takes ownership and grows the timeline if needed; the caller runs CanAdd first, as only null is
// turned away here. With a length of 1, a child of span 0.5 placed at 0.8 makes it 1.3, while one
// placed at 0.2 leaves it at 1.
bool Sequence::Place(double atTime, std::unique_ptr<Tween> child) {
    if (!child) return false;
    child->parent = this;
    const double span = child->Span();
    children.push_back(Child{atTime, std::move(child), nullptr});
    lastStart = atTime;
    length = std::max(length, atTime + span);
    SetDurationInternal(static_cast<float>(length));
    return true;
}

bool Sequence::Append(std::unique_ptr<Tween> child) { return Place(length, std::move(child)); }

// Intervals and callbacks appended in between do not move lastStart: after Append(A),
// AppendInterval(1), Join(B), B still starts together with A.
bool Sequence::Join(std::unique_ptr<Tween> child) { return Place(lastStart, std::move(child)); }

bool Sequence::Insert(double atTime, std::unique_ptr<Tween> child) {
    // Written as a negation so that NaN is caught too.
    if (!(atTime >= 0)) {
        Log::Error("Sequence: Insert needs a time of 0 or more; it goes at 0");
        atTime = 0;
    }
    return Place(atTime, std::move(child));
}

bool Sequence::AppendInterval(float seconds) {
    if (!CanChange("add an interval")) return false;
    if (!(seconds >= 0.f)) {
        Log::Error("Sequence: an interval cannot be negative");
        return false;
    }
    length += seconds;
    SetDurationInternal(static_cast<float>(length));
    return true;
}

bool Sequence::PrependInterval(float seconds) {
    if (!CanChange("add an interval")) return false;
    if (!(seconds >= 0.f)) {
        Log::Error("Sequence: an interval cannot be negative");
        return false;
    }
    // Starts, lastStart and length shift together, so a later Join still lines up with the same
    // tween. An interval of 0.2 turns starts 0 and 0.5 into 0.2 and 0.7.
    for (auto& c : children) c.Start += seconds;
    lastStart += seconds;
    length += seconds;
    SetDurationInternal(static_cast<float>(length));
    return true;
}

bool Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(length, std::move(fn)); }

bool Sequence::InsertCallback(double atTime, std::function<void()> fn) {
    if (!CanChange("add a callback")) return false;
    if (!fn) {
        Log::Error("Sequence: the callback is empty");
        return false;
    }
    if (!(atTime >= 0)) atTime = 0;
    children.push_back(Child{atTime, nullptr, std::move(fn)});
    length = std::max(length, atTime);
    SetDurationInternal(static_cast<float>(length));
    return true;
}

// A nested sequence whose own target matches is killed whole and counts as one; only those that do
// not match are searched further down.
int Sequence::KillNestedOf(const std::vector<const GameObject*>& objects, bool complete) {
    int count = 0;
    for (auto& c : children) {
        if (!c.Nested || c.Nested->IsKilled()) continue;
        Tween& t = *c.Nested;
        const GameObject* target = t.TargetObject();
        if (target && std::find(objects.begin(), objects.end(), target) != objects.end()) {
            t.Kill(complete);
            ++count;
        } else if (auto* s = dynamic_cast<Sequence*>(&t)) {
            count += s->KillNestedOf(objects, complete);
        }
        // If that kill has brought this sequence down as well, the walk stops.
        if (IsKilled()) break;
    }
    return count;
}

void Sequence::Startup() {
    // Sorting once is enough because CanChange refuses changes after the start. The early exit in
    // RenderChildren relies on this order.
    std::stable_sort(children.begin(), children.end(),
                     [](const Child& a, const Child& b) { return a.Start < b.Start; });
}

void Sequence::Apply(int loop, double t) { RenderChildren(Directed(loop, t) * length); }

void Sequence::RenderChildren(double to) {
    // An unmoved playhead counts as forward, so children and callbacks at 0 are reached on the
    // first render at 0.
    if (to >= playhead) {
        for (auto& c : children) {
            if (c.Start > to + TimeEpsilon) break;  // sorted: nothing further has begun
            if (!c.Nested) {
                if (!c.Fired) {
                    // Marked before the call, so that a render started from inside the callback
                    // does not run it again.
                    c.Fired = true;
                    c.Callback();
                    if (IsKilled()) return;
                }
                continue;
            }
            Tween& t = *c.Nested;
            // A finished child is not written again, or it would fight a later child on the same
            // property.
            if (c.Done || t.IsKilled()) continue;
            if (!t.TargetAlive()) {
                t.MarkKilled(true);  // never touch a destroyed target
                continue;
            }
            // A child starting at 1 with span 0.5 gets 0.2 when the playhead is at 1.2, and 0.5,
            // its end, when it is at 2.
            const double rel = std::min(to - c.Start, t.Span());
            t.Goto(rel);
            if (IsKilled()) return;
            if (rel + TimeEpsilon >= t.Span()) c.Done = true;
        }
    } else {
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Child& c = *it;
            if (c.Start > playhead + TimeEpsilon) continue;  // never reached
            if (!c.Nested) {
                // Moving back over a callback only arms it again; it runs when the timeline next
                // passes it forward.
                if (c.Start > to + TimeEpsilon) c.Fired = false;
                continue;
            }
            Tween& t = *c.Nested;
            if (t.IsKilled()) continue;
            if (!t.TargetAlive()) {
                t.MarkKilled(true);
                continue;
            }
            if (to + TimeEpsilon < c.Start) {
                // Back before it began: its start values (once, not every frame of the way back).
                if (t.position > 0 || t.completed) t.Rewind();
            } else {
                const double rel = std::min(to - c.Start, t.Span());
                // For a child at 1 with span 0.5, going back from 3 to 2 changes nothing, while
                // going back to 1.2 sends it to 0.2.
                if (rel + TimeEpsilon >= t.Span() && c.Done) continue;  // still wholly behind us
                t.Goto(rel);
            }
            c.Done = false;
        }
    }
    playhead = to;
}

void Sequence::ResetFlags() {
    for (auto& c : children) {
        c.Done = false;
        c.Fired = false;
    }
}

// A Yoyo turn only flips the direction, so the children and the playhead stay where they are; the
// other loop types jump to 0 and need a full rewind.
void Sequence::OnLoopBoundary(int nextLoop) {
    if (loopType == LoopType::Yoyo) {
        // A forward leg begins where the backward one ended, at 0: callbacks may run again.
        if ((nextLoop & 1) == 0) ResetFlags();
        return;
    }
    // Restart (and Incremental, which a sequence plays like Restart): back to the beginning.
    OnRewound();
}

// Goes through the children backwards, so that when several share a property the earliest is
// rewound last and its start value stands.
void Sequence::OnRewound() {
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (it->Nested && !it->Nested->IsKilled() && it->Nested->TargetAlive()) it->Nested->Rewind();
    ResetFlags();
    playhead = 0;
}

// Children are marked rather than erased, which keeps a loop over them valid when the kill comes
// from inside it.
void Sequence::OnKilled(bool callbacks) {
    for (auto& c : children)
        if (c.Nested) c.Nested->MarkKilled(callbacks);
}

}  // namespace hideout
