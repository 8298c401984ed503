#pragma once
// The clips every standard body plays, made in code for the rig convention (Rig.h).
//
// Characters ("Humanoid", "Stout"): Idle (breathing), Run (swinging limbs), Attack0..Attack3
// (one-handed shot, two-handed shot, hammer smash, braced heavy shot; upper body only), Die (a
// fall onto the back, held), Win0..Win2 (jumping for joy, a dance, a spin with a wave).
// Monsters ("Monster"): Idle, Run, Attack0 (two-armed slam), Attack1 (sweeping swipe), Die
// (collapse forward).
//
// Attack clips raise "PlayAttackSFX" just before the blow, "Attack" at the blow and "EndAttack"
// near their end; monster attacks also "StartEffect" and "EndEffect" around it. "EndAttack" and
// "EndEffect" are delivered even when the attack is cut short.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace hideout {

class StandardClips {
public:
    static std::vector<std::shared_ptr<AnimationClip>> Character(const std::string& style);
    static std::vector<std::shared_ptr<AnimationClip>> Monster();

private:
    struct Gait {
        float Stride;     // leg swing either way, degrees
        float ArmSwing;   // arm swing either way, degrees
        float Bob;        // body rise at mid-stride, metres
        float Period;     // seconds a full stride (two steps)
        float Lean;       // forward lean while running, degrees
        float HipHeight;  // for falls, metres
    };
    static Gait GaitOf(const std::string& style);
    static std::shared_ptr<AnimationClip> Run(const Gait& g, float sway);
    static std::shared_ptr<AnimationClip> Attacks(int equipType);
    static std::shared_ptr<AnimationClip> Win(int winType);
};

}  // namespace hideout
