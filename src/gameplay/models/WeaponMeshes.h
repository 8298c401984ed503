#pragma once
// The hand-held things, built around the hand joint (Weapon): guns point along +Z from the
// grip, the hammer hangs along -Y from the hand (so the smash swings its head down).
#include <memory>

#include "platform/core/MathTypes.h"
#include "platform/render/Mesh.h"

namespace hideout {

class WeaponMeshes {
public:
    // Where bullets leave the guns, in the hand's space.
    static inline const Vector3 PistolMuzzle{0.f, 0.09f, 0.56f};
    static inline const Vector3 LongGunMuzzle{0.f, 0.1f, 0.9f};

    static std::shared_ptr<Mesh> StunPistol();
    static std::shared_ptr<Mesh> StunCoil();  // glowing
    static std::shared_ptr<Mesh> FoamBlaster();
    static std::shared_ptr<Mesh> FoamDrum();
    static std::shared_ptr<Mesh> FreezeRay();
    static std::shared_ptr<Mesh> FreezeCoils();  // glowing
    static std::shared_ptr<Mesh> Hammer();
};

}  // namespace hideout
