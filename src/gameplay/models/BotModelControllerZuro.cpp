/*
 * Turns state changes of a monster into animator triggers and lets clip events start and stop its
 * one attack effect. Both Setup paths end in Reset, so a model taken from the pool again starts
 * Idle with its effect allowed. Clip events are handled here first and then go to the base class,
 * which passes them to the owner.
 */
#include "gameplay/models/BotModelControllerZuro.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hideout {

void BotModelControllerZuro::Reset() {
    animationState = AnimationState::Idle;
    isPlayEffect = true;
    FireTrigger("Idle");
}

void BotModelControllerZuro::Setup() {
    CharacterModelControllerZuro::Setup();
    Reset();
}

void BotModelControllerZuro::Setup(const std::vector<std::shared_ptr<Material>>& materials,
                                   const std::vector<int32_t>& turnOnSkinObject) {
    CharacterModelControllerZuro::Setup(materials, turnOnSkinObject);
    Reset();
}

void BotModelControllerZuro::SetAnimation(int /*type*/, AnimationState state) {
    // Die is terminal: later requests are dropped until Reset puts the state back to Idle.
    // Skipping the current state keeps its trigger from firing twice.
    if (animationState == AnimationState::Die || state == animationState) return;
    animationState = state;
    FireTrigger(std::string(EnumName(state)));
}

void BotModelControllerZuro::OnRevival() {
    Log::Error("BotModelControllerZuro '" + GetGameObject().Name() +
               "': monsters are never revived; OnRevival is ignored");
}

void BotModelControllerZuro::ExtraSetup(int type, const ExtraSetupParams& param) {
    if (type != 0 || !haveTwoAttack) return;
    const int* attack = param.empty() ? nullptr : std::get_if<int>(&param[0]);
    if (!attack) {
        Log::Error("BotModelControllerZuro: ExtraSetup(0) needs the attack type as an integer");
        return;
    }
    SetEquipType(*attack);
}

void BotModelControllerZuro::TurnOffEffect() {
    if (extraEffect.empty()) return;
    if (ParticleSystem* effect = Effect()) effect->Stop();
    isPlayEffect = false;
}

void BotModelControllerZuro::OnAnimationEvent(const std::string& eventName) {
    if (eventName == "StartEffect") {
        // This return also skips the base call below, so while the effect is off the owner does
        // not hear StartEffect.
        if (!isPlayEffect) return;
        if (ParticleSystem* effect = Effect()) effect->Play();
    } else if (eventName == "EndEffect" || eventName == "EndAttack") {
        if (ParticleSystem* effect = Effect()) effect->Stop();
    }
    CharacterModelControllerZuro::OnAnimationEvent(eventName);
}

}  // namespace hideout
