#pragma once
// The visible body of a character or a monster, taken from the pool by the controller that moves
// it, parented under it and dressed. From then on the controller tells it which animation state
// to show, what to hold, when to hide, fade out or leave an afterimage; the model hands the clip
// events ("Attack", "EndAttack", "PlayAttackSFX", "StartEffect", "EndEffect") back through
// OnEvent.
//
// Template layout (see docs/models.md): the root carries this class, the Animator and the
// SkinnedBodyRenderer; rig parts Body, Head, ArmL/ArmR (Weapon under ArmR), LegL/LegR below it;
// accessories (skinObject) and weapons hang from the parts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "gameplay/models/ExtraSetupParam.h"
#include "gameplay/models/PoolableObjectControllerZuro.h"
#include "gameplay/models/SkinnedBodyRenderer.h"
#include "platform/anim/AnimationEventListener.h"
#include "platform/anim/Animator.h"
#include "platform/core/Event.h"
#include "platform/render/MeshBaker.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/SequenceHandle.h"

namespace hideout {

class CharacterModelControllerZuro : public PoolableObjectControllerZuro, public AnimationEventListener {
public:
    // ExtraPos entries.
    static constexpr int CarryPoint = 0;       // where a carried stack is held (upper back)
    static constexpr int MuzzleOneHanded = 1;  // where bullets start for EquipType 0
    static constexpr int MuzzleTwoHanded = 2;  // where bullets start for the other equip types
    // Seconds before the death fade starts, and how long it lasts.
    static constexpr float DieFadeDelay = 3.f;
    static constexpr float DieFadeDuration = 0.5f;

    CharacterModelControllerZuro() = default;
    CharacterModelControllerZuro(const CharacterModelControllerZuro& other);

    // Attachment points read by the controllers (see the constants above).
    std::vector<Handle<GameObject>> ExtraPos;
    // Set by the owning controller: every animation event the model forwards.
    Callback<const std::string&> OnEvent;

    // --- parts of the template (set by the template builder) ------------------------------
    void SetRender(SkinnedBodyRenderer* body) { render = body; }
    SkinnedBodyRenderer* Render() const { return render.Get(); }
    // Optional accessories; a skin switches some on by index (entries may be none).
    void SetSkinObject(std::vector<Handle<GameObject>> objects) { skinObject = std::move(objects); }
    const std::vector<Handle<GameObject>>& SkinObject() const { return skinObject; }
    void SetAnimator(Animator* a) { animator = a; }
    Animator* GetAnimator() const { return animator.Get(); }
    // The renderers shown besides the body: accessories switched on, the weapon's parts, the hammer.
    const std::vector<Handle<MeshRenderer>>& SkinExtraObject() const { return skinExtraObject; }

    // --- dressing and states -----------------------------------------------------------------
    // Plain reset without dressing (monsters): no extras, EquipType 0.
    virtual void Setup();
    // Dresses with a skin's materials (by slot) and switches on the accessories it names.
    virtual void Setup(const std::vector<std::shared_ptr<Material>>& materials,
                       const std::vector<int32_t>& turnOnSkinObject);
    // Shows a state by firing its trigger; `type` is not read (controllers pass 0).
    virtual void SetAnimation(int type, AnimationState state) = 0;
    virtual void OnRevival() = 0;
    virtual void ExtraSetup(int type, const ExtraSetupParams& param) = 0;
    // Clip events: forwarded to OnEvent.
    void OnAnimationEvent(const std::string& eventName) override;
    // Back to the pool; the owner hears the end events still pending (an attack cut short), and
    // OnEvent is cleared after them: the model has no owner any more.
    void TurnOffObject() override;

    // Shows or hides the body and every extra renderer (a character disguised as a prop).
    void TurnOnOffRender(bool isOn);
    // After DieFadeDelay seconds, fades the body and the extras out over DieFadeDuration, then runs
    // `onComplete` and returns the model to its pool. Returning the model earlier (RecycleAll)
    // or dressing it again cancels the fade and `onComplete` never runs.
    void OnDie(std::function<void()> onComplete);
    bool IsDying() const { return dieSequence.IsActive(); }
    // Playback speed of the animator (1.2 while the Survival player runs).
    void ChangeAnimationSpeed(float speed);
    // Leaves an afterimage of the current pose (pool 27).
    void CreateShadow();

protected:
    void SetEquipType(int type);
    void FireTrigger(const std::string& name);
    // Adds the object's renderers (its own and its children's) to the extras, once each; returns
    // the ones added.
    std::vector<MeshRenderer*> AddExtraRenderers(GameObject& object);
    // A renderer's own material copy (a fade) dropped: its shared material shows again.
    static void DropMaterialCopy(MeshRenderer& renderer);

private:
    void ClearExtras();

    Handle<SkinnedBodyRenderer> render;
    std::vector<Handle<GameObject>> skinObject;
    Handle<Animator> animator;
    std::vector<Handle<MeshRenderer>> skinExtraObject;
    SequenceHandle dieSequence;
    MeshBaker baker;
    bool shadowLogged = false;
};

}  // namespace hideout
