#pragma once
// Ready-made effects for the game's moments, each built as a template (World::CreateTemplate)
// of one or more particle systems that the object pool clones. One-shot effects play when
// their clone is enabled and are done within their listed time; the attack effect loops and
// waits to be played and stopped (by the clip events that start and end it).
//
//   Spawn        violet shock ring on the ground, rising sparkles, a little dust   (done in 1.4 s)
//   PickUp       warm flash and a pop of golden stars                              (done in 0.9 s)
//   Strike       hot sparks flying from the point of impact, a white flash, a ring (done in 0.5 s)
//   ChangeForm   a round puff of soft white smoke with a few twinkles              (done in 1.1 s)
//   Attack       embers and a red glow around the attacker, looping, not on awake
//   Confetti     a shower of tumbling coloured squares (win screens)               (done in 3.2 s)
//
// Sizes fit characters about 2.8 m tall: place the effect at the feet (Spawn, ChangeForm, Attack) or at
// the point of interest (PickUp, Strike).
#include "platform/render/ParticleSettings.h"

namespace hideout {

class GameObject;
class World;

class ParticlePresets {
public:
    static GameObject* Spawn(World& world);
    static GameObject* PickUp(World& world);
    static GameObject* Strike(World& world);
    static GameObject* ChangeForm(World& world);
    static GameObject* Attack(World& world);
    static GameObject* Confetti(World& world);

    // The settings of the main system of each, for effects built by hand.
    static ParticleSettings SmokePuff();
    static ParticleSettings HitSparks();
    static ParticleSettings StarPop();
};

}  // namespace hideout
