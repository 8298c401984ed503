/*
 * Drives a character's animator, weapon objects and materials: Setup dresses the model,
 * SetAnimation and ExtraSetup change it, and OnAnimationEvent fades an attack out. The see-through
 * look rests on two lists of captured materials that run index by index beside the body's parts
 * and the extra renderers. Setup fills both and AddShownRenderers extends the second, so switching
 * looks is a walk over matching indices. The attack layer's weight is shared by the attack
 * trigger, the fade tween and the resets.
 */
#include "gameplay/models/PlayerModelControllerZuro.h"

#include "platform/anim/StandardControllers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"

namespace hideout {

namespace {

// The see-through look of one material: the transparent material with that material's colour
// (under the transparent material's alpha) and its "_BaseMap" texture.
std::shared_ptr<Material> SeeThroughOf(const Material& transparent, const Material* origin) {
    // Each call makes its own copy, so tinting it leaves the shared transparent material unchanged
    // for other parts. Without an origin the copy keeps the transparent material's own look.
    auto m = std::make_shared<Material>(transparent);
    if (origin) {
        m->BaseColor = {origin->BaseColor.r, origin->BaseColor.g, origin->BaseColor.b, transparent.BaseColor.a};
        m->MainTexture = origin->GetTexture(Material::BaseMap);
        m->Name = origin->Name + " (see-through)";
    }
    return m;
}

}  // namespace

// The running tween, the captured materials and the see-through flag are left out, so they start
// at their defaults. Until Setup has run on the copy, its capture lists are empty and
// SetSeeThrough finds no material to swap.
PlayerModelControllerZuro::PlayerModelControllerZuro(const PlayerModelControllerZuro& other)
    : CharacterModelControllerZuro(other),
      animationState(other.animationState),
      weaponEquipObjects(other.weaponEquipObjects),
      hammerRender(other.hammerRender),
      transparentMat(other.transparentMat) {}

void PlayerModelControllerZuro::Setup(const std::vector<std::shared_ptr<Material>>& materials,
                                      const std::vector<int32_t>& turnOnSkinObject) {
    // Out of the see-through look first, so the materials captured below are the real ones.
    if (seeThrough) SetSeeThrough(false);
    // A fade still running would keep writing the layer weight after it is set to 0 below.
    smoothTween.Kill();
    CharacterModelControllerZuro::Setup(materials, turnOnSkinObject);
    SetAttackWeight(0.f);
    // Written directly because SetAnimation refuses to leave Die or Win.
    animationState = AnimationState::Idle;
    FireTrigger("Idle");
    for (const WeaponEquipObject& weapon : weaponEquipObjects)
        for (const auto& object : weapon.objects)
            if (object) object->SetActive(false);
    if (hammerRender) hammerRender->GetGameObject().SetActive(false);

    // A part without a renderer still gets a null entry, which keeps originMat[i] paired with part
    // i.
    originMat.clear();
    if (Render())
        for (const auto& part : Render()->Parts())
            originMat.push_back(part.Renderer ? part.Renderer->SharedMaterial() : nullptr);
    originExtraMat.clear();
    for (const auto& r : SkinExtraObject()) originExtraMat.push_back(r ? r->SharedMaterial() : nullptr);
}

void PlayerModelControllerZuro::SetAnimation(int /*type*/, AnimationState state) {
    // Refusing the current state also keeps a repeated call from firing its trigger again.
    if (state == animationState || animationState == AnimationState::Die || animationState == AnimationState::Win)
        return;
    animationState = state;
    FireTrigger(std::string(EnumName(state)));
}

void PlayerModelControllerZuro::OnRevival() {
    animationState = AnimationState::Idle;
    SetAttackWeight(0.f);
    FireTrigger("Idle");
}

void PlayerModelControllerZuro::ExtraSetup(int type, const ExtraSetupParams& param) {
    switch (type) {
        case 0:
            Equip(param);
            break;
        case 1:
            SetEquipType(0);
            for (const WeaponEquipObject& weapon : weaponEquipObjects)
                for (const auto& object : weapon.objects)
                    if (object) object->SetActive(false);
            break;
        case 2:
            if (GetAnimator()) GetAnimator()->SetInteger("WinType", GetWorld().GetRandom().Range(0, 2));
            break;
        case 3:
            // A fade left from the previous attack would pull the weight down again while the new
            // attack plays.
            smoothTween.Kill();
            SetAttackWeight(1.f);
            FireTrigger("Attack");
            break;
        case 4:
            if (!hammerRender) {
                Log::Error("PlayerModelControllerZuro '" + GetGameObject().Name() + "': this body has no hammer");
                return;
            }
            hammerRender->GetGameObject().SetActive(true);
            SetEquipType(HammerEquipType);
            AddShownRenderers(hammerRender->GetGameObject());
            break;
        case 5: {
            // An empty list and a value of another type both end as null here, so one check covers
            // them.
            const int* on = param.empty() ? nullptr : std::get_if<int>(&param[0]);
            if (!on) {
                Log::Error("PlayerModelControllerZuro: ExtraSetup(5) needs an integer");
                return;
            }
            SetSeeThrough(*on == 1);
            break;
        }
        default:
            Log::Error("PlayerModelControllerZuro: no ExtraSetup of type " + std::to_string(type));
            break;
    }
}

// Both checks come before the first change, so a refused gun leaves the model as it was. With
// three weapon entries, ids 0 to 2 pass and 3 is refused. Objects of a gun equipped earlier are
// not switched off here; type 1 does that.
void PlayerModelControllerZuro::Equip(const ExtraSetupParams& param) {
    const GunDataZuro* gun = param.empty() ? nullptr : std::get_if<GunDataZuro>(&param[0]);
    if (!gun) {
        Log::Error("PlayerModelControllerZuro: ExtraSetup(0) needs a gun record");
        return;
    }
    if (gun->Id < 0 || gun->Id >= static_cast<int>(weaponEquipObjects.size())) {
        Log::Error("PlayerModelControllerZuro '" + GetGameObject().Name() + "': no weapon for gun " +
                   std::to_string(gun->Id) + " on this body");
        return;
    }
    SetEquipType(gun->EquipType);
    for (const auto& object : weaponEquipObjects[static_cast<size_t>(gun->Id)].objects) {
        if (!object) continue;
        object->SetActive(true);
        AddShownRenderers(*object);
    }
}

void PlayerModelControllerZuro::AddShownRenderers(GameObject& object) {
    for (MeshRenderer* r : AddExtraRenderers(object)) {
        // The material is recorded before the see-through copy replaces it; the other way round,
        // the copy would be taken for the original and come back when the look is switched off.
        originExtraMat.push_back(r->SharedMaterial());
        // Shown after the model went see-through: it joins the look.
        if (seeThrough && transparentMat)
            r->SetSharedMaterial(SeeThroughOf(*transparentMat, r->SharedMaterial().get()));
    }
}

// Only switching on needs the transparent material, and a refusal leaves the flag unchanged.
// Copies are made from the captured originals rather than from what the renderers show, so
// switching on twice does not stack the effect. Each loop stops at the shorter of its two lists.
void PlayerModelControllerZuro::SetSeeThrough(bool on) {
    if (on && !transparentMat) {
        Log::Error("PlayerModelControllerZuro '" + GetGameObject().Name() + "': no transparent material");
        return;
    }
    seeThrough = on;
    if (const SkinnedBodyRenderer* body = Render()) {
        const auto& parts = body->Parts();
        for (size_t i = 0; i < parts.size() && i < originMat.size(); ++i) {
            if (!parts[i].Renderer) continue;
            parts[i].Renderer->SetSharedMaterial(on ? SeeThroughOf(*transparentMat, originMat[i].get()) : originMat[i]);
        }
    }
    const auto& extras = SkinExtraObject();
    for (size_t i = 0; i < extras.size() && i < originExtraMat.size(); ++i) {
        if (!extras[i]) continue;
        extras[i]->SetSharedMaterial(on ? SeeThroughOf(*transparentMat, originExtraMat[i].get()) : originExtraMat[i]);
    }
}

void PlayerModelControllerZuro::SetAttackWeight(float weight) {
    if (Animator* a = GetAnimator()) a->SetLayerWeight(StandardControllers::AttackLayer, weight);
}

void PlayerModelControllerZuro::OnAnimationEvent(const std::string& eventName) {
    CharacterModelControllerZuro::OnAnimationEvent(eventName);
    // The base class handles the event first, and the object may be destroyed by the time it
    // returns.
    if (eventName != "EndAttack" || IsDestroyed()) return;
    smoothTween.Kill();
    // The tween holds a handle to the animator and tests it on each step, so an animator that goes
    // away during the fade is skipped.
    Handle<Animator> a(GetAnimator());
    smoothTween = TweenManager::Of(GetWorld())
                      .To([] { return 1.f; },
                          [a](float w) {
                              if (a) a->SetLayerWeight(StandardControllers::AttackLayer, w);
                          },
                          0.f, AttackFadeSeconds)
                      .SetTarget(*this);
}

}  // namespace hideout
