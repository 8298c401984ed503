#pragma once
// The Survival monster's model: an attack effect played between the clips' "StartEffect" and
// "EndEffect" (entry 0 of extraEffect; the list may be empty) and, for some monsters, a second
// attack chosen through "EquipType" (ExtraSetup(0, [1])).
//
// SetAnimation is ignored for the state already shown and once dead; monsters are never revived
// (OnRevival writes an error line and changes nothing): only a new Setup brings one back.
#include <vector>

#include "gameplay/models/CharacterModelControllerZuro.h"
#include "platform/render/ParticleSystem.h"

namespace hideout {

class BotModelControllerZuro : public CharacterModelControllerZuro {
public:
    BotModelControllerZuro() = default;
    BotModelControllerZuro(const BotModelControllerZuro& other) = default;

    // --- parts of the template ----------------------------------------------------------------
    void SetExtraEffect(std::vector<Handle<ParticleSystem>> effects) { extraEffect = std::move(effects); }
    const std::vector<Handle<ParticleSystem>>& ExtraEffect() const { return extraEffect; }
    void SetHaveTwoAttack(bool on) { haveTwoAttack = on; }
    bool HaveTwoAttack() const { return haveTwoAttack; }

    AnimationState CurrentAnimationState() const { return animationState; }
    bool IsPlayEffect() const { return isPlayEffect; }

    void Setup() override;
    void Setup(const std::vector<std::shared_ptr<Material>>& materials,
               const std::vector<int32_t>& turnOnSkinObject) override;
    void SetAnimation(int type, AnimationState state) override;
    void OnRevival() override;
    // Type 0 with [int]: the attack type, for a monster with two attacks; nothing else is read.
    void ExtraSetup(int type, const ExtraSetupParams& param) override;
    void OnAnimationEvent(const std::string& eventName) override;

    // Stops the attack effect and keeps it off until TurnOnEffect (a stunned monster).
    void TurnOffEffect();
    void TurnOnEffect() { isPlayEffect = true; }

private:
    void Reset();
    ParticleSystem* Effect() const { return extraEffect.empty() ? nullptr : extraEffect.front().Get(); }

    AnimationState animationState = AnimationState::Idle;
    std::vector<Handle<ParticleSystem>> extraEffect;
    bool haveTwoAttack = false;
    bool isPlayEffect = true;
};

}  // namespace hideout
