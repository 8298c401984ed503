#pragma once
// The animator set-ups of the standard bodies, built from a clip library.
//
// Character (parameters: triggers Idle, Run, Attack, Die, Win; ints EquipType, WinType):
//   layer 0 "Base"    Idle <-> Run on their triggers; Die from any state on "Die" (only "Idle"
//                     leaves it: a revival); Win0..Win2 from Idle or Run on "Win", picked by
//                     WinType (other values: Win0), left on "Idle".
//   layer 1 "Attack"  weight 0 by default, moves Body, Head, arms and Weapon only. From any
//                     state, "Attack" plays Attack<EquipType> (0 one-handed, 1 two-handed,
//                     2 hammer, 3 heavy; other values: Attack0) and returns to the empty state
//                     when the clip ends. Attacking again mid-swing restarts the swing.
// A trigger for the state already playing is consumed and changes nothing, so a trigger fired
// twice never replays a state later. Dead, the Run, Win and Attack triggers are swallowed too.
//
// Monster (same parameters, one layer): Idle <-> Run, Attack0 / Attack1 by EquipType from Idle
// or Run (back to Idle at the end, or to Idle / Run on their triggers), Die from any state.
//
// Crossfades last Crossfade seconds.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipLibrary.h"

namespace hideout {

class StandardControllers {
public:
    static constexpr int BaseLayer = 0;
    static constexpr int AttackLayer = 1;
    static constexpr int EquipTypes = 4;
    static constexpr int WinTypes = 3;
    static constexpr float Crossfade = 0.15f;

    static std::shared_ptr<AnimatorController> Character(const ClipLibrary& clips, const std::string& style);
    static std::shared_ptr<AnimatorController> Monster(const ClipLibrary& clips, const std::string& style = "Monster");

private:
    static void AddCommonParameters(AnimatorController& c);
};

}  // namespace hideout
