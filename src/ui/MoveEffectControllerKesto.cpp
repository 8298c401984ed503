/*
 * Starts an endless to-and-fro tween of the element's position whenever it is enabled, and kills
 * it when it is disabled.
 */
#include "ui/MoveEffectControllerKesto.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIPreferences.h"

namespace hideout {

void MoveEffectControllerKesto::OnEnable() {
    // An earlier tween is ended first, so two never pull at the same rectangle.
    effect.Kill();
    auto* rt = GetComponent<RectTransform>();
    if (!rt) {
        Log::Error(GetGameObject().Name() + ": a move effect needs a rectangle to move");
        return;
    }
    if (UIPreferences::ReducedMotionOf(GetWorld())) {
        // From (0, 0) to (0, 20), for example, the element rests at (0, 10).
        rt->AnchoredPosition = (startPos + endPos) * 0.5f;  // still, halfway
        return;
    }
    // The last hiding may have stopped it anywhere on the way, so each bob begins from the start
    // again.
    rt->AnchoredPosition = startPos;
    // The tween reads and writes through a handle, so a destroyed rectangle is not touched.
    Handle<RectTransform> handle(rt);
    effect = TweenManager::Of(GetWorld())
                 .To([handle] { return handle ? handle->AnchoredPosition : Vector2{0}; },
                     [handle](Vector2 p) {
                         if (handle) handle->AnchoredPosition = p;
                     },
                     endPos, moveTime)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetUpdate(timeScaleIndependent)
                 .SetTarget(*rt);
}

void MoveEffectControllerKesto::OnDisable() { effect.Kill(); }

void MoveEffectControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("MoveEffect", {"startPos", "endPos", "moveTime", "timeScaleIndependent"}, [](UIComponentSpec& spec) {
        auto* e = spec.Add<MoveEffectControllerKesto>();
        if (auto v = spec.Vec2("startPos")) e->startPos = *v;
        if (auto v = spec.Vec2("endPos")) e->endPos = *v;
        // A time of 0 or below becomes 0.01, so each pass of the endless loop has a length.
        if (auto v = spec.Number("moveTime")) e->moveTime = std::max(0.01f, *v);
        if (auto v = spec.Bool("timeScaleIndependent")) e->timeScaleIndependent = *v;
    });
}

}  // namespace hideout
