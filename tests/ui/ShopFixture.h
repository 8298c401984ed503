#pragma once
// The shop's screens as the game opens them: the widgets' world (a 720 x 1280 screen, sounds, the
// progress store over the shipped catalogues in a folder kept for the test) with every screen's
// controller, the game's pools for the stage and the icons, and no ad manager (videos pay at
// once). Restart() closes the game and opens it again on the same saved progress.
#include <functional>
#include <string>

#include "WidgetsFixture.h"
#include "data/UIConfigKesto.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/models/StandardPools.h"
#include "platform/storage/PrefsTool.h"
#include "ui/GameScreens.h"
#include "ui/UIAutomation.h"
#include "ui/UIScreenRegistry.h"
#include "ui/shop/ShopUIControllerKesto.h"

namespace hideout::test {

class ShopFixture : public WidgetsFixture {
protected:
    using Seed = std::function<void(KeyValueStore&)>;

    void SetUp() override {
        GameScreens::RegisterControllers();
        WidgetsFixture::SetUp();
    }
    void TearDown() override {
        WidgetsFixture::TearDown();
        for (const char* name : {"WidgetsDemoUI", UIConfigKesto::Shop, UIConfigKesto::Unlock, UIConfigKesto::NotEnough,
                                 UIConfigKesto::SkinRoll})
            UIScreenRegistry::Unregister(name);
    }
    // Writes `seed` into the saved progress (emptied first when `fresh`), then loads it and builds
    // the pools.
    void Begin(const Seed& seed = {}, bool fresh = false) {
        if (fresh) Saved().DeleteAll();
        if (seed) seed(Saved());
        StandardPools::Create(*world);
        LoadStore();
        for (int i = 0; i < 120 && !PoolManagerZuro::Ins->IsSetupDone(); ++i) Step();
        ASSERT_TRUE(PoolManagerZuro::Ins->IsSetupDone());
    }
    // The game closed and opened again: on the same saved progress, or (`fresh`) on a new install.
    void Restart(const Seed& seed = {}, bool fresh = false) {
        WidgetsFixture::TearDown();
        WidgetsFixture::SetUp();
        Begin(seed, fresh);
    }

    ShopUIControllerKesto* OpenShop() {
        auto* shop = dynamic_cast<ShopUIControllerKesto*>(canvas->OpenUI(UIConfigKesto::Shop));
        Seconds(0.7);  // slid in
        return shop;
    }
    // The shop's elements are under this path.
    static inline const std::string Shop = "ShopUI/Panel/Safe/";
    // Taps the element at that path, as a script does, and lets the press land.
    TapStatus Tap(const std::string& path, int frames = 1) {
        const TapStatus s = UIAutomation::Tap(*world, path).Status;
        Step(frames);
        return s;
    }
    bool Shown(const std::string& screen) {
        for (BaseUIMenu* m : canvas->VisibleScreens())
            if (m->UIID == screen) return true;
        return false;
    }
    std::string SavedJson() { return StoreToJson(Saved()).dump(); }
};

}  // namespace hideout::test
