// The character model: states and their latches, equipment, the attack layer, the see-through
// look, the death fade and afterimages.
#include <set>

#include "ModelsFixture.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/MeshLibrary.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/ModelRig.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "gameplay/models/ShadowObjectControllerZuro.h"
#include "platform/anim/Rig.h"
#include "platform/anim/StandardControllers.h"
#include "platform/render/MeshBuilder.h"

namespace hideout::test {
namespace {

// Takes character models from a pool and follows them through states, equipment, attacks, the
// see-through look, death and afterimages. Bean gives a shipped character dressed from a skin row;
// Figure gives a small built one with exactly three renderers, for tests that need a known count.
// Each model pool starts with one instance, so a model that goes back is the one handed out next,
// and leftovers of its last use would show. Time passes only through Frames and Seconds, so what a
// test reads before stepping is the direct result of the call.
constexpr int kModelPool = 3;
constexpr int kFigurePool = 4;
constexpr int kBoxPool = 9;
constexpr int kShadowPool = 27;

// A small figure: one body part and two accessories of one renderer each.
GameObject* BuildFigure(World& world) {
    MaterialTable& m = MaterialTable::Of(world);
    ModelRig rig(world, "Figure", {});
    rig.AddBody(Rig::Body, MeshBuilder::Box({0.8f, 1.6f, 0.5f}), 0, m.Get("mat_skin_white"));
    std::vector<Handle<GameObject>> accessories;
    for (const char* name : {"Hat", "Bag"}) {
        GameObject& a = rig.AddObject(rig.Part(Rig::Head), name, MeshBuilder::Cube(0.3f), m.Get("mat_accessory"));
        // Accessories start hidden and are picked by index at set-up: Hat is 0 and Bag is 1, the
        // order in which they are added here.
        a.SetActive(false);
        accessories.emplace_back(&a);
    }
    auto* model = rig.Root().AddComponent<PlayerModelControllerZuro>();
    model->SetRender(&rig.Body());
    model->SetAnimator(rig.Root().AddComponent<Animator>(ModelRig::CharacterController("Stout")));
    model->SetSkinObject(std::move(accessories));
    model->SetTransparentMat(m.Get("mat_see_through"));
    return &rig.Root();
}

class PlayerModel : public ModelsFixture {
protected:
    void SetUp() override {
        // Registered before the pool is made: the settings look templates up by name, and an
        // unknown name leaves the pool without a prefab.
        PrefabRegistry::Of(world).Register("Figure", &BuildFigure);
        catalogues = ShippedCatalogues();
        pool = &MakePool({{kModelPool, "CharacterBean", 1},
                          {kFigurePool, "Figure", 1},
                          {kBoxPool, "BoxModel", 1},
                          {kShadowPool, "Afterimage", 2}});
    }
    // The Astro Bean: a bean with two accessories (space helmet, backpack).
    PlayerModelControllerZuro& Bean(int skinRow = 9) {
        auto* model = pool->GetPoolObject<PlayerModelControllerZuro>(kModelPool);
        EXPECT_NE(model, nullptr);
        ModelDresser::Dress(*model, catalogues.SkinData->Data[static_cast<size_t>(skinRow)], Materials());
        return *model;
    }
    PlayerModelControllerZuro& Figure() {
        auto* model = pool->GetPoolObject<PlayerModelControllerZuro>(kFigurePool);
        EXPECT_NE(model, nullptr);
        // Both accessories are asked for, so the figure shows three renderers: the body, the hat
        // and the bag.
        model->Setup({Materials().Get("mat_skin_mint")}, {0, 1});
        return *model;
    }
    static Animator& Anim(PlayerModelControllerZuro& m) { return *m.GetAnimator(); }
    // Every renderer the model shows: the body's parts, then the extras.
    static std::vector<MeshRenderer*> Shown(PlayerModelControllerZuro& m) {
        std::vector<MeshRenderer*> out = m.Render()->Renderers();
        for (const auto& r : m.SkinExtraObject()) out.push_back(r.Get());
        return out;
    }
    // The id doubles as the row index, so this relies on the gun rows being in id order.
    const GunDataZuro& Gun(int id) const { return catalogues.GunData->Data[static_cast<size_t>(id)]; }

    Catalogues catalogues;
    PoolManagerZuro* pool = nullptr;
};

TEST_F(PlayerModel, ShowingTheSameStateTwiceFiresItsTriggerOnce) {
    PlayerModelControllerZuro& m = Bean();
    Frames(1);
    m.SetAnimation(0, AnimationState::Run);
    // A trigger stays set until the animator takes it in the next step, so it can be read here
    // before any frame has run.
    EXPECT_TRUE(Anim(m).IsTriggerSet("Run"));
    Frames(1);
    EXPECT_TRUE(Anim(m).IsInState("Run"));
    m.SetAnimation(0, AnimationState::Run);
    // The model compares the request with its current state. A second trigger would start the Run
    // clip again.
    EXPECT_FALSE(Anim(m).IsTriggerSet("Run"));
    EXPECT_EQ(m.CurrentAnimationState(), AnimationState::Run);
}

TEST_F(PlayerModel, DeadOrWinningStaysSoUntilRevived) {
    for (AnimationState latch : {AnimationState::Die, AnimationState::Win}) {
        PlayerModelControllerZuro& m = Bean();
        Frames(1);
        m.SetAnimation(0, latch);
        Frames(20);
        // Kept to show later that the animator did not move either; the state the model reports
        // could be right while the clip changed.
        const std::string shown = Anim(m).CurrentState();
        for (AnimationState s : {AnimationState::Idle, AnimationState::Run, AnimationState::Attack}) {
            m.SetAnimation(0, s);
            EXPECT_EQ(m.CurrentAnimationState(), latch);
            EXPECT_FALSE(Anim(m).IsTriggerSet(std::string(EnumName(s))));
        }
        Frames(20);
        EXPECT_EQ(Anim(m).CurrentState(), shown);

        // Raised by hand, so that the revival has a weight to reset.
        Anim(m).SetLayerWeight(StandardControllers::AttackLayer, 1.f);
        m.OnRevival();
        EXPECT_EQ(m.CurrentAnimationState(), AnimationState::Idle);
        EXPECT_EQ(Anim(m).GetLayerWeight(StandardControllers::AttackLayer), 0.f);
        Frames(20);
        EXPECT_TRUE(Anim(m).IsInState("Idle"));
        m.SetAnimation(0, AnimationState::Run);
        EXPECT_TRUE(Anim(m).IsTriggerSet("Run"));
        // Gives the pool's only bean back, so the second round of the loop starts from the same
        // instance, now free of the latch.
        m.TurnOffObject();
    }
}

TEST_F(PlayerModel, EquipsEachGunByItsIdWithItsEquipType) {
    for (int id = 0; id < 3; ++id) {
        PlayerModelControllerZuro& m = Bean();
        // The dressing has already listed its accessories, so the gun's renderers are counted on
        // top of them.
        const size_t extrasBefore = m.SkinExtraObject().size();
        m.ExtraSetup(0, {Gun(id)});
        EXPECT_EQ(Anim(m).GetInteger("EquipType"), Gun(id).EquipType) << id;
        size_t renderers = 0;
        for (const auto& object : m.WeaponEquipObjects()[static_cast<size_t>(id)].objects) {
            EXPECT_TRUE(object->ActiveSelf()) << id;
            renderers += object->GetComponentsInChildren<MeshRenderer>().size();
        }
        EXPECT_EQ(m.SkinExtraObject().size(), extrasBefore + renderers) << id;
        // With 3 extras and a gun of 2 renderers the list holds 5 after the first call, and must
        // still hold 5 after this one.
        m.ExtraSetup(0, {Gun(id)});  // twice: no renderer listed twice
        EXPECT_EQ(m.SkinExtraObject().size(), extrasBefore + renderers) << id;

        m.ExtraSetup(1, {});
        EXPECT_EQ(Anim(m).GetInteger("EquipType"), 0);
        for (const auto& w : m.WeaponEquipObjects())
            for (const auto& object : w.objects) EXPECT_FALSE(object->ActiveSelf());
        // Taking weapons off hides their objects but does not shorten the list, so an entry in the
        // extras is not proof that it is visible.
        EXPECT_EQ(m.SkinExtraObject().size(), extrasBefore + renderers) << "weapons off keep their renderers listed";
        m.TurnOffObject();
    }
}

TEST_F(PlayerModel, TheHammerAndTheWinPoses) {
    PlayerModelControllerZuro& m = Bean();
    m.ExtraSetup(4, {});
    EXPECT_TRUE(m.HammerRender()->GetGameObject().ActiveSelf());
    EXPECT_EQ(Anim(m).GetInteger("EquipType"), PlayerModelControllerZuro::HammerEquipType);
    // The hammer joins the extras, the list that Shown reads next to the body.
    EXPECT_EQ(m.SkinExtraObject().back().Get(), m.HammerRender());
    std::set<int> winTypes;
    // Enough tries for both poses to turn up even if each pick is random: at even odds, the chance
    // of missing one is 2 in 2^64.
    for (int i = 0; i < 64; ++i) {
        m.ExtraSetup(2, {});
        winTypes.insert(Anim(m).GetInteger("WinType"));
    }
    EXPECT_EQ(winTypes, (std::set<int>{0, 1}));
    LogCapture log;
    // Two bad calls, one error each: a type of 7, and an equip call that gets the number 3 where
    // the others pass a gun row.
    m.ExtraSetup(7, {});
    m.ExtraSetup(0, {3});
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(PlayerModel, TheAttackLayerEasesOutAfterEndAttack) {
    PlayerModelControllerZuro& m = Bean();
    Frames(1);
    Listen(m);
    m.ExtraSetup(3, {});
    // The layer is at full weight at once, before any frame; only the way out is eased.
    EXPECT_EQ(Anim(m).GetLayerWeight(StandardControllers::AttackLayer), 1.f);
    Frames(1);
    EXPECT_TRUE(Anim(m).IsInState("Attack0", StandardControllers::AttackLayer));
    // Waits up to a second for the clip to end and stops on the frame where the event arrives, so
    // the fade is timed from there.
    for (int i = 0; i < 60 && !Heard("EndAttack"); ++i) Frames(1);
    ASSERT_TRUE(Heard("EndAttack"));
    EXPECT_TRUE(m.SmoothTween().IsActive());
    Seconds(0.25);
    // The bounds are wide on purpose: they show a fade under way without fixing its curve. At 0.55
    // s the weight must be exactly 0.
    const float half = Anim(m).GetLayerWeight(StandardControllers::AttackLayer);
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    Seconds(0.3);
    EXPECT_EQ(Anim(m).GetLayerWeight(StandardControllers::AttackLayer), 0.f);

    // A new attack during the fade stops it.
    events.clear();
    // The events were cleared first, or Heard would find the EndAttack of the first swing and the
    // wait below would end at once.
    m.ExtraSetup(3, {});
    for (int i = 0; i < 60 && !Heard("EndAttack"); ++i) Frames(1);
    Seconds(0.1);
    m.ExtraSetup(3, {});
    EXPECT_FALSE(m.SmoothTween().IsActive());
    // Long enough for a tween that had survived to pull the weight visibly below 1.
    Seconds(0.3);
    EXPECT_EQ(Anim(m).GetLayerWeight(StandardControllers::AttackLayer), 1.f);
}

TEST_F(PlayerModel, AReturnedModelNoLongerTalksToItsOldOwner) {
    PlayerModelControllerZuro& m = Bean();
    Frames(1);
    Listen(m);
    m.ExtraSetup(3, {});
    Frames(3);
    m.TurnOffObject();  // mid-swing: the owner still hears the end of it, then nothing more
    // No frame runs after the return, so EndAttack must come from TurnOffObject itself, before it
    // drops the listener.
    EXPECT_EQ(events, std::vector<std::string>{"EndAttack"});
    // The next taker has to set its own listener after taking the model.
    EXPECT_FALSE(m.OnEvent);
}

TEST_F(PlayerModel, SeeThroughAndBackGivesTheDressingsMaterialsExactly) {
    PlayerModelControllerZuro& m = Bean();
    m.ExtraSetup(0, {Gun(1)});  // shown after the dressing: it takes part too
    // Taken after the gun is shown, so its renderers are in the list. The same pointers serve
    // before, during and after the change, which keeps the indices of both lists in step.
    const std::vector<MeshRenderer*> shown = Shown(m);
    std::vector<std::shared_ptr<Material>> before;
    for (MeshRenderer* r : shown) before.push_back(r->SharedMaterial());
    ASSERT_GT(m.SkinExtraObject().size(), 2u);

    m.ExtraSetup(5, {1});
    // The see-through copy mixes two sources: the alpha comes from this material, the colour from
    // what the renderer wore before.
    const float alpha = m.TransparentMat()->BaseColor.a;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Material& now = *shown[i]->SharedMaterial();
        EXPECT_TRUE(now.Transparent) << shown[i]->GetGameObject().Name();
        EXPECT_FLOAT_EQ(now.BaseColor.a, alpha);
        EXPECT_FLOAT_EQ(now.BaseColor.r, before[i]->BaseColor.r) << "keeps its own colour";
    }
    m.ExtraSetup(5, {0});
    for (size_t i = 0; i < shown.size(); ++i) {
        // Compared by pointer: an equal copy would not do, since the renderer has to share the
        // dressing's material again.
        EXPECT_EQ(shown[i]->SharedMaterial(), before[i]) << shown[i]->GetGameObject().Name();
        EXPECT_FALSE(shown[i]->HasOwnMaterial());
    }
    EXPECT_EQ(m.OriginMat().front(), Materials().Get("mat_skin_orange"));
}

TEST_F(PlayerModel, DyingFadesEveryMaterialTogetherAfterThreeSecondsThenReturnsTheModel) {
    PlayerModelControllerZuro& m = Figure();
    const std::vector<MeshRenderer*> shown = Shown(m);
    ASSERT_EQ(shown.size(), 3u);  // the body and two accessories
    int done = 0;
    // The callback runs while the model is still taken, so the owner can use it there, but not
    // afterwards.
    m.OnDie([&] {
        ++done;
        EXPECT_FALSE(m.IsFree()) << "the owner hears of it before the model goes back";
    });
    auto alphas = [&] {
        // Reads the drawn material, which may be a renderer's own copy, because the fade must not
        // change the shared one.
        std::vector<float> a;
        for (MeshRenderer* r : shown) a.push_back(r->DrawnMaterial()->BaseColor.a);
        return a;
    };
    // Just short of the three seconds of waiting, so nothing may have faded yet.
    Seconds(2.95);
    EXPECT_EQ(alphas(), std::vector<float>(3, 1.f));
    Seconds(0.3);
    const std::vector<float> mid = alphas();
    // At 3.25 s the alpha is about one half, so the fade takes about 0.5 s and is over at 3.5 s;
    // the last step ends at 3.55 s.
    EXPECT_NEAR(mid[0], 0.5f, 0.08f);
    // Exact equality, because the materials have to fade in step and not each at its own pace.
    EXPECT_EQ(mid, std::vector<float>(3, mid[0]));
    EXPECT_EQ(done, 0);
    Seconds(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(m.IsFree());
    EXPECT_EQ(m.GetTransform().Parent(), &pool->GetTransform());

    // Dressed again, it is whole: no faded copy of a material is left.
    PlayerModelControllerZuro& again = Figure();
    // The same instance comes back, so the alpha check below really looks at the materials that
    // were faded.
    EXPECT_EQ(&again, &m);
    for (MeshRenderer* r : Shown(again)) EXPECT_EQ(r->DrawnMaterial()->BaseColor.a, 1.f);
}

TEST_F(PlayerModel, ReturningTheModelDuringItsFadeCancelsTheFade) {
    PlayerModelControllerZuro& m = Figure();
    int done = 0;
    m.OnDie([&] { ++done; });
    Seconds(1.0);
    // One second in, the model is still waiting to fade, so the cancel has to cover the wait as
    // well as the fade itself.
    pool->RecycleAll();
    EXPECT_FALSE(m.IsDying());
    PlayerModelControllerZuro& next = Figure();  // the next match takes the same instance
    ASSERT_EQ(&next, &m);
    // Four seconds after OnDie, past the end of the cancelled fade at about 3.5 s. A timer left
    // running would have called back and taken the model from its new owner.
    Seconds(3.0);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(next.IsFree());
    for (MeshRenderer* r : Shown(next)) EXPECT_EQ(r->DrawnMaterial()->BaseColor.a, 1.f);
}

TEST_F(PlayerModel, AfterimagesBakeIntoTheirOwnMeshesAgainAndAgain) {
    PlayerModelControllerZuro& m = Bean();
    // A position and a turn away from zero, so that an afterimage left at the origin fails at the
    // end.
    m.GetTransform().SetPosition({3.f, 0.f, 1.f});
    m.GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
    std::set<const Mesh*> meshes;
    for (int i = 0; i < 12; ++i) {
        m.CreateShadow();
        for (const auto& h : pool->Instances(kShadowPool))
            if (auto* s = dynamic_cast<ShadowObjectControllerZuro*>(h.Get()); s && !s->IsFree()) {
                // Collects each distinct mesh seen. Twelve afterimages end with two entries, so an
                // instance bakes into its own mesh again instead of making a new one.
                meshes.insert(s->MeshHolder()->GetMesh().get());
                EXPECT_EQ(s->MeshHolder()->GetMesh(), s->BakeTarget());
            }
        // The first image lives from 0 to 0.3 s and the second from 0.2 to 0.5 s; the third, at
        // 0.4 s, finds the first one free again.
        Seconds(0.2);
    }
    // 0.3 s of life, one every 0.2 s: the two instances made in advance serve them all.
    EXPECT_EQ(pool->Instances(kShadowPool).size(), 2u);
    EXPECT_EQ(meshes.size(), 2u);
    m.CreateShadow();
    auto* shadow = dynamic_cast<ShadowObjectControllerZuro*>(pool->Instances(kShadowPool)[0].Get());
    // Either busy instance will do, as the bean has not moved since the first image.
    if (shadow->IsFree()) shadow = dynamic_cast<ShadowObjectControllerZuro*>(pool->Instances(kShadowPool)[1].Get());
    EXPECT_NEAR(math::Distance(shadow->GetTransform().Position(), {3.f, 0.f, 1.f}), 0.f, 1e-4f);
    EXPECT_NEAR(shadow->GetTransform().EulerAngles().y, 90.f, 0.01f);
    EXPECT_GT(shadow->BakeTarget()->VertexCount(), 100u);
}

TEST_F(PlayerModel, ABoxAfterimageShowsTheBoxsOwnMesh) {
    auto* box = pool->GetPoolObject<BoxModelControllerZuro>(kBoxPool);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(ModelDresser::Dress(*box, catalogues.BoxData->Data[3], Materials(), MeshLibrary::Standard()));
    EXPECT_FALSE(box->Render()->Enabled()) << "left off until shown";
    box->TurnOnOff(true);
    box->CreateShadow();
    auto* shadow = dynamic_cast<ShadowObjectControllerZuro*>(pool->Instances(kShadowPool)[0].Get());
    // A box is a single mesh, so the afterimage shares the library's mesh by pointer and nothing
    // is baked.
    EXPECT_EQ(shadow->MeshHolder()->GetMesh(), MeshLibrary::Standard().Get("mesh_box_oil_drum"));
    // The shared mesh has its authored size, so the box's scale has to be carried over on the
    // transform.
    EXPECT_EQ(shadow->GetTransform().LocalScale(), Vector3{6.5f});
}

TEST_F(PlayerModel, AnAfterimageOfAModelWithoutABodyIsAnError) {
    PlayerModelControllerZuro& m = Bean();
    m.SetRender(nullptr);
    LogCapture log;
    m.CreateShadow();
    EXPECT_TRUE(log.ContainsError("CreateShadow needs a body renderer"));
    // The refusal must not leave an afterimage taken from the pool, since nothing would bring it
    // back.
    EXPECT_EQ(pool->InUseCount(kShadowPool), 0);
}

}  // namespace
}  // namespace hideout::test
