#pragma once
// The 3D sounds: made by characters and things in the map, placed at them by the game.
// Each returns a clip of exactly its listed length, before mastering.
#include "Signal.h"

namespace hideout::sfx {

enum class Floor { Plain, Grass, Wood };

class WorldSounds {
public:
    static Signal DisguisePoof();
    static Signal MonsterStrike();
    static Signal CollectPop();
    static Signal DeliverChime();
    static Signal StunPistol();
    static Signal FoamBlaster();
    static Signal FreezeRay();
    static Signal MonsterStunned();
    // Two steps in a seamless half-second loop.
    static Signal Footsteps(Floor floor);
    // The seeker's hammer; the second variant is a little lower and squeakier.
    static Signal HammerStrike(bool second);
    static Signal MagicSmoke();
};

}  // namespace hideout::sfx
