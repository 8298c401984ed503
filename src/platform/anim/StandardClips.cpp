/*
 * Builds the clips of the standard bodies as sparse keyframes on the Rig part names, mostly a few
 * poses per part with the motion between them left to the clip. Character and Monster are the
 * entry points. Both take a Gait for the body style, pass it to the shared Run cycle and use its
 * hip height to work out how far a dying body drops. Attacks and Win make the numbered character
 * clips, while the monster's two attacks are written in place. StandardControllers asks for clips
 * by these same names, so a renamed or renumbered clip has to change there too.
 */
#include "platform/anim/StandardClips.h"

#include "platform/anim/Rig.h"

namespace hideout {

namespace {

using V = Vector3;
// Aliases of the Rig constants, so the keys here use the same strings as the model's part names.
constexpr const char* Body = Rig::Body;
constexpr const char* Head = Rig::Head;
constexpr const char* ArmL = Rig::ArmL;
constexpr const char* ArmR = Rig::ArmR;
constexpr const char* LegL = Rig::LegL;
constexpr const char* LegR = Rig::LegR;
constexpr const char* Weapon = Rig::Weapon;

// Both arms at once, the left one mirrored (roll and yaw change sign).
void Arms(AnimationClip& c, float t, const V& right) {
    c.Rotate(ArmR, t, right);
    // Pitch is kept, so both arms swing forward together. A right roll of 5 becomes -5 on the
    // left, which moves both arms away from the torso.
    c.Rotate(ArmL, t, {right.x, -right.y, -right.z});
}

}  // namespace

// The values are filled in by position and nearly all are plain floats, so reordering the fields
// of Gait would still compile and silently mix them up. Unknown styles get the last row, matching
// the Humanoid fallback of Rig::ProportionsOf.
StandardClips::Gait StandardClips::GaitOf(const std::string& style) {
    const float hip = Rig::ProportionsOf(style).HipHeight;
    if (style == "Stout") return {30.f, 35.f, 0.11f, 0.5f, 6.f, hip};
    if (style == "Monster") return {28.f, 30.f, 0.14f, 0.8f, 14.f, hip};
    return {38.f, 42.f, 0.09f, 0.62f, 8.f, hip};
}

// Two mirrored poses half a period apart. No key is placed at g.Period, so the second half of the
// stride relies on the looping clip going from its last key back to its first. With the default
// gait, h is 0.31 s and q is 0.155 s. The leg keys are -38 - 8 = -46 and 38 - 8 = 30 degrees;
// under a Body pitched by 8 they come out at about -38 and 38 from the vertical.
std::shared_ptr<AnimationClip> StandardClips::Run(const Gait& g, float sway) {
    auto c = AnimationClip::Create("Run", g.Period, true);
    const float h = g.Period * 0.5f, q = g.Period * 0.25f;
    // Legs swing about the vertical although the body leans: take the lean off them.
    c->Rotate(LegL, 0, {-g.Stride - g.Lean, 0, 0}).Rotate(LegL, h, {g.Stride - g.Lean, 0, 0});
    c->Rotate(LegR, 0, {g.Stride - g.Lean, 0, 0}).Rotate(LegR, h, {-g.Stride - g.Lean, 0, 0});
    // Arms run opposite to the leg on their own side: at time 0 the left leg is forward (negative
    // pitch) and the left arm is back. The constant roll of 6 holds the arms clear of the torso.
    c->Rotate(ArmL, 0, {g.ArmSwing, 0, -6}).Rotate(ArmL, h, {-g.ArmSwing, 0, -6});
    c->Rotate(ArmR, 0, {-g.ArmSwing, 0, 6}).Rotate(ArmR, h, {g.ArmSwing, 0, 6});
    c->Rotate(Body, 0, {g.Lean, -6, -sway}).Rotate(Body, h, {g.Lean, 6, sway});
    // The body rises twice per stride, once for each step, at a quarter and three quarters of the
    // period, and is lowest when the legs are furthest apart.
    c->Move(Body, 0, V{0}).Move(Body, q, {0, g.Bob, 0}).Move(Body, h, V{0}).Move(Body, h + q, {0, g.Bob, 0});
    // Takes back 60% of the lean so the face stays up: a lean of 8 gives -4.8, leaving the head
    // about 3.2 degrees forward. The yaw opposes the body's twist.
    c->Rotate(Head, 0, {-g.Lean * 0.6f, 5, 0}).Rotate(Head, h, {-g.Lean * 0.6f, -5, 0});
    return c;
}

// Character attacks rotate parts but never move Body or key the legs, because the controller plays
// them on an upper-body layer over Idle or Run. The number becomes part of the clip name, and any
// value other than 0, 1 or 2 gets the default motion.
std::shared_ptr<AnimationClip> StandardClips::Attacks(int equipType) {
    const std::string name = "Attack" + std::to_string(equipType);
    std::shared_ptr<AnimationClip> c;
    switch (equipType) {
        case 0:  // one-handed: raise the right arm, shoot, recoil
            c = AnimationClip::Create(name, 0.55f, false);
            c->Rotate(ArmR, 0, {0, 0, 5}).Rotate(ArmR, 0.12f, {-92, 0, 0}).Rotate(ArmR, 0.2f, {-104, 0, 0});
            // Weapon hangs under ArmR, so its pitch adds to the arm's. At 0.12 s, -92 + 92 = 0 and
            // the gun is level; at the 0.2 s recoil, -104 + 98 = -6 tips it upwards.
            c->Rotate(ArmR, 0.32f, {-92, 0, 0}).Rotate(ArmR, 0.55f, {-88, 0, 0});
            // The hand bends back as the arm comes up, so the gun points ahead, kicking up a little.
            c->Rotate(Weapon, 0, V{0}).Rotate(Weapon, 0.12f, {92, 0, 0}).Rotate(Weapon, 0.2f, {98, 0, 0});
            c->Rotate(Weapon, 0.32f, {92, 0, 0}).Rotate(Weapon, 0.55f, {88, 0, 0});
            c->Rotate(ArmL, 0, {0, 0, -5}).Rotate(ArmL, 0.12f, {12, 0, -10});
            c->Rotate(Body, 0, V{0}).Rotate(Body, 0.12f, {0, -10, 0}).Rotate(Body, 0.2f, {-4, -10, 0});
            c->Rotate(Body, 0.55f, {0, -8, 0});
            c->Rotate(Head, 0, V{0}).Rotate(Head, 0.12f, {0, 9, 0});
            // The shot falls between the aimed pose at 0.12 s and the peak of the recoil at 0.2 s.
            // The true argument marks the event that must arrive even if the attack is cut short,
            // so whoever waits for "EndAttack" is not left waiting.
            c->Event(0.12f, "PlayAttackSFX").Event(0.14f, "Attack").Event(0.5f, "EndAttack", true);
            break;
        case 1:  // two-handed: both hands on the gun, body turned, a harder kick
            c = AnimationClip::Create(name, 0.6f, false);
            c->Rotate(ArmR, 0, {0, 0, 5}).Rotate(ArmR, 0.15f, {-85, -10, 0}).Rotate(ArmR, 0.22f, {-98, -10, 0});
            c->Rotate(ArmR, 0.36f, {-85, -10, 0});
            // Same cancelling as in the one-handed shot: -85 + 85 = 0 when aimed, -98 + 92 = -6 at
            // the kick.
            c->Rotate(Weapon, 0, V{0}).Rotate(Weapon, 0.15f, {85, 0, 0}).Rotate(Weapon, 0.22f, {92, 0, 0});
            c->Rotate(Weapon, 0.36f, {85, 0, 0});
            c->Rotate(ArmL, 0, {0, 0, -5}).Rotate(ArmL, 0.15f, {-80, 28, 0}).Rotate(ArmL, 0.22f, {-92, 28, 0});
            c->Rotate(ArmL, 0.36f, {-80, 28, 0});
            c->Rotate(Body, 0, V{0}).Rotate(Body, 0.15f, {0, -15, 0}).Rotate(Body, 0.22f, {-6, -15, 0});
            c->Rotate(Body, 0.6f, {0, -12, 0});
            // Turns the head back against the body's yaw of -15, so the face stays within about 2
            // degrees of straight ahead.
            c->Rotate(Head, 0, V{0}).Rotate(Head, 0.15f, {0, 13, 0});
            c->Event(0.15f, "PlayAttackSFX").Event(0.17f, "Attack").Event(0.55f, "EndAttack", true);
            break;
        case 2:  // hammer: wind up overhead with both hands, smash down, recover
            // Weapon has no keys here, so the hammer swings along with ArmR.
            c = AnimationClip::Create(name, 0.8f, false);
            Arms(*c, 0, {0, 0, 5});
            Arms(*c, 0.3f, {-165, 0, -12});
            Arms(*c, 0.42f, {-40, 0, -6});
            Arms(*c, 0.6f, {-45, 0, -6});
            Arms(*c, 0.8f, {-20, 0, 0});
            c->Rotate(Body, 0, V{0}).Rotate(Body, 0.3f, {-12, 0, 0}).Rotate(Body, 0.42f, {22, 0, 0});
            c->Rotate(Body, 0.8f, {5, 0, 0});
            c->Rotate(Head, 0, V{0}).Rotate(Head, 0.3f, {-8, 0, 0}).Rotate(Head, 0.42f, {10, 0, 0});
            // The blow shares its time, 0.42 s, with the lowest arm pose and the deepest body
            // lean. Retiming the smash means moving the keys and this event together.
            c->Event(0.38f, "PlayAttackSFX").Event(0.42f, "Attack").Event(0.75f, "EndAttack", true);
            break;
        default:  // heavy weapon braced at the hip: a longer, steadier shot
            c = AnimationClip::Create(name, 0.7f, false);
            c->Rotate(ArmR, 0, {0, 0, 5}).Rotate(ArmR, 0.15f, {-70, -5, 0}).Rotate(ArmR, 0.3f, {-75, -5, 0});
            c->Rotate(ArmR, 0.5f, {-70, -5, 0});
            // Weapon stays at 70 while the arm goes from -70 to -75 at 0.3 s, so the kick is only
            // 5 degrees and comes from the arm alone.
            c->Rotate(Weapon, 0, V{0}).Rotate(Weapon, 0.15f, {70, 0, 0}).Rotate(Weapon, 0.5f, {70, 0, 0});
            c->Rotate(ArmL, 0, {0, 0, -5}).Rotate(ArmL, 0.15f, {-65, 32, 0}).Rotate(ArmL, 0.5f, {-65, 32, 0});
            c->Rotate(Body, 0, V{0}).Rotate(Body, 0.2f, {-6, -8, 0}).Rotate(Body, 0.7f, {-2, -6, 0});
            c->Rotate(Head, 0, V{0}).Rotate(Head, 0.2f, {4, 8, 0});
            c->Event(0.15f, "PlayAttackSFX").Event(0.2f, "Attack").Event(0.65f, "EndAttack", true);
            break;
    }
    return c;
}

// Any winType other than 0 or 1 gets the spin. These clips loop, so their last pose has to lead
// back into the first.
std::shared_ptr<AnimationClip> StandardClips::Win(int winType) {
    const std::string name = "Win" + std::to_string(winType);
    std::shared_ptr<AnimationClip> c;
    if (winType == 0) {  // jumping for joy, arms up
        c = AnimationClip::Create(name, 1.f, true);
        // Crouch at 0.15 s, top of the jump at 0.45 s, landing at 0.75 s, then a smaller dip at
        // 0.87 s to absorb it. The leg and arm keys below follow the same times.
        c->Move(Body, 0, V{0}).Move(Body, 0.15f, {0, -0.2f, 0}).Move(Body, 0.45f, {0, 0.9f, 0});
        c->Move(Body, 0.75f, V{0}).Move(Body, 0.87f, {0, -0.12f, 0});
        c->Rotate(LegL, 0, V{0}).Rotate(LegL, 0.15f, {-25, 0, 0}).Rotate(LegL, 0.45f, {-12, 0, -6});
        c->Rotate(LegL, 0.75f, V{0});
        c->Rotate(LegR, 0, V{0}).Rotate(LegR, 0.15f, {-25, 0, 0}).Rotate(LegR, 0.45f, {-12, 0, 6});
        c->Rotate(LegR, 0.75f, V{0});
        Arms(*c, 0, {0, 0, 25});
        Arms(*c, 0.15f, {0, 0, 35});
        Arms(*c, 0.45f, {0, 0, 165});
        Arms(*c, 0.75f, {0, 0, 150});
        c->Rotate(Head, 0, V{0}).Rotate(Head, 0.45f, {-15, 0, 0});
    } else if (winType == 1) {  // a dance: sway the hips, pump the arms in turn
        c = AnimationClip::Create(name, 1.2f, true);
        // The body dips at 0.3 and 0.9 s, each time it crosses the centre between the two sides.
        c->Move(Body, 0, {-0.1f, 0, 0}).Move(Body, 0.3f, {0, -0.08f, 0}).Move(Body, 0.6f, {0.1f, 0, 0});
        c->Move(Body, 0.9f, {0, -0.08f, 0});
        c->Rotate(Body, 0, {0, -20, -6}).Rotate(Body, 0.6f, {0, 20, 6});
        c->Rotate(ArmL, 0, {-130, 0, -15}).Rotate(ArmL, 0.6f, {-30, 0, -35});
        c->Rotate(ArmR, 0, {-30, 0, 35}).Rotate(ArmR, 0.6f, {-130, 0, 15});
        c->Rotate(LegL, 0, {-10, 0, -5}).Rotate(LegL, 0.6f, {5, 0, 0});
        c->Rotate(LegR, 0, {5, 0, 0}).Rotate(LegR, 0.6f, {-10, 0, 5});
        c->Rotate(Head, 0, {0, 0, 10}).Rotate(Head, 0.6f, {0, 0, -10});
    } else {  // a spin on the spot, waving
        c = AnimationClip::Create(name, 1.6f, true);
        // Quarter turns fix the direction of the spin, since 0 and 360 degrees are the same
        // orientation and could not do so alone. The last key lands at 0.4 * 4 = 1.6 s, the clip's
        // length, so the loop restarts facing the same way, and linear keys keep the turn at a
        // steady 225 degrees a second.
        for (int k = 0; k <= 4; ++k)
            c->Rotate(Body, 0.4f * static_cast<float>(k), {0, 90.f * static_cast<float>(k), 0}, Interpolation::Linear);
        c->Move(Body, 0, V{0}).Move(Body, 0.4f, {0, 0.12f, 0}).Move(Body, 0.8f, V{0}).Move(Body, 1.2f, {0, 0.12f, 0});
        // Keys every 0.2 s alternate between 145 (even k) and 175 (odd k), which makes four waves
        // per loop. The last key is at 1.4 s, on 175, so the wrap to 145 continues the rhythm.
        for (int k = 0; k < 8; ++k) c->Rotate(ArmR, 0.2f * static_cast<float>(k), {0, 0, k % 2 ? 175.f : 145.f});
        c->Rotate(ArmL, 0, {0, 0, -40});
        c->Rotate(Head, 0, {-8, 0, 0});
    }
    return c;
}

// Returns ten clips: Idle, Run, four attacks, Die and three wins. The style only affects the gait
// and the depth of the fall; the other clips are the same for all characters.
std::vector<std::shared_ptr<AnimationClip>> StandardClips::Character(const std::string& style) {
    const Gait g = GaitOf(style);
    std::vector<std::shared_ptr<AnimationClip>> out;

    auto idle = AnimationClip::Create("Idle", 2.4f, true);
    idle->Move(Body, 0, V{0}).Move(Body, 1.2f, {0, -0.03f, 0});
    idle->Rotate(Body, 0, V{0}).Rotate(Body, 1.2f, {1.5f, 0, 0});
    // The head tips back as the torso leans forward, so breathing does not make the character nod.
    idle->Rotate(Head, 0, V{0}).Rotate(Head, 1.2f, {-2, 0, 1.5f});
    Arms(*idle, 0, {0, 0, 5});
    Arms(*idle, 1.2f, {3, 0, 8});
    out.push_back(idle);

    out.push_back(Run(g, 0.f));
    // The four attacks here and the three wins below must cover StandardControllers::EquipTypes
    // and WinTypes, whose states request clips by these numbers.
    for (int e = 0; e < 4; ++e) out.push_back(Attacks(e));

    // Falls onto the back: the hip drops to about 0.3 m above the ground, the torso lies flat.
    auto die = AnimationClip::Create("Die", 1.2f, false);
    // Relative to the standing hip: a HipHeight of 1.1 gives -0.8, which leaves the hip at 0.3 m.
    const float drop = -(g.HipHeight - 0.3f);
    die->Move(Body, 0, V{0}).Move(Body, 0.25f, {0, 0.05f, -0.05f}).Move(Body, 0.8f, {0, drop, -0.4f});
    die->Rotate(Body, 0, V{0}).Rotate(Body, 0.25f, {-8, 0, 0}).Rotate(Body, 0.8f, {-88, 0, 0});
    // A small bounce on landing: the torso lifts 5 degrees at 1 s and settles again by the end.
    die->Rotate(Body, 1.f, {-83, 0, 0}).Rotate(Body, 1.2f, {-88, 0, 0});
    // Added to the body's -88, a pitch of 10 leaves the legs at about -78, sloping down from the
    // raised hip towards the ground.
    die->Rotate(LegL, 0.8f, {10, 0, -6}).Rotate(LegR, 0.8f, {10, 0, 6});
    Arms(*die, 0, V{0});
    Arms(*die, 0.8f, {-20, 0, 70});
    die->Rotate(Head, 0, V{0}).Rotate(Head, 0.8f, {-15, 0, 0}).Rotate(Head, 1.f, {-5, 0, 10});
    out.push_back(die);

    for (int w = 0; w < 3; ++w) out.push_back(Win(w));
    return out;
}

std::vector<std::shared_ptr<AnimationClip>> StandardClips::Monster() {
    const Gait g = GaitOf("Monster");
    std::vector<std::shared_ptr<AnimationClip>> out;

    auto idle = AnimationClip::Create("Idle", 2.f, true);
    idle->Move(Body, 0, V{0}).Move(Body, 1.f, {0, -0.06f, 0});
    idle->Rotate(Body, 0, {4, 0, 0}).Rotate(Body, 1.f, {8, 0, 0});
    Arms(*idle, 0, {-5, 0, 8});
    Arms(*idle, 1.f, {5, 0, 12});
    idle->Rotate(Head, 0, {-4, -6, 0}).Rotate(Head, 1.f, {-6, 6, 0});
    out.push_back(idle);

    // Unlike the characters, the monster rolls 6 degrees from side to side as it runs.
    out.push_back(Run(g, 6.f));

    auto slam = AnimationClip::Create("Attack0", 1.f, false);
    Arms(*slam, 0, V{0});
    Arms(*slam, 0.35f, {-160, 0, 15});
    Arms(*slam, 0.5f, {-30, 0, 10});
    Arms(*slam, 1.f, {-10, 0, 5});
    slam->Rotate(Body, 0, V{0}).Rotate(Body, 0.35f, {-10, 0, 0}).Rotate(Body, 0.5f, {28, 0, 0});
    slam->Rotate(Body, 1.f, {6, 0, 0});
    // Monster attacks may move Body because they play on the controller's only layer and no run
    // cycle goes on beneath them. The body rises with the wind-up and drops 0.25 m at the blow.
    slam->Move(Body, 0, V{0}).Move(Body, 0.35f, {0, 0.1f, 0}).Move(Body, 0.5f, {0, -0.25f, 0});
    slam->Move(Body, 1.f, V{0});
    slam->Event(0.05f, "StartEffect").Event(0.45f, "PlayAttackSFX").Event(0.5f, "Attack");
    slam->Event(0.8f, "EndEffect", true).Event(0.9f, "EndAttack", true);
    out.push_back(slam);

    auto swipe = AnimationClip::Create("Attack1", 0.9f, false);
    // Winds up 40 degrees to the right, then whips round to -60: 100 degrees in 0.15 s. The arm
    // stays raised at -80, so the body's turn carries most of the sweep, and "Attack" fires as it
    // ends.
    swipe->Rotate(Body, 0, V{0}).Rotate(Body, 0.3f, {0, 40, 0}).Rotate(Body, 0.45f, {8, -60, 0});
    swipe->Rotate(Body, 0.9f, {0, -10, 0});
    swipe->Rotate(ArmR, 0, V{0}).Rotate(ArmR, 0.3f, {-80, 0, 60}).Rotate(ArmR, 0.45f, {-80, 0, 10});
    swipe->Rotate(ArmR, 0.9f, {-20, 0, 5});
    swipe->Rotate(ArmL, 0, V{0}).Rotate(ArmL, 0.3f, {20, 0, -20}).Rotate(ArmL, 0.9f, {0, 0, -8});
    swipe->Event(0.1f, "StartEffect").Event(0.4f, "PlayAttackSFX").Event(0.45f, "Attack");
    swipe->Event(0.7f, "EndEffect", true).Event(0.8f, "EndAttack", true);
    out.push_back(swipe);

    // Collapses forward onto its face.
    auto die = AnimationClip::Create("Die", 1.4f, false);
    die->Move(Body, 0, V{0}).Move(Body, 0.9f, {0, -(g.HipHeight - 0.35f), 0.3f});
    die->Rotate(Body, 0, V{0}).Rotate(Body, 0.3f, {-10, 0, 0}).Rotate(Body, 0.9f, {82, 0, 0});
    die->Rotate(Body, 1.1f, {76, 0, 0}).Rotate(Body, 1.4f, {82, 0, 0});
    Arms(*die, 0, V{0});
    Arms(*die, 0.9f, {-150, 0, 20});
    die->Rotate(LegL, 0.9f, {6, 0, -5}).Rotate(LegR, 0.9f, {6, 0, 5});
    die->Rotate(Head, 0.9f, {20, 0, 0});
    out.push_back(die);
    return out;
}

}  // namespace hideout
