#pragma once
// A bullet of the player's gun (pools 20 to 22): a small trigger sphere on the bullet layer (12),
// swept every frame so it cannot pass through a monster or a wall between two frames. Set up at
// the muzzle with a speed and a direction, it turns to face the way it flies and goes straight on
// in world space. A monster it touches (layer 10) is stunned (BotSeekerControllerZuro::OnHit) and
// the bullet goes back to the pool; so it does on a wall or an obstacle that stops bullets (layer
// 11), and after 30 s of flight. Anything else it passes through.
#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class Collider;
class TrailRenderer;

class BulletControllerZuro : public PoolableObjectControllerZuro {
public:
    static constexpr float MaxLifeSeconds = 30.f;

    BulletControllerZuro() = default;
    BulletControllerZuro(const BulletControllerZuro& other) = default;

    float maxLifeTime = MaxLifeSeconds;
    Handle<TrailRenderer> trailRender;  // may be none
    Handle<Collider> collider;          // the swept sphere

    // Flies along `movevect` (a unit direction) at `speed` metres a second from where it stands.
    void Setup(float speed, const Vector3& movevect);

    const Vector3& MoveVector() const { return moveVector; }
    float Speed() const { return speed; }
    float CurLifeTime() const { return curLifeTime; }

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDisable() override;

private:
    Vector3 moveVector{0.f, 0.f, 1.f};
    float speed = 0.f;
    float curLifeTime = 0.f;
};

}  // namespace hideout
