/*
 * Owns the world's top-level tweens and sequences, builds them and advances them whenever the
 * world runs its tween phase. Builders append to one list and return weak handles. A kill does not
 * erase anything: it marks the tween and sets `dirty`, and Sweep drops it after the pass. Together
 * with loops that run by index up to a size taken beforehand, this lets callbacks build and kill
 * tweens while the list is being walked.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"

namespace hideout {

TweenManager::TweenManager(World& w) : world(w) {
    hookId = world.AddPhaseHook(Phase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    // The hook captures `this`, so it goes first; otherwise the world could call Update on a
    // destroyed manager.
    world.RemovePhaseHook(hookId);
    // The world is going: handles go inactive, but no callback runs (its objects are gone).
    for (auto& t : tweens)
        if (t) t->MarkKilled(false);
    tweens.clear();
}

float TweenManager::CheckDuration(float duration) {
    // The negated test rejects NaN along with negatives; infinity passes it and needs its own
    // check.
    if (!(duration >= 0.f) || std::isinf(duration)) {
        Log::Error("Tween: a duration must be 0 or more seconds; it is 0");
        return 0.f;
    }
    return duration;
}

TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween) {
    tween->manager = this;
    // The size before push_back is the index the tween is about to get. TakeForSequence finds it
    // by this number.
    tween->slot = tweens.size();
    // Built before the move below, which leaves `tween` null.
    TweenHandle handle(tween->Link());
    tweens.push_back(std::move(tween));
    return handle;
}

std::unique_ptr<Tween> TweenManager::TakeForSequence(Tween& tween) {
    // Comparing the pointer as well as the range rejects a tween of another world whose slot
    // happens to fit, and one already taken by a sequence.
    if (tween.slot >= tweens.size() || tweens[tween.slot].get() != &tween) {
        Log::Error("Sequence: cannot add: the tween is not one of this world's");
        return nullptr;
    }
    // The move leaves a null entry behind. Erasing it now would shift the slots after it, perhaps
    // in the middle of a pass, so loops skip nulls until Sweep removes them.
    dirty = true;
    return std::move(tweens[tween.slot]);
}

// --- building -------------------------------------------------------------------------------------

TweenHandle TweenManager::AddTransform(Transform& transform, TransformTween::Property property, const Vector3& end,
                                       float duration, int axis) {
    // The empty handle returned here accepts further chained calls and ignores them.
    if (transform.GetGameObject().IsDestroyed()) {
        Log::Error("Tween: the object '" + transform.GetGameObject().Name() + "' has been destroyed");
        return {};
    }
    auto tween = std::make_unique<TransformTween>(transform, property, end, CheckDuration(duration));
    if (axis >= 0) tween->SetAxis(axis);
    return Add(std::move(tween));
}

TweenHandle TweenManager::Move(Transform& t, const Vector3& end, float duration) {
    return AddTransform(t, TransformTween::Property::Position, end, duration);
}

TweenHandle TweenManager::LocalMove(Transform& t, const Vector3& end, float duration) {
    return AddTransform(t, TransformTween::Property::LocalPosition, end, duration);
}

TweenHandle TweenManager::MoveX(Transform& t, float x, float duration) {
    // Axis 0 limits the tween to x, so the zeros for y and z only fill the vector.
    return AddTransform(t, TransformTween::Property::Position, {x, 0, 0}, duration, 0);
}

TweenHandle TweenManager::MoveY(Transform& t, float y, float duration) {
    return AddTransform(t, TransformTween::Property::Position, {0, y, 0}, duration, 1);
}

TweenHandle TweenManager::MoveZ(Transform& t, float z, float duration) {
    return AddTransform(t, TransformTween::Property::Position, {0, 0, z}, duration, 2);
}

TweenHandle TweenManager::LocalMoveX(Transform& t, float x, float duration) {
    return AddTransform(t, TransformTween::Property::LocalPosition, {x, 0, 0}, duration, 0);
}

TweenHandle TweenManager::LocalMoveY(Transform& t, float y, float duration) {
    return AddTransform(t, TransformTween::Property::LocalPosition, {0, y, 0}, duration, 1);
}

TweenHandle TweenManager::LocalMoveZ(Transform& t, float z, float duration) {
    return AddTransform(t, TransformTween::Property::LocalPosition, {0, 0, z}, duration, 2);
}

TweenHandle TweenManager::Scale(Transform& t, const Vector3& end, float duration) {
    return AddTransform(t, TransformTween::Property::LocalScale, end, duration);
}

TweenHandle TweenManager::Scale(Transform& t, float end, float duration) {
    return AddTransform(t, TransformTween::Property::LocalScale, Vector3{end}, duration);
}

TweenHandle TweenManager::Rotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    TweenHandle h = AddTransform(t, TransformTween::Property::Rotation, endEuler, duration);
    // The handle is empty when AddTransform refused the object. Otherwise the cast holds, since
    // AddTransform builds only TransformTweens, and the mode arrives in time because the tween has
    // not been advanced yet.
    if (Tween* tw = h.Link() ? h.Link()->Target : nullptr) static_cast<TransformTween*>(tw)->SetRotateMode(mode);
    return h;
}

TweenHandle TweenManager::LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    TweenHandle h = AddTransform(t, TransformTween::Property::LocalRotation, endEuler, duration);
    if (Tween* tw = h.Link() ? h.Link()->Target : nullptr) static_cast<TransformTween*>(tw)->SetRotateMode(mode);
    return h;
}

TweenHandle TweenManager::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                                     float elasticity) {
    TweenHandle h = AddTransform(t, TransformTween::Property::PunchScale, punch, duration);
    if (Tween* tw = h.Link() ? h.Link()->Target : nullptr)
        static_cast<TransformTween*>(tw)->SetPunch(vibrato, elasticity);
    return h;
}

TweenHandle TweenManager::Fade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
                               float duration) {
    // Caught before wrapping: the lambda below is never empty and would hide the missing setter
    // from To.
    if (!setter) return To(std::move(getter), std::move(setter), endAlpha, duration);  // logs
    // The clamp is for eases that overshoot: 1.1 is written as 1 and -0.05 as 0.
    return To(
        std::move(getter), [set = std::move(setter)](float v) { set(std::clamp(v, 0.f, 1.f)); }, endAlpha, duration);
}

TweenHandle TweenManager::Fill(std::function<float()> getter, std::function<void(float)> setter, float endAmount,
                               float duration) {
    return Fade(std::move(getter), std::move(setter), endAmount, duration);
}

TweenHandle TweenManager::Counter(int from, int to, float duration, std::function<void(int)> setter) {
    if (!setter) {
        Log::Error("Tween: Counter needs a setter");
        return {};
    }
    // No getter is passed, because the start is given by SetStartValue rather than read.
    auto tween = std::make_unique<ValueTween<int>>(nullptr, std::move(setter), to, CheckDuration(duration));
    tween->SetStartValue(from);
    return Add(std::move(tween));
}

SequenceHandle TweenManager::CreateSequence() {
    auto seq = std::make_unique<Sequence>();
    // Repeats the bookkeeping of Add, which would return a TweenHandle instead of a
    // SequenceHandle.
    seq->manager = this;
    seq->slot = tweens.size();
    SequenceHandle handle(seq->Link());
    tweens.push_back(std::move(seq));
    return handle;
}

// --- killing ------------------------------------------------------------------------------------

template <class Pred>
int TweenManager::KillWhere(bool complete, Pred pred) {
    int count = 0;
    // Tweens built by the callbacks of those killed are left alone.
    const size_t n = tweens.size();
    for (size_t i = 0; i < n; ++i) {
        // Fetched by index each time, because a callback may append to the list and reallocate it.
        // The tween itself does not move, so `t` stays valid through Kill.
        Tween* t = tweens[i].get();
        if (!t || t->IsKilled() || !pred(*t)) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

int TweenManager::KillTweensOf(GameObject& object, bool complete, bool includeChildren) {
    std::vector<const GameObject*> objects;
    // An explicit stack walks the hierarchy; without includeChildren the list holds just `object`.
    std::vector<const GameObject*> stack{&object};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        objects.push_back(g);
        if (includeChildren)
            for (const Transform* c : g->transform.Children()) stack.push_back(&c->GetGameObject());
    }
    auto targets = [&](const Tween& t) {
        const GameObject* target = t.TargetObject();
        return target && std::find(objects.begin(), objects.end(), target) != objects.end();
    };
    // This reaches top-level entries only, including sequences whose own target matches. Nested
    // tweens are owned by their sequence, so the loop below asks each surviving sequence to kill
    // its own.
    int count = KillWhere(complete, targets);
    const size_t n = tweens.size();
    for (size_t i = 0; i < n; ++i)
        if (auto* seq = dynamic_cast<Sequence*>(tweens[i].get()); seq && !seq->IsKilled())
            count += seq->KillNestedOf(objects, complete);
    return count;
}

int TweenManager::KillAll(bool complete) {
    return KillWhere(complete, [](const Tween&) { return true; });
}

int TweenManager::KillById(int id, bool complete) {
    return KillWhere(complete, [id](const Tween& t) { return t.HasId(id); });
}

int TweenManager::KillById(const std::string& id, bool complete) {
    return KillWhere(complete, [&id](const Tween& t) { return t.HasId(id); });
}

size_t TweenManager::ActiveCount() const {
    // Killed and taken tweens stay in the list until Sweep, so its size would be too high. A
    // sequence counts as one.
    return static_cast<size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return t && !t->IsKilled(); }));
}

// --- the pass -------------------------------------------------------------------------------------

void TweenManager::Update() {
    const FrameClock& clock = world.GetTime();
    const double gameDelta = clock.DeltaTime();
    const double realDelta = clock.UnscaledDeltaTime();
    // Tweens built during the pass sit past `n` and wait for the next frame.
    const size_t n = tweens.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens[i].get();
        if (!t || t->IsKilled()) continue;
        if (!t->TargetAlive()) {
            // OnKill still runs for a lost target, but OnComplete does not.
            t->MarkKilled(true);
            continue;
        }
        // When gameDelta is 0, tweens on game time stand still while those ignoring the time scale
        // go on.
        t->Advance(t->IgnoresTimeScale() ? realDelta : gameDelta);
        t->AutoKillIfDone();
    }
    // Only after the loop, since sweeping destroys tweens and shifts indices.
    if (dirty) Sweep();
}

void TweenManager::Sweep() {
    dirty = false;
    std::erase_if(tweens, [](const std::unique_ptr<Tween>& t) { return !t || t->IsKilled(); });
    // Slots must match the new indices: dropping entry 1 of four moves entries 2 and 3 to 1 and 2.
    for (size_t i = 0; i < tweens.size(); ++i) tweens[i]->slot = i;
}

}  // namespace hideout
