#pragma once
// The world's tweens: builds them and plays them once per frame in the Tweens phase (after
// routines, before physics), in creation order.
//
//     auto& tweens = TweenManager::Of(world);
//     tweens.Move(door.transform, openPos, 0.4f).SetEase(Ease::OutBack).OnComplete([&] { ... });
//
// Rules the game relies on:
//  - A tween built outside the pass first moves in the next pass (this frame's, if it has not run
//    yet); one built during the pass (from a callback) first moves in the next frame's.
//  - Start values are read when the tween starts, after its delay, not when it is built.
//  - Game time by default (stops at time scale 0); SetUpdate(true) uses real time.
//  - A tween whose target (a GameObject or Component) is destroyed is killed before it touches
//    it again: no setter call, no OnComplete; OnKill runs (the target is gone: do not use it).
//    Deactivated targets keep animating.
//  - Killing from a callback is safe: a killed tween's handle reads as inactive at once and its
//    memory is freed at the end of a later pass.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MathTypes.h"
#include "platform/core/World.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/ValueTween.h"

namespace hideout {

class GameObject;
class Transform;

// The value type a getter returns.
template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

class TweenManager : public WorldService {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Of(World& world) { return world.Service<TweenManager>(); }

    // --- any value through a getter and a setter ---------------------------------------------
    // float, int (rounded), Vector2, Vector3, Color or Quaternion, by what the getter returns.
    template <class Getter, class Setter>
    TweenHandle To(Getter getter, Setter setter, TweenValueOf<Getter> endValue, float duration);

    // --- transforms (the target is the transform's object) ------------------------------------
    TweenHandle Move(Transform& transform, const Vector3& endPosition, float duration);
    TweenHandle LocalMove(Transform& transform, const Vector3& endPosition, float duration);
    TweenHandle MoveX(Transform& transform, float endX, float duration);
    TweenHandle MoveY(Transform& transform, float endY, float duration);
    TweenHandle MoveZ(Transform& transform, float endZ, float duration);
    TweenHandle LocalMoveX(Transform& transform, float endX, float duration);
    TweenHandle LocalMoveY(Transform& transform, float endY, float duration);
    TweenHandle LocalMoveZ(Transform& transform, float endZ, float duration);
    // Local scale, per axis or uniform.
    TweenHandle Scale(Transform& transform, const Vector3& endScale, float duration);
    TweenHandle Scale(Transform& transform, float endScale, float duration);
    // To Euler degrees in world space (Rotate) or relative to the parent (LocalRotate); with the
    // AxisAdd modes the angles are added to the rotation found at start.
    TweenHandle Rotate(Transform& transform, const Vector3& endEuler, float duration,
                       RotateMode mode = RotateMode::Fast);
    TweenHandle LocalRotate(Transform& transform, const Vector3& endEuler, float duration,
                            RotateMode mode = RotateMode::Fast);
    // Kicks the local scale by `punch` and springs back to where it was; `vibrato` swings.
    TweenHandle PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                           float elasticity = 1.f);

    // --- UI-style shortcuts ---------------------------------------------------------------------
    // Alpha and fill amounts: floats kept within [0, 1] even by overshooting eases.
    TweenHandle Fade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha, float duration);
    TweenHandle Fill(std::function<float()> getter, std::function<void(float)> setter, float endAmount, float duration);
    // Counts from `from` to `to` (a score ticking up on screen): the setter gets each new whole
    // number on the way, and `to` last.
    TweenHandle Counter(int from, int to, float duration, std::function<void(int)> setter);

    // --- sequences ------------------------------------------------------------------------------
    SequenceHandle CreateSequence();

    // --- killing (each returns how many tweens it killed) ---------------------------------------
    // Tweens whose target is `object` or one of its components, and with `includeChildren` those
    // of its whole subtree. Tweens on those objects inside sequences are killed too; the sequences
    // play on without them.
    int KillTweensOf(GameObject& object, bool complete = false, bool includeChildren = true);
    int KillAll(bool complete = false);
    int KillById(int id, bool complete = false);
    int KillById(const std::string& id, bool complete = false);

    // Tweens neither killed nor inside a sequence.
    size_t ActiveCount() const;

private:
    friend class Tween;
    friend class SequenceHandle;

    TweenHandle Add(std::unique_ptr<Tween> tween);
    TweenHandle AddTransform(Transform& transform, TransformTween::Property property, const Vector3& end,
                             float duration, int axis = -1);
    // Hands a top-level tween over to a sequence.
    std::unique_ptr<Tween> TakeForSequence(Tween& tween);
    template <class Pred>
    int KillWhere(bool complete, Pred pred);
    void Update();
    void Sweep();
    static float CheckDuration(float duration);

    World& world;
    int hookId = 0;
    std::vector<std::unique_ptr<Tween>> tweens;  // creation order; null where handed to a sequence
    bool dirty = false;                          // something to sweep
};

// --- templates -------------------------------------------------------------------------------

template <class Getter, class Setter>
TweenHandle TweenManager::To(Getter getter, Setter setter, TweenValueOf<Getter> endValue, float duration) {
    using V = TweenValueOf<Getter>;
    static_assert(Tweenable<V>, "To animates float, int, Vector2, Vector3, Color or Quaternion");
    static_assert(std::is_invocable_v<Setter&, V>, "the setter must take the getter's value type");
    std::function<V()> get(std::move(getter));
    std::function<void(V)> set(std::move(setter));
    if (!get || !set) {
        Log::Error("Tween: To needs both a getter and a setter");
        return {};
    }
    return Add(std::make_unique<ValueTween<V>>(std::move(get), std::move(set), endValue, CheckDuration(duration)));
}

}  // namespace hideout
