/*
 * Builds the five monster templates through one shared recipe, so the public functions differ only
 * in the record they pass to Build. Build makes the rig, lets the record's body function fill it,
 * then hangs a tinted attack effect under the root. The controller is added after that because it
 * is handed both the rig's body and the effect.
 */
#include "gameplay/models/MonsterTemplates.h"

#include "gameplay/models/BotModelControllerZuro.h"
#include "gameplay/models/MaterialTable.h"
#include "gameplay/models/MonsterBodies.h"
#include "platform/anim/Animator.h"
#include "platform/render/ParticlePresets.h"

namespace hideout {

namespace {

struct MonsterLook {
    const char* Name;
    void (*Body)(ModelRig&, MaterialTable&);
    bool TwoAttacks;
    Color EffectA, EffectB;  // the attack effect's sparks
};

GameObject* Build(World& world, const MonsterLook& look) {
    MaterialTable& materials = MaterialTable::Of(world);
    ModelRig rig(world, look.Name, MonsterBodies::Joints());
    look.Body(rig, materials);
    GameObject& root = rig.Root();

    GameObject* effect = ParticlePresets::Attack(world);
    effect->transform.SetParent(&root.transform, false);
    for (ParticleSystem* p : effect->GetComponentsInChildren<ParticleSystem>(true)) {
        // The preset's alpha is read before StartColor is overwritten, because the additive branch
        // puts it back with the new colour.
        const float alpha = p->Settings.StartColor.A.a;
        const bool glow = p->Settings.Additive;
        // Additive systems take one flat colour, the others a range between both colours. For the
        // Jelly Blob that means 0x9BFF5A at the preset's alpha for additive sparks, and 0x9BFF5A
        // to 0x3FCB4A for the rest, with whatever alpha Color::Hex gives.
        const Color c = glow ? look.EffectA : look.EffectB;
        p->Settings.StartColor =
            glow ? ColorRange(Color{c.r, c.g, c.b, alpha}) : ColorRange(look.EffectA, look.EffectB);
    }

    auto* model = root.AddComponent<BotModelControllerZuro>();
    auto* animator = root.AddComponent<Animator>(ModelRig::MonsterController());
    model->SetRender(&rig.Body());
    model->SetAnimator(animator);
    model->SetExtraEffect({Handle<ParticleSystem>(effect->GetComponent<ParticleSystem>())});
    model->SetHaveTwoAttack(look.TwoAttacks);
    return &root;
}

}  // namespace

GameObject* MonsterTemplates::JellyBlob(World& world) {
    return Build(world,
                 {"MonsterJellyBlob", &MonsterBodies::JellyBlob, false, Color::Hex(0x9BFF5A), Color::Hex(0x3FCB4A)});
}

GameObject* MonsterTemplates::ClankBot(World& world) {
    return Build(world,
                 {"MonsterClankBot", &MonsterBodies::ClankBot, true, Color::Hex(0xFFB13B), Color::Hex(0xFF6A2B)});
}

GameObject* MonsterTemplates::Scarecrow(World& world) {
    return Build(world,
                 {"MonsterScarecrow", &MonsterBodies::Scarecrow, false, Color::Hex(0xFFD75A), Color::Hex(0xC77A2A)});
}

GameObject* MonsterTemplates::Howler(World& world) {
    return Build(world, {"MonsterHowler", &MonsterBodies::Howler, true, Color::Hex(0xC58BFF), Color::Hex(0x6A4BFF)});
}

GameObject* MonsterTemplates::FrostYeti(World& world) {
    return Build(world,
                 {"MonsterFrostYeti", &MonsterBodies::FrostYeti, true, Color::Hex(0xBFF0FF), Color::Hex(0x5FB8FF)});
}

}  // namespace hideout
