#pragma once
// The character model of the player in both modes, the Hunt bots, the Survival collectors and
// the shop's preview: adds weapons, the Hunt seeker's hammer, the attack layer, win poses and a
// see-through look.
//
// States: SetAnimation is ignored for the state already shown and while dead or winning; only
// OnRevival or a new dressing brings the model back. ExtraSetup(type, param):
//   0 [gun]  equip: EquipType = the gun's EquipType, the gun's objects (weaponEquipObjects[gun.Id])
//            switched on and their renderers added to the extras
//   1        weapon off: EquipType 0, every weapon object off (their renderers stay in the extras)
//   2        WinType = 0 or 1, drawn from the world's random numbers
//   3        attack: the attack layer's fade-out stopped, its weight 1, trigger "Attack"
//   4        hammer: its object on, EquipType 2, its renderer added to the extras
//   5 [int]  1: see-through (the body and every extra renderer take the transparent material
//            with their own colour and "_BaseMap"); anything else: the materials captured at the
//            last dressing come back exactly
// On "EndAttack" the attack layer's weight eases from 1 to 0 over 0.5 s.
//
// EquipType in the animator: 0 one-handed (the Stun Pistol, or no weapon), 1 two-handed (the
// Foam Blaster), 2 the hammer, 3 the heavy braced weapon (the Freeze Ray).
#include <memory>
#include <vector>

#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/models/WeaponEquipObject.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class PlayerModelControllerZuro : public CharacterModelControllerZuro {
public:
    static constexpr int HammerEquipType = 2;
    static constexpr float AttackFadeSeconds = 0.5f;

    PlayerModelControllerZuro() = default;
    PlayerModelControllerZuro(const PlayerModelControllerZuro& other);

    // --- parts of the template ----------------------------------------------------------------
    void SetWeaponEquipObjects(std::vector<WeaponEquipObject> weapons) { weaponEquipObjects = std::move(weapons); }
    const std::vector<WeaponEquipObject>& WeaponEquipObjects() const { return weaponEquipObjects; }
    void SetHammerRender(MeshRenderer* hammer) { hammerRender = hammer; }
    MeshRenderer* HammerRender() const { return hammerRender.Get(); }
    void SetTransparentMat(std::shared_ptr<Material> m) { transparentMat = std::move(m); }
    const std::shared_ptr<Material>& TransparentMat() const { return transparentMat; }

    // --- state ------------------------------------------------------------------------------------
    AnimationState CurrentAnimationState() const { return animationState; }
    const TweenHandle& SmoothTween() const { return smoothTween; }
    // The body's material per part and each extra renderer's material, captured at dressing.
    const std::vector<std::shared_ptr<Material>>& OriginMat() const { return originMat; }
    const std::vector<std::shared_ptr<Material>>& OriginExtraMat() const { return originExtraMat; }
    bool IsSeeThrough() const { return seeThrough; }

    using CharacterModelControllerZuro::Setup;
    void Setup(const std::vector<std::shared_ptr<Material>>& materials,
               const std::vector<int32_t>& turnOnSkinObject) override;
    void SetAnimation(int type, AnimationState state) override;
    void OnRevival() override;
    void ExtraSetup(int type, const ExtraSetupParams& param) override;
    void OnAnimationEvent(const std::string& eventName) override;

private:
    void Equip(const ExtraSetupParams& param);
    void SetAttackWeight(float weight);
    void SetSeeThrough(bool on);
    // Adds renderers shown after the dressing, keeping originExtraMat in step with the extras.
    void AddShownRenderers(GameObject& object);

    AnimationState animationState = AnimationState::Idle;
    std::vector<WeaponEquipObject> weaponEquipObjects;
    Handle<MeshRenderer> hammerRender;
    std::shared_ptr<Material> transparentMat;
    TweenHandle smoothTween;
    std::vector<std::shared_ptr<Material>> originMat;
    std::vector<std::shared_ptr<Material>> originExtraMat;
    bool seeThrough = false;
};

}  // namespace hideout
