#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace hideout {

namespace {
// Calls fn on every enabled group from `object` upwards until one ignores its parents or fn says stop.
template <class Fn>
void WalkGroups(const GameObject& object, Fn fn) {
    for (const Transform* t = &object.transform; t; t = t->Parent()) {
        for (const CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!fn(*g)) return;
            if (g->IgnoreParentGroups) return;
        }
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g.Interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g.BlocksRaycasts; });
    return ok;
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1.f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        a *= g.Alpha;
        return true;
    });
    return a;
}

}  // namespace hideout
