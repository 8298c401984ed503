/*
 * Walks an object from joystick directions that arrive by callback and stay in stick until the
 * next one. Update turns the held direction into a world step, moves the agent or else the
 * transform, and turns at a limited rate. The hop runs beside this as a coroutine and changes only
 * Body's local position.
 */
#include "gameplay/common/StickWalker.h"

#include "gameplay/common/FollowCameraRig.h"
#include "gameplay/common/UserInputZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputActions.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"

namespace hideout {

void StickWalker::OnEnable() {
    // The callback is process-wide and can outlive this walker, so it holds a handle and does
    // nothing once the walker is gone.
    UserInputZuro::UpdateMove = [self = Handle<StickWalker>(this)](Vector2 v) {
        if (StickWalker* w = self.Get()) w->stick = v;
    };
}

void StickWalker::Start() {
    if (!Agent) Agent = GetComponent<hideout::NavMeshAgent>();
    if (hideout::NavMeshAgent* agent = Agent.Get()) agent->UpdateRotation = false;  // we face the stick
}

void StickWalker::Update() {
    World& world = GetWorld();
    const float dt = world.GetTime().DeltaTime();
    const Quaternion view = View ? View->GetTransform().Rotation() : math::Identity;
    const Vector3 dir = FollowCameraRig::StickToWorld(stick, view);
    if (glm::dot(dir, dir) > 0.f && dt > 0.f) {
        hideout::NavMeshAgent* agent = Agent.Get();
        if (agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh())
            agent->Move(dir * Speed * dt);
        else
            GetTransform().Translate(dir * Speed * dt);
        const Quaternion facing = math::LookRotation(math::Normalized(dir));
        GetTransform().SetRotation(math::RotateTowards(GetTransform().Rotation(), facing, TurnSpeed * dt));
    }
    if (InputActions::Of(world).WasPressed(InputActions::Jump) && !IsHopping() && Body) hop = StartCoroutine(Hop());
}

Routine StickWalker::Hop() {
    const Vector3 rest = Body->transform.LocalPosition();
    // t - t * t peaks at 0.25 when t = 0.5, so the factor 4 makes the top exactly HopHeight.
    for (float t = 0.f; t < 1.f; t += GetWorld().GetTime().DeltaTime() / HopDuration) {
        if (!Body) co_return;
        Body->transform.SetLocalPosition(rest + Vector3{0, HopHeight * 4.f * (t - t * t), 0});
        co_await NextFrame{};
    }
    // The loop never draws t = 1, so the body would otherwise stay slightly raised.
    if (Body) Body->transform.SetLocalPosition(rest);
}

}  // namespace hideout
