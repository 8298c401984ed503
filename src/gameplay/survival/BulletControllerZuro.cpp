#include "gameplay/survival/BulletControllerZuro.h"

#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GameLayers.h"
#include "platform/render/TrailRenderer.h"

namespace hideout {

void BulletControllerZuro::Setup(float s, const Vector3& movevect) {
    moveVector = movevect;
    // Turned about the vertical only: the yaw changes by the angle from its forward to the way it
    // flies; pitch and roll stay.
    Transform& t = GetTransform();
    const float yaw = math::SignedAngle(t.Forward(), moveVector, math::Up);
    t.SetRotation(math::AngleAxis(yaw, math::Up) * t.Rotation());
    if (TrailRenderer* trail = trailRender.Get()) {
        trail->Clear();
        trail->GetGameObject().SetActive(true);
    }
    // Placed at the muzzle just now: the sweep starts here, not from the pool where it was taken.
    if (Collider* c = collider.Get()) {
        c->SetContinuous(false);
        c->SetContinuous(true);
    }
    curLifeTime = 0.f;
    speed = s;
}

void BulletControllerZuro::Update() {
    if (IsFree()) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    curLifeTime += dt;
    if (curLifeTime < maxLifeTime) {
        GetTransform().Translate(moveVector * speed * dt);
        return;
    }
    curLifeTime = 0.f;
    TurnOffObject();
}

void BulletControllerZuro::OnTriggerEnter(Collider& other) {
    if (IsFree()) return;
    const int layer = other.GetGameObject().Layer();
    if (layer == GameLayers::Seeker) {
        // The monster's solid capsule is a child of its root.
        BotSeekerControllerZuro* monster = other.GetGameObject().GetComponentInParent<BotSeekerControllerZuro>();
        if (!monster) return;  // something else on the monsters' layer: fly on
        monster->OnHit();
    } else if (layer != GameLayers::MapCollider) {
        return;
    }
    curLifeTime = 0.f;
    TurnOffObject();
}

void BulletControllerZuro::OnDisable() {
    if (TrailRenderer* trail = trailRender.Get()) {
        trail->Clear();
        trail->GetGameObject().SetActive(false);
    }
}

}  // namespace hideout
