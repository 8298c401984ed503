/*
 * Dresses a pooled character body, drives its animator, fades it out on death and bakes its pose
 * into afterimages. The list of extra renderers is shared state: Setup and AddExtraRenderers fill
 * it, and hiding, fading and clearing walk it, so a renderer left out of it would stay visible.
 * The death sequence is the other: both Setup paths cancel it before they touch materials. When it
 * runs to its end it calls the owner's callback and then returns the model to the pool.
 */
#include "gameplay/models/CharacterModelControllerZuro.h"

#include <algorithm>

#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/PoolTable.h"
#include "gameplay/models/ShadowObjectControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace hideout {

// The death sequence, the baker and the log flag are left out on purpose: a copy starts with its
// own, so it neither shares a running fade nor inherits the flag.
CharacterModelControllerZuro::CharacterModelControllerZuro(const CharacterModelControllerZuro& other)
    : PoolableObjectControllerZuro(other),
      AnimationEventListener(other),
      ExtraPos(other.ExtraPos),
      OnEvent(other.OnEvent),
      render(other.render),
      skinObject(other.skinObject),
      animator(other.animator),
      skinExtraObject(other.skinExtraObject) {}

void CharacterModelControllerZuro::DropMaterialCopy(MeshRenderer& renderer) {
    // Assigning the shared material again is what discards the copy. Renderers without one are
    // left untouched.
    if (renderer.HasOwnMaterial()) renderer.SetSharedMaterial(renderer.SharedMaterial());
}

void CharacterModelControllerZuro::ClearExtras() {
    // Whatever was shown last time may still carry a faded copy of its material.
    for (const auto& r : skinExtraObject)
        if (r) DropMaterialCopy(*r);
    skinExtraObject.clear();
}

void CharacterModelControllerZuro::Setup() {
    // The fade has to stop before the materials are reset. If it ran on, its next step would write
    // opacity into them again, and its end would send the newly used model back to the pool.
    dieSequence.Kill();
    ClearExtras();
    if (render)
        for (MeshRenderer* part : render->Renderers()) DropMaterialCopy(*part);
    SetEquipType(0);
}

void CharacterModelControllerZuro::Setup(const std::vector<std::shared_ptr<Material>>& materials,
                                         const std::vector<int32_t>& turnOnSkinObject) {
    dieSequence.Kill();
    ClearExtras();
    if (render) {
        render->SetSharedMaterials(materials);
        render->SetVisible(true);
    } else {
        Log::Error("CharacterModelControllerZuro '" + GetGameObject().Name() + "': no body renderer to dress");
    }
    // Everything goes off first, so accessories of the previous skin do not stay on under the new
    // one.
    for (const auto& object : skinObject)
        if (object) object->SetActive(false);
    for (int32_t index : turnOnSkinObject) {
        // A bad index is logged and skipped and the rest still apply. A body with 3 accessories
        // accepts 0 to 2; both 3 and -1 end up here.
        if (index < 0 || index >= static_cast<int32_t>(skinObject.size())) {
            Log::Error("CharacterModelControllerZuro '" + GetGameObject().Name() + "': no accessory " +
                       std::to_string(index) + " (" + std::to_string(skinObject.size()) + " on this body)");
            continue;
        }
        GameObject* accessory = skinObject[static_cast<size_t>(index)].Get();
        if (!accessory) continue;
        AddExtraRenderers(*accessory);
        accessory->SetActive(true);
    }
    TurnOnOffRender(true);
    ChangeAnimationSpeed(1.f);
}

std::vector<MeshRenderer*> CharacterModelControllerZuro::AddExtraRenderers(GameObject& object) {
    std::vector<MeshRenderer*> added;
    for (MeshRenderer* r : object.GetComponentsInChildren<MeshRenderer>(true)) {
        // A renderer listed twice would get two fades in OnDie. A skin that names the same
        // accessory twice therefore adds nothing the second time.
        const bool known = std::any_of(skinExtraObject.begin(), skinExtraObject.end(),
                                       [r](const Handle<MeshRenderer>& h) { return h.Get() == r; });
        if (known) continue;
        DropMaterialCopy(*r);
        skinExtraObject.emplace_back(r);
        added.push_back(r);
    }
    return added;
}

void CharacterModelControllerZuro::OnAnimationEvent(const std::string& eventName) { OnEvent.Invoke(eventName); }

void CharacterModelControllerZuro::TurnOffObject() {
    // The end of OnDie can get here after the owner's callback has already returned the model; the
    // second call then does nothing.
    if (IsFree()) return;
    PoolableObjectControllerZuro::TurnOffObject();
    OnEvent.Reset();
}

void CharacterModelControllerZuro::TurnOnOffRender(bool isOn) {
    if (render) render->SetVisible(isOn);
    for (const auto& r : skinExtraObject)
        if (r) r->SetEnabled(isOn);
}

void CharacterModelControllerZuro::OnDie(std::function<void()> onComplete) {
    // A second call starts the wait anew, and the callback of the first is dropped with its
    // sequence.
    dieSequence.Kill();
    std::vector<MeshRenderer*> faded = render ? render->Renderers() : std::vector<MeshRenderer*>{};
    for (const auto& r : skinExtraObject)
        if (r) faded.push_back(r.Get());

    TweenManager& tweens = TweenManager::Of(GetWorld());
    SequenceHandle seq = tweens.CreateSequence();
    for (MeshRenderer* r : faded) {
        // The material's own opacity now, whatever an earlier fade left, so the fade always starts
        // from the look as authored (1 for everything but glass).
        const auto& shared = r->SharedMaterial();
        r->GetMaterial().BaseColor.a = shared ? shared->BaseColor.a : 1.f;
        // The tween keeps a handle, not the raw pointer, so a renderer destroyed during the fade
        // is skipped instead of being read.
        Handle<MeshRenderer> target(r);
        TweenHandle fade = tweens
                               .To([target] { return target ? target->GetMaterial().BaseColor.a : 0.f; },
                                   [target](float a) {
                                       if (target) target->GetMaterial().BaseColor.a = a;
                                   },
                                   0.f, DieFadeDuration)
                               .SetEase(Ease::Linear)
                               .SetTarget(*r);
        // Inserting each fade at 0 runs them side by side, so the total stays 0.5 seconds however
        // many renderers there are.
        seq.Insert(0.f, fade);
    }
    // With nothing to fade the sequence would be empty; the interval keeps the end at 3 + 0.5 =
    // 3.5 seconds after the call.
    if (faded.empty()) seq.AppendInterval(DieFadeDuration);
    Handle<CharacterModelControllerZuro> self(this);
    seq.SetDelay(DieFadeDelay).SetTarget(*this).OnComplete([self, done = std::move(onComplete)] {
        if (!self) return;
        if (done) done();
        // Checked again because the callback may have destroyed the model.
        if (self) self->TurnOffObject();
    });
    // Kept so that Setup can cancel the fade and IsDying can report it.
    dieSequence = seq;
}

void CharacterModelControllerZuro::ChangeAnimationSpeed(float speed) {
    if (animator) animator->Speed = speed;
}

void CharacterModelControllerZuro::SetEquipType(int type) {
    if (animator) animator->SetInteger("EquipType", type);
}

void CharacterModelControllerZuro::FireTrigger(const std::string& name) {
    if (!animator) {
        Log::Error("CharacterModelControllerZuro '" + GetGameObject().Name() + "': no animator for '" + name + "'");
        return;
    }
    animator->SetTrigger(name);
}

void CharacterModelControllerZuro::CreateShadow() {
    // The diagnostic line, once per model: a running model leaves ten afterimages a second.
    if (!shadowLogged) Log::Info("CreateShadow: " + GetGameObject().Name());
    shadowLogged = true;
    if (!render || !render->CanBake()) {
        Log::Error("CharacterModelControllerZuro '" + GetGameObject().Name() +
                   "': CreateShadow needs a body renderer with parts to bake");
        return;
    }
    // The model's own pool manager comes first, with the global one as a fallback.
    PoolManagerZuro* manager = Pool() ? Pool() : PoolManagerZuro::Ins;
    if (!manager) {
        Log::Error("CharacterModelControllerZuro: CreateShadow without a pool manager");
        return;
    }
    auto* shadow = manager->GetPoolObject<ShadowObjectControllerZuro>(PoolTable::AfterimagePool);
    if (!shadow) return;
    const std::shared_ptr<Mesh>& mesh = shadow->BakeTarget();
    std::shared_ptr<Texture> texture;
    // The first part with a material decides the texture, even if that material has none: the loop
    // stops there and the afterimage is drawn untextured.
    for (MeshRenderer* part : render->Renderers())
        if (const Material* m = part->DrawnMaterial()) {
            texture = m->GetTexture(Material::BaseMap);
            break;
        }
    // Only what the afterimage's look reads: normals when it is lit, uvs when it has a texture.
    const MeshRenderer* ghost = shadow->Render();
    const Material* look = ghost ? ghost->DrawnMaterial() : nullptr;
    // Vertices are baked relative to the root, so the root's world placement is given to the
    // afterimage below. Without a known material normals are baked too, as it might be lit; an
    // unlit look without a texture gets neither normals nor uvs.
    baker.Bake(GetTransform(), *mesh, BakeSpace::RootLocal, {!look || look->Lit, texture != nullptr});
    shadow->Setup(mesh, texture);
    Transform& t = shadow->GetTransform();
    t.SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
    t.SetLocalScale(GetTransform().LossyScale());
}

}  // namespace hideout
