// hideout --gallery without the program around it: every catalogue row gets a slot, and a full
// round of states (deaths with their fades included) runs without an error and without leaking
// pooled models.
#include "ModelsFixture.h"
#include "app/ModelGallery.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "platform/device/Screen.h"

namespace hideout::test {
namespace {

using Gallery = ModelsFixture;

TEST_F(Gallery, ShowsEveryRowAndGoesRoundItsStatesWithoutLeakingModels) {
    world.Service<Screen>().SetSize(1280, 720);
    LogCapture log;
    GameObject* data = world.CreateGameObject("GameData");
    data->AddComponent<StaticDataManagerZuro>();
    ModelGallery* gallery = ModelGallery::Build(world);
    for (int i = 0; i < 120 && !gallery->IsReady(); ++i) Frames(1);
    ASSERT_TRUE(gallery->IsReady());
    const Catalogues c = ShippedCatalogues();
    const size_t rows =
        c.SkinData->Data.size() + c.SeekerData->Data.size() + c.BoxData->Data.size() + c.ObjectData->Data.size();
    EXPECT_EQ(gallery->SlotCount(), static_cast<int>(rows));

    Seconds(20.0);  // more than a round: every slot has died and come back at least once
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    // Each slot holds one model at a time: faded models went back and were taken again.
    int beans = 0;
    for (const SkinDataZuro& skin : c.SkinData->Data) beans += skin.PoolObjectId == 3 ? 1 : 0;
    EXPECT_EQ(PoolManagerZuro::Ins->InUseCount(3), beans);
    EXPECT_EQ(PoolManagerZuro::Ins->Instances(3).size(), 12u) << "the pool never had to grow";
    EXPECT_EQ(PoolManagerZuro::Ins->InUseCount(9),
              static_cast<int>(c.BoxData->Data.size() + c.ObjectData->Data.size()));
}

}  // namespace
}  // namespace hideout::test
