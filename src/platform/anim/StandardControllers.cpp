/*
 * Turns the clips of a ClipLibrary into state machines for characters and monsters. The small
 * helpers at the top build single transitions; Character and Monster add the shared parameters,
 * then layers, states and transitions, and compile the result last. Callers drive it by firing
 * triggers, with EquipType and WinType choosing the variant. Many transitions exist only to use up
 * a trigger that has no meaning in the current state. Where a specific and a fallback transition
 * share a trigger, the specific ones are added first, so the order of the calls matters.
 */
#include "platform/anim/StandardControllers.h"

#include "platform/anim/Rig.h"

namespace hideout {

namespace {

using Cond = AnimatorCondition;

// Common base of the transitions here, giving them the same crossfade. An empty condition list is
// meant for AtEnd, which adds an exit time instead.
AnimatorTransition On(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                      SelfTransition self = SelfTransition::Ignore) {
    AnimatorTransition t;
    t.From = std::move(from);
    t.To = std::move(to);
    t.Conditions = std::move(conditions);
    t.Duration = StandardControllers::Crossfade;
    t.Self = self;
    return t;
}

// Takes no trigger: an ExitTime of 1 lets the state play its clip to the end before leaving.
AnimatorTransition AtEnd(std::string from, std::string to) {
    AnimatorTransition t = On(std::move(from), std::move(to), {});
    t.HasExitTime = true;
    t.ExitTime = 1.f;
    return t;
}

// A trigger that arrives in a state that has nothing to do with it is used up there.
AnimatorTransition Swallow(const std::string& state, const char* trigger) {
    // Goes from the state to itself with Consume, so the trigger is cleared without restarting the
    // clip.
    return On(state, state, {Cond::Trigger(trigger)}, SelfTransition::Consume);
}

}  // namespace

void StandardControllers::AddCommonParameters(AnimatorController& c) {
    // Both controllers get the same set, so game code can address either in the same way. The ints
    // start at 0, which selects Attack0 and Win0.
    for (const char* trigger : {"Idle", "Run", "Attack", "Die", "Win"}) c.AddParameter(trigger, ParameterType::Trigger);
    c.AddParameter("EquipType", ParameterType::Int, 0);
    c.AddParameter("WinType", ParameterType::Int, 0);
}

std::shared_ptr<AnimatorController> StandardControllers::Character(const ClipLibrary& clips, const std::string& style) {
    auto c = AnimatorController::Create("Character" + style);
    AddCommonParameters(*c);
    // Layers must be added in this order, Base then Attack, to match the BaseLayer and AttackLayer
    // constants.
    const int base = c->AddLayer("Base", 1.f);
    for (const char* s : {"Idle", "Run", "Die"}) c->AddState(base, s, clips.Get(style, s));
    for (int w = 0; w < WinTypes; ++w) {
        const std::string win = "Win" + std::to_string(w);
        c->AddState(base, win, clips.Get(style, win));
    }
    const char* any = AnimatorController::AnyState;
    // Consume matters because any state includes Die itself: a second "Die" is used up instead of
    // replaying the fall.
    c->AddTransition(base, On(any, "Die", {Cond::Trigger("Die")}, SelfTransition::Consume));
    c->AddTransition(base, On("Idle", "Run", {Cond::Trigger("Run")}));
    c->AddTransition(base, On("Run", "Idle", {Cond::Trigger("Idle")}));
    c->AddTransition(base, Swallow("Idle", "Idle"));
    c->AddTransition(base, Swallow("Run", "Run"));
    c->AddTransition(base, On("Die", "Idle", {Cond::Trigger("Idle")}));
    // "Attack" is otherwise taken by the Attack layer, which would swing from any state. Using it
    // up here while dead relies on the base layer seeing the trigger first.
    for (const char* t : {"Run", "Win", "Attack"}) c->AddTransition(base, Swallow("Die", t));
    for (const char* from : {"Idle", "Run"}) {
        for (int w = 0; w < WinTypes; ++w)
            c->AddTransition(
                base, On(from, "Win" + std::to_string(w), {Cond::Trigger("Win"), Cond::IntEquals("WinType", w)}));
        // Fallback without a WinType test, so it has to come after the specific ones: WinType 1
        // matches Win1 above, while 7 matches none of them and ends here.
        c->AddTransition(base, On(from, "Win0", {Cond::Trigger("Win")}));
    }
    // A win is left only by "Idle" or "Die". Firing "Win" again with another WinType does not
    // switch the celebration.
    for (int w = 0; w < WinTypes; ++w) {
        const std::string win = "Win" + std::to_string(w);
        c->AddTransition(base, On(win, "Idle", {Cond::Trigger("Idle")}));
        for (const char* t : {"Win", "Run"}) c->AddTransition(base, Swallow(win, t));
    }

    // The legs are left out, so they keep running under an attack. At weight 0 the layer does not
    // show until its weight is raised.
    const int attack = c->AddLayer("Attack", 0.f, {Rig::Body, Rig::Head, Rig::ArmL, Rig::ArmR, Rig::Weapon});
    c->AddState(attack, "Empty", nullptr);
    for (int e = 0; e < EquipTypes; ++e) {
        const std::string name = "Attack" + std::to_string(e);
        c->AddState(attack, name, clips.Get(style, name));
    }
    // Restart lets a new "Attack" begin the swing again, even when the same attack is playing.
    for (int e = 0; e < EquipTypes; ++e)
        c->AddTransition(
            attack, On(any, "Attack" + std::to_string(e), {Cond::Trigger("Attack"), Cond::IntEquals("EquipType", e)},
                       SelfTransition::Restart));
    c->AddTransition(attack, On(any, "Attack0", {Cond::Trigger("Attack")}, SelfTransition::Restart));
    for (int e = 0; e < EquipTypes; ++e) c->AddTransition(attack, AtEnd("Attack" + std::to_string(e), "Empty"));
    c->Compile();
    return c;
}

std::shared_ptr<AnimatorController> StandardControllers::Monster(const ClipLibrary& clips, const std::string& style) {
    auto c = AnimatorController::Create("Monster" + style);
    AddCommonParameters(*c);
    const int base = c->AddLayer("Base", 1.f);
    for (const char* s : {"Idle", "Run", "Attack0", "Attack1", "Die"}) c->AddState(base, s, clips.Get(style, s));
    c->AddTransition(base, On(AnimatorController::AnyState, "Die", {Cond::Trigger("Die")}, SelfTransition::Consume));
    c->AddTransition(base, On("Idle", "Run", {Cond::Trigger("Run")}));
    c->AddTransition(base, On("Run", "Idle", {Cond::Trigger("Idle")}));
    c->AddTransition(base, Swallow("Idle", "Idle"));
    c->AddTransition(base, Swallow("Run", "Run"));
    for (const char* from : {"Idle", "Run"}) {
        // Only two monster attacks exist, so an EquipType of 2 or 3 falls through to Attack0
        // below.
        for (int e = 0; e < 2; ++e)
            c->AddTransition(base, On(from, "Attack" + std::to_string(e),
                                      {Cond::Trigger("Attack"), Cond::IntEquals("EquipType", e)}));
        c->AddTransition(base, On(from, "Attack0", {Cond::Trigger("Attack")}));
    }
    for (const char* attack : {"Attack0", "Attack1"}) {
        // "Idle" and "Run" cut an attack short at once; without them it ends in Idle by itself. A
        // further "Attack" is used up, so monster swings do not restart as character swings do.
        c->AddTransition(base, On(attack, "Idle", {Cond::Trigger("Idle")}));
        c->AddTransition(base, On(attack, "Run", {Cond::Trigger("Run")}));
        c->AddTransition(base, Swallow(attack, "Attack"));
        c->AddTransition(base, AtEnd(attack, "Idle"));
    }
    c->AddTransition(base, On("Die", "Idle", {Cond::Trigger("Idle")}));
    for (const char* t : {"Run", "Attack"}) c->AddTransition(base, Swallow("Die", t));
    c->Compile();
    return c;
}

}  // namespace hideout
