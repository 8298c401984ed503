#pragma once
// The fan of rays a Hunt seeker strikes with (the seeker bot and a seeker player): 19 rays from
// 2.5 above the feet, along the striker's forward and then turned about the vertical axis by
// +15, -15, +30, -30 ... +135, -135 degrees (a positive turn is clockwise seen from above), each
// `reach` long, against the "Collector" layer (props, hider bots, a hider player). Every object
// hit that carries a BaseObjectControllerZuro on the collider's own object (or its parent) is
// gathered once, in the order first hit.
//
//   HuntStrikeFan fan;                      // keep it: it reuses its hit list
//   fan.Scan(world, feet, forward, 3.9f, found);
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/physics/RaycastHit.h"

namespace hideout {

class BaseObjectControllerZuro;
class PlayerModelControllerZuro;
class World;

class HuntStrikeFan {
public:
    static constexpr int RayCount = 19;
    static constexpr float StepDegrees = 15.f;
    static constexpr float EyeHeight = 2.5f;  // metres above the feet

    using Found = std::vector<Handle<BaseObjectControllerZuro>>;

    // The direction of ray i (0: forward; then +15, -15, +30 ...).
    static Vector3 RayDirection(const Vector3& forward, int i);
    // Adds what the fan reaches to `found` (objects already there are kept once).
    void Scan(World& world, const Vector3& feet, const Vector3& forward, float reach, Found& found);
    static bool Contains(const Found& found, const BaseObjectControllerZuro* ob);

    struct Blow {
        bool LivingHiderBotHit = false;  // a hider bot alive as the blow landed was among them
        int Caught = 0;                  // hiders (bots or the player) the blow caught
    };
    // The blow lands: OnHit on every object found (props are unharmed, hiders die, a hider
    // player is caught unless protected); the match credits every catch to the striker's side.
    // `found` is emptied.
    static Blow Land(Found& found, bool byPlayer);
    // Starts the strike clip of a seeker's model (its "Attack" event lands the blow); false when
    // there is no model, so the blow must land at once.
    static bool Swing(PlayerModelControllerZuro* model);

private:
    std::vector<RaycastHit> hits;
};

}  // namespace hideout
