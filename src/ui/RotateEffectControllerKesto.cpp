/*
 * Rocks an element between two angles for as long as it is enabled. Each enable starts afresh from
 * startAngle, and the tween reads and writes the angle field through SetAngle, which copies it to
 * the transform.
 */
#include "ui/RotateEffectControllerKesto.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIPreferences.h"

namespace hideout {

void RotateEffectControllerKesto::SetAngle(float degrees) {
    // Kept as a plain number because a rotation read back as Euler angles may come out as 345 for
    // -15, which would send the tween the long way round.
    angle = degrees;
    GetTransform().SetLocalEulerAngles({0, 0, degrees});
}

void RotateEffectControllerKesto::OnEnable() {
    effect.Kill();
    if (UIPreferences::ReducedMotionOf(GetWorld())) {
        // For the default -15 and 15 this is 0, upright.
        SetAngle((startAngle + endAngle) * 0.5f);  // still, halfway
        return;
    }
    SetAngle(startAngle);
    effect = TweenManager::Of(GetWorld())
                 .To([this] { return angle; }, [this](float a) { SetAngle(a); }, endAngle, moveTime)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetUpdate(true)
                 .SetTarget(*this);
}

void RotateEffectControllerKesto::OnDisable() { effect.Kill(); }

void RotateEffectControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("RotateEffect", {"startAngle", "endAngle", "moveTime"}, [](UIComponentSpec& spec) {
        auto* e = spec.Add<RotateEffectControllerKesto>();
        if (auto v = spec.Number("startAngle")) e->startAngle = *v;
        if (auto v = spec.Number("endAngle")) e->endAngle = *v;
        if (auto v = spec.Number("moveTime")) e->moveTime = std::max(0.01f, *v);
    });
}

}  // namespace hideout
