/*
 * Starts one endless rotation tween on the element's own transform, with the turn and its duration
 * read from the template.
 */
#include "ui/RotateAnimControllerKesto.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIPreferences.h"

namespace hideout {

void RotateAnimControllerKesto::Start() {
    // With reduced motion no tween is made, and the element keeps the rotation it was laid out
    // with.
    if (UIPreferences::ReducedMotionOf(GetWorld())) return;
    spin = TweenManager::Of(GetWorld())
               .Rotate(GetTransform(), targetRotate, time, RotateMode::WorldAxisAdd)
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Restart)
               .SetUpdate(true);
}

void RotateAnimControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("RotateAnim", {"targetRotate", "time"}, [](UIComponentSpec& spec) {
        auto* e = spec.Add<RotateAnimControllerKesto>();
        if (auto v = spec.Vec3("targetRotate")) e->targetRotate = *v;
        // The floor keeps the duration above zero: a template time of 0 becomes 0.01 s.
        if (auto v = spec.Number("time")) e->time = std::max(0.01f, *v);
    });
}

}  // namespace hideout
