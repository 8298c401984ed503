// The shipped content: pools.json, the material table, the meshes and the model templates agree
// with every catalogue row.
#include <set>

#include "ModelsFixture.h"
#include "data/GameplayConstantZuro.h"
#include "gameplay/models/BotModelControllerZuro.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/MeshLibrary.h"
#include "gameplay/models/ModelDresser.h"
#include "gameplay/models/ModelPrefabs.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "gameplay/models/ShadowObjectControllerZuro.h"
#include "platform/render/MeshBaker.h"

namespace hideout::test {
namespace {

// Checks the shipped data against itself: pool rows, catalogues, materials, meshes and model
// templates must fit together. SetUp loads the pool table and the catalogues, and TemplateOfPool
// leads from a pool id to the template that the row names. Tests that only read use the template
// directly, while those that dress or bake a model work on a clone. The size tests measure mesh
// bounds, scaled as in the game, against the expected dimensions.
class ShippedContent : public ModelsFixture {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        auto loaded = PoolTable::Load(world.GetResources(), errors);
        // A fatal failure in SetUp skips the test body, so no test runs on an empty table. The
        // first load error is put in the message.
        ASSERT_TRUE(loaded.has_value()) << (errors.empty() ? "" : errors.front());
        table = *loaded;
        catalogues = ShippedCatalogues();
    }
    // Gives null when the id has no row. The result is the shared template, so a change made to it
    // would show in every later clone.
    GameObject* TemplateOfPool(int id) {
        const PoolTableRow* row = table.Row(id);
        return row ? PrefabRegistry::Of(world).Template(row->Prefab) : nullptr;
    }
    PoolTable table;
    Catalogues catalogues;
};

TEST_F(ShippedContent, PoolsCoverEveryFixedIdAndEveryIdTheCataloguesName) {
    EXPECT_EQ(table.Count(), 28);
    // This goes from ids to pools; the loop at the end goes the other way, from templates to
    // pools, and finds a template that no row uses.
    EXPECT_EQ(table.CheckIds(catalogues), std::vector<std::string>{});
    const PoolTableRow* shadow = table.Row(PoolTable::AfterimagePool);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->Prefab, "Afterimage");
    // Every template this library brings is named by some pool.
    std::set<std::string> named;
    for (const PoolTableRow& r : table.Rows()) named.insert(r.Prefab);
    for (const std::string& name : ModelPrefabs::Names()) EXPECT_TRUE(named.count(name)) << name;
}

TEST_F(ShippedContent, EveryMeshAndMaterialReferenceResolves) {
    EXPECT_EQ(Materials().LoadErrors(), std::vector<std::string>{});
    EXPECT_EQ(ModelDresser::CheckReferences(catalogues, Materials(), MeshLibrary::Standard()),
              std::vector<std::string>{});
}

TEST_F(ShippedContent, EverySkinRowDressesItsPoolsCharacterModel) {
    LogCapture log;
    for (size_t i = 0; i < catalogues.SkinData->Data.size(); ++i) {
        const SkinDataZuro& skin = catalogues.SkinData->Data[i];
        GameObject* t = TemplateOfPool(skin.PoolObjectId);
        ASSERT_NE(t, nullptr) << skin.Name;
        // Several skins can share one pool, so each row dresses a clone of its own and starts from
        // an undressed model.
        GameObject* clone = world.Instantiate(*t);
        auto* model = clone->GetComponent<PlayerModelControllerZuro>();
        ASSERT_NE(model, nullptr) << skin.Name << " pool " << skin.PoolObjectId;
        for (int32_t index : skin.TurnOnSkinObjects) {
            // Asserted rather than expected, because the next line indexes with it.
            ASSERT_LT(index, static_cast<int32_t>(model->SkinObject().size())) << skin.Name;
            EXPECT_TRUE(model->SkinObject()[static_cast<size_t>(index)]) << skin.Name << " accessory " << index;
        }
        ModelDresser::Dress(*model, skin, Materials());
        // Slot 0 shows the skin's first material somewhere on the body.
        bool main = false;
        // Materials are compared by name, and one matching body renderer is enough, since a body
        // can have parts in other slots.
        for (MeshRenderer* r : model->Render()->Renderers())
            main = main || r->SharedMaterial()->Name == skin.Materials.front().Name;
        EXPECT_TRUE(main) << skin.Name;
        size_t shown = 0;
        // The extras list holds renderers, not accessories. An accessory of two renderers and one
        // of a single renderer make shown 3, though the skin names two indices.
        for (int32_t index : skin.TurnOnSkinObjects)
            shown += model->SkinObject()[static_cast<size_t>(index)]->GetComponentsInChildren<MeshRenderer>().size();
        EXPECT_EQ(model->SkinExtraObject().size(), shown) << skin.Name;
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(ShippedContent, CharacterTemplatesCarryWhatTheControllersUse) {
    const size_t guns = catalogues.GunData->Data.size();
    for (int pool : {2, 3, 4, 23}) {
        auto* model = TemplateOfPool(pool)->GetComponent<PlayerModelControllerZuro>();
        ASSERT_NE(model, nullptr) << pool;
        EXPECT_EQ(model->ExtraPos.size(), 3u) << pool;
        EXPECT_TRUE(model->Render() && model->Render()->CanBake()) << pool;
        EXPECT_TRUE(model->TransparentMat() && model->TransparentMat()->Transparent) << pool;
        ASSERT_NE(model->GetAnimator(), nullptr);
        EXPECT_EQ(model->GetAnimator()->MissingParts(), std::vector<std::string>{}) << pool;
        // This model has two skin objects and no weapons, so it leaves the loop before the gun and
        // hammer checks.
        if (pool == 23) {
            EXPECT_EQ(model->SkinObject().size(), 2u);
            EXPECT_TRUE(model->WeaponEquipObjects().empty());
            continue;
        }
        // Equipping uses the gun id as an index into this list, so it needs one entry for each gun
        // row, and an entry without objects would show nothing.
        EXPECT_EQ(model->WeaponEquipObjects().size(), guns) << pool;
        for (const WeaponEquipObject& w : model->WeaponEquipObjects()) EXPECT_FALSE(w.objects.empty()) << pool;
        EXPECT_NE(model->HammerRender(), nullptr) << pool;
    }
}

TEST_F(ShippedContent, MonsterLooksAreMonsterModelsWithAnAttackEffect) {
    for (const SeekerSkinDataZuro& look : catalogues.SeekerData->Data) {
        auto* model = TemplateOfPool(look.PoolObjectId)->GetComponent<BotModelControllerZuro>();
        ASSERT_NE(model, nullptr) << look.Name;
        ASSERT_FALSE(model->ExtraEffect().empty()) << look.Name;
        // The effect has to wait for the clip's StartEffect; with PlayOnAwake it would start as
        // soon as the monster appears.
        EXPECT_FALSE(model->ExtraEffect().front()->Settings.PlayOnAwake) << look.Name;
        EXPECT_TRUE(model->Render()->CanBake()) << look.Name;
        const bool two = look.PoolObjectId == 16 || look.PoolObjectId == 18 || look.PoolObjectId == 19;
        // Compared both ways: a missing second attack fails, and so does one on a pool that should
        // have a single attack.
        EXPECT_EQ(model->HaveTwoAttack(), two) << look.Name;
    }
}

// Drawn height and footprint in the game (authored size times the game's scale).
struct Size3 {
    float Height, Width, Depth;
};
Size3 GameSize(const std::string& mesh, float scale) {
    const Bounds b = MeshLibrary::Standard().Get(mesh)->GetBounds();
    const Vector3 s = b.Size() * scale;
    EXPECT_NEAR(b.Min.y, 0.f, 0.002f) << mesh << " stands on the ground";
    return {s.y, s.x, s.z};
}

struct PropCase {
    const char* Mesh;
    float Height, Width, Depth;
};

TEST_F(ShippedContent, DisguisePropsHaveTheirSizeAtTheHuntScale) {
    const PropCase props[] = {
        {"mesh_prop_armchair", 2.0f, 1.8f, 1.8f},
        {"mesh_prop_floor_lamp", 3.0f, 0.9f, 0.9f},
        {"mesh_prop_potted_plant", 2.4f, 1.2f, 1.2f},
        {"mesh_prop_bookcase", 3.2f, 2.2f, 0.9f},
        {"mesh_prop_wooden_chair", 2.2f, 1.2f, 1.2f},
        {"mesh_prop_side_table", 1.6f, 1.4f, 1.4f},
        {"mesh_prop_fridge", 3.2f, 1.4f, 1.4f},
        {"mesh_prop_washing_machine", 2.0f, 1.4f, 1.4f},
        {"mesh_prop_toy_chest", 1.6f, 1.8f, 1.2f},
        {"mesh_prop_giant_teddy", 2.6f, 1.6f, 1.4f},
        {"mesh_prop_grandfather_clock", 3.4f, 1.0f, 0.8f},
        {"mesh_prop_barrel", 2.2f, 1.3f, 1.3f},
        {"mesh_prop_box_stack", 2.6f, 1.6f, 1.6f},
        {"mesh_prop_wastebin", 1.8f, 1.0f, 1.0f},
        {"mesh_prop_globe_stand", 2.4f, 1.2f, 1.2f},
        {"mesh_prop_laundry_basket", 1.6f, 1.4f, 1.0f},
    };
    for (const PropCase& p : props) {
        // Height is held tighter than the footprint: the armchair passes from 1.9 to 2.1 high, but
        // from 1.55 to 2.05 wide.
        const Size3 s = GameSize(p.Mesh, GameplayConstantZuro::BonusMapObjectScale);
        EXPECT_NEAR(s.Height, p.Height, 0.1f) << p.Mesh;
        EXPECT_NEAR(s.Width, p.Width, 0.25f) << p.Mesh;
        EXPECT_NEAR(s.Depth, p.Depth, 0.25f) << p.Mesh;
    }
}

TEST_F(ShippedContent, BoxesHideACrouchingCharacter) {
    for (const BoxDataZuro& box : catalogues.BoxData->Data) {
        const Size3 s = GameSize(box.Mesh.Name, GameplayConstantZuro::BoxScale);
        EXPECT_GE(s.Height, 2.2f) << box.Name;
        EXPECT_LE(s.Height, 2.9f) << box.Name;
        // Only the longer side of the footprint is bounded. A box 1.0 wide and 1.6 deep counts as
        // 1.6 and passes.
        EXPECT_GE(std::max(s.Width, s.Depth), 1.5f) << box.Name;
        EXPECT_LE(std::max(s.Width, s.Depth), 2.6f) << box.Name;
    }
}

TEST_F(ShippedContent, CharactersAreAbout2Point8TallAndTheBaby1Point6) {
    struct Case {
        int Pool;
        float Height;
    };
    for (const Case& c : {Case{2, 2.8f}, Case{3, 2.8f}, Case{4, 2.8f}, Case{23, 1.6f}}) {
        GameObject* model = world.Instantiate(*TemplateOfPool(c.Pool));
        Mesh baked;
        MeshBaker baker;
        // Baking joins the parts in their current pose into one mesh, whose bounds are the model's
        // outline. It is asserted because the bounds of a failed bake would mean nothing.
        ASSERT_GT(baker.Bake(model->transform, baked), 4);
        // The top is the height only if the feet are at zero, which the next check holds to within
        // 0.05. For 2.8 the top may lie between 2.68 and 2.92.
        EXPECT_NEAR(baked.GetBounds().Max.y, c.Height, 0.12f) << c.Pool;
        EXPECT_NEAR(baked.GetBounds().Min.y, 0.f, 0.05f) << c.Pool;
        EXPECT_LE(baked.GetBounds().Size().x, 1.8f) << c.Pool;
    }
}

}  // namespace
}  // namespace hideout::test
