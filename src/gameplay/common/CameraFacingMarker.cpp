/*
 * Ties a marker's Face call to a render-phase hook that lives from OnEnable to OnDisable.
 */
#include "gameplay/common/CameraFacingMarker.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

void CameraFacingMarker::OnEnable() {
    hookId = GetWorld().AddPhaseHook(
        Phase::Render,
        [self = Handle<CameraFacingMarker>(this)] {
            // The weak handle reads as empty once the marker is gone; without an active camera the
            // marker keeps its last placement.
            if (!self || !self->IsActiveAndEnabled()) return;
            const RenderSystem* render = self->GetWorld().FindService<RenderSystem>();
            if (const Camera* cam = render ? render->ActiveCamera() : nullptr) self->Face(*cam);
        },
        RenderSystem::HookOrder - 1);
}

void CameraFacingMarker::OnDisable() {
    GetWorld().RemovePhaseHook(hookId);
    hookId = 0;
}

}  // namespace hideout
