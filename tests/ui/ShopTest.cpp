// The shop as a player uses it: buying a skin for gems or videos, wearing, what a price that
// cannot be paid does, presses during the slide, the stage and the list arrows.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "gameplay/models/PlayerModelControllerZuro.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/UIText.h"
#include "ui/shop/NotEnoughUIControllerKesto.h"
#include "ui/shop/ShopDemoControllerKesto.h"
#include "ui/shop/ShopScrollArrowControllerKesto.h"
#include "ui/shop/UnlockUIControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Bean list positions: 0 Classic Red (row 0, worn on a fresh install), 1 Mint Bean (row 2: 10 gems
// or 2 videos), 2 Sunny Bean (row 3: 15 gems or 3 videos), 3 Grape Bean (row 4).
constexpr int kMintBean = 2, kSunnyBean = 3, kGrapeBean = 4;

// Tests act through Tap, whose paths begin at a screen's name, and check through the two lookups
// below, which add "UI/Popup/" to the same paths and search from the canvas. A result is read
// where it matters: the store for what was paid and unlocked, the tiles for their state, and the
// screen for what the player sees.
class ShopScreen : public ShopFixture {
protected:
    // `i` is the position in the list, not the catalogue row that the store uses: Mint Bean is
    // tile 1 here but row 2 in SkinUnlockData.
    ShopItemControllerKesto* SkinTile(ShopUIControllerKesto* shop, size_t i) { return shop->skinItem[i].Get(); }
    // True only when the element and all its parents are active. A path that finds nothing also
    // gives false, so EXPECT_FALSE does not prove that the element exists.
    bool Active(const std::string& path) {
        Transform* t = canvas->GetTransform().Find("UI/Popup/" + path);
        return t && t->GetGameObject().ActiveInHierarchy();
    }
    // A missing element, or one without a UIText, gives "(none)", so a wrong path fails as a
    // readable mismatch instead of a null dereference.
    std::string TextAt(const std::string& path) {
        Transform* t = canvas->GetTransform().Find("UI/Popup/" + path);
        auto* text = t ? t->GetGameObject().GetComponent<UIText>() : nullptr;
        return text ? text->Text : "(none)";
    }
};

}  // namespace

TEST_F(ShopScreen, AGemPurchaseUnlocksAndWearsTheSkinAndTheTilesFollow) {
    // Exactly the Mint Bean's gem price, so the purchase must leave 0.
    Begin([](KeyValueStore& kv) { kv.SetInt("NumGem", 10); });
    // Captured from here on, after loading, so only errors from opening the shop and buying count.
    LogCapture log;
    ShopUIControllerKesto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->demo->ShownName(), "Classic Red");  // the worn skin, on opening
    EXPECT_TRUE(shop->demo->IsModelShown());
    ASSERT_EQ(Tap(Shop + "Skins/List/Content/Item1"), TapStatus::Ok);
    EXPECT_EQ(TextAt(Shop + "Actions/GemUnlockButton/Price"), "10");
    EXPECT_EQ(TextAt(Shop + "Actions/AdsUnlockButton/Progress"), "0/2");
    EXPECT_EQ(shop->demo->ShownName(), "Mint Bean");

    // One press pays, unlocks and wears: 10 - 10 = 0 gems, row 2 unlocked and CurSkin 2, with no
    // press on EquipButton.
    ASSERT_EQ(Tap(Shop + "Actions/GemUnlockButton"), TapStatus::Ok);
    EXPECT_EQ(store->NumGem(), 0);
    EXPECT_EQ(store->SkinUnlockData[kMintBean], 1);
    EXPECT_EQ(store->CurSkin(), kMintBean);
    EXPECT_EQ(SkinTile(shop, 1)->curState, ShopItemState::Used);
    EXPECT_EQ(SkinTile(shop, 0)->curState, ShopItemState::Unlock);  // the skin worn before
    EXPECT_TRUE(Active(Shop + "Actions/Worn"));
    EXPECT_FALSE(Active(Shop + "Actions/GemUnlockButton"));
    // The part after << runs only when the expectation fails, so Errors()[0] is never read from an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];

    // No seed and not fresh: the 10 gems are not written again, so 0 gems and the worn Mint Bean
    // can only come from what the purchase saved.
    Restart();
    EXPECT_EQ(store->CurSkin(), kMintBean);
    EXPECT_EQ(store->NumGem(), 0);
}

TEST_F(ShopScreen, VideosTowardsASkinAddUpAcrossARestart) {
    Begin();
    ShopUIControllerKesto* shop = OpenShop();
    Tap(Shop + "Skins/List/Content/Item2");  // Sunny Bean: 3 videos
    Tap(Shop + "Actions/AdsUnlockButton");
    EXPECT_EQ(TextAt(Shop + "Actions/AdsUnlockButton/Progress"), "1/3");
    // Each video also pays one gem, besides its step towards the skin.
    EXPECT_EQ(store->NumGem(), 1);

    Restart();
    // Restart tears the world down and builds it again, so the screen has to be opened and fetched
    // anew; the old pointer must not be used.
    shop = OpenShop();
    Tap(Shop + "Skins/List/Content/Item2");
    EXPECT_EQ(TextAt(Shop + "Actions/AdsUnlockButton/Progress"), "1/3");
    Tap(Shop + "Actions/AdsUnlockButton");
    EXPECT_EQ(TextAt(Shop + "Actions/AdsUnlockButton/Progress"), "2/3");
    Tap(Shop + "Actions/AdsUnlockButton");
    // The third video completes 3/3, which unlocks and wears the skin without a gem price: the 3
    // gems checked below are the one from before the restart and two from after it.
    EXPECT_EQ(store->SkinUnlockData[kSunnyBean], 1);
    EXPECT_EQ(store->CurSkin(), kSunnyBean);
    EXPECT_EQ(store->NumGem(), 3);
    EXPECT_EQ(SkinTile(shop, 2)->curState, ShopItemState::Used);
    EXPECT_TRUE(Active(Shop + "Actions/Worn"));
}

TEST_F(ShopScreen, WearingAnOwnedItem) {
    struct Case {
        const char* what;
        Seed seed;
        std::vector<std::string> taps;
        // Catalogue rows as the store counts them, not list positions: Grape Bean is Item3 in the
        // list but row 4 here.
        int wornSkin, wornBox;
    };
    // An item is owned when its name is saved with the value 1. Every item not seeded starts as on
    // a new install, with row 0 worn in both lists.
    const Case cases[] = {
        {"an owned skin",
         [](KeyValueStore& kv) { kv.SetInt("Grape Bean", 1); },
         {Shop + "Skins/List/Content/Item3", Shop + "Actions/EquipButton"},
         kGrapeBean,
         0},
        {"an owned box",
         [](KeyValueStore& kv) { kv.SetInt("Gift Box", 1); },
         {Shop + "Tabs/Boxes/Off", Shop + "Boxes/List/Content/Item2", Shop + "Actions/EquipButton"},
         0,
         2},
        // The worn row is no longer in the catalogue: the store falls back to row 0, worn.
        {"a worn skin gone from the catalogue",
         [](KeyValueStore& kv) { kv.SetString("CurSkin", "Retired Skin"); },
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh, so that what one case owns or wears does not reach the next.
        Restart(c.seed, true);
        ShopUIControllerKesto* shop = OpenShop();
        for (const std::string& tap : c.taps) ASSERT_EQ(Tap(tap), TapStatus::Ok) << tap;
        EXPECT_EQ(store->CurSkin(), c.wornSkin);
        EXPECT_EQ(store->CurBox(), c.wornBox);
        // The open tab picks the list to check: the box case ends on the Boxes tab and reads
        // boxItem[2], the other two stay on skins.
        const auto& tiles = shop->IsSkinTab() ? shop->skinItem : shop->boxItem;
        // Turns a row into a tile. Box rows and tiles agree, but skins do not: row 0 is tile 0,
        // and the only other skin used here, row 4, is tile 3. A case with another skin needs its
        // own mapping.
        const int wornTile = shop->IsSkinTab() ? (c.wornSkin == 0 ? 0 : 3) : c.wornBox;
        EXPECT_EQ(tiles[static_cast<size_t>(wornTile)]->curState, ShopItemState::Used);
        if (!c.taps.empty()) EXPECT_TRUE(Active(Shop + "Actions/Worn"));
        const auto* data = StaticDataManagerZuro::Ins;
        // Progress is saved by name, not by row. In the last case this also shows that "Retired
        // Skin" was replaced in the saved data by the name of row 0, not just ignored in memory.
        EXPECT_EQ(Saved().GetString("CurSkin"), data->SkinData->Data[static_cast<size_t>(c.wornSkin)].Name);
        EXPECT_EQ(Saved().GetString("CurBox"), data->BoxData->Data[static_cast<size_t>(c.wornBox)].Name);
    }
}

TEST_F(ShopScreen, APriceThatCannotBePaidOpensTheNoticeAndChangesNothing) {
    using Kind = NotEnoughUIControllerKesto::Kind;
    // `act` captures by reference and reads `canvas` through the fixture when it is called, so it
    // works on the canvas built by that case's Restart.
    struct Case {
        const char* what;
        Seed seed;
        std::function<void()> act;
        Kind shown;
        // Null where no screen is checked to stay open.
        const char* staysOpen;  // the screen that asked, still shown
    };
    // The first three cases are one short of the price: 9 gems of 10, 1999 coins of 2000. The last
    // has 999 gems, so its notice cannot come from a shortage.
    const Case cases[] = {
        {"a gem skin with one gem short", [](KeyValueStore& kv) { kv.SetInt("NumGem", 9); },
         [&] {
             OpenShop();
             Tap(Shop + "Skins/List/Content/Item1");
             Tap(Shop + "Actions/GemUnlockButton");
         },
         Kind::Gems, UIConfigKesto::Shop},
        {"a roll with 1999 coins", [](KeyValueStore& kv) { kv.SetInt("NumCoin", 1999); },
         [&] {
             OpenShop();
             Tap(Shop + "Tabs/Boxes/Off");
             Tap(Shop + "Boxes/List/Content/Item5");
             Tap(Shop + "Actions/RandomUnlockButton");
         },
         Kind::Coins, UIConfigKesto::Shop},
        {"a map one gem short", [](KeyValueStore& kv) { kv.SetInt("NumGem", 9); },
         [&] {
             // The price comes with the opening parameters: 10 gems against the 9 saved.
             canvas->OpenUI(UIConfigKesto::Unlock, UIParams{CurrencyZuro::Gem, 10, 1});
             Seconds(0.7);
             Tap("UnlockUI/Panel/Card/YesButton");
         },
         Kind::Gems, UIConfigKesto::Unlock},
        {"a map that is coming soon", [](KeyValueStore& kv) { kv.SetInt("NumGem", 999); },
         [&] {
             canvas->OpenUI(UIConfigKesto::Unlock, UIParams{CurrencyZuro::Gem, -1, 5});
             Seconds(0.7);
             Tap("UnlockUI/Panel/Card/YesButton");
         },
         Kind::ComingSoon, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(c.seed, true);
        // Taken after loading, so whatever loading itself writes is not counted as a change.
        const std::string before = SavedJson();
        c.act();
        Seconds(0.7);
        auto* notice = dynamic_cast<NotEnoughUIControllerKesto*>(canvas->GetLoaded(UIConfigKesto::NotEnough));
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(Shown(UIConfigKesto::NotEnough));
        EXPECT_TRUE(NotEnoughUIControllerKesto::IsOn());
        // Each kind of refusal has its own page in the same notice, so being open is not enough:
        // the right page must be up.
        EXPECT_EQ(notice->Shown(), c.shown);
        if (c.staysOpen) EXPECT_TRUE(Shown(c.staysOpen));
        // Compares the whole saved progress, so a changed unlock, worn item or counter fails as
        // well as a changed balance.
        EXPECT_EQ(SavedJson(), before);
        // Ok slides it out and puts the time scale back.
        world->GetTime().SetTimeScale(0.f);
        const char* ok = c.shown == Kind::Gems    ? "NotEnoughUI/Panel/Card/Gems/OkButton"
                         : c.shown == Kind::Coins ? "NotEnoughUI/Panel/Card/Coins/OkButton"
                                                  : "NotEnoughUI/Panel/Card/ComingSoon/OkButton";
        ASSERT_EQ(Tap(ok), TapStatus::Ok);
        // Checked one step after the press and before the wait: time runs again at once, not when
        // the notice has slid out.
        EXPECT_EQ(world->GetTime().TimeScale(), 1.f);
        Seconds(0.7);
        EXPECT_FALSE(Shown(UIConfigKesto::NotEnough));
        EXPECT_FALSE(NotEnoughUIControllerKesto::IsOn());
    }
}

TEST_F(ShopScreen, PressesDuringTheSlideAreIgnoredAndADoublePressBuysOnce) {
    Begin([](KeyValueStore& kv) { kv.SetInt("NumGem", 100); });
    // Opened directly because OpenShop waits 0.7 s, by which time the slide would be over.
    ShopUIControllerKesto* shop = dynamic_cast<ShopUIControllerKesto*>(canvas->OpenUI(UIConfigKesto::Shop));
    Seconds(0.35);  // nearly in place, still sliding
    ASSERT_TRUE(shop->IsPopupMoving());
    ASSERT_EQ(Tap(Shop + "Skins/List/Content/Item1"), TapStatus::Ok);  // tiles answer at once
    // Ok only says that the touch reached the button. That nothing was bought shows in the gems,
    // still 100 instead of 90.
    EXPECT_EQ(Tap(Shop + "Actions/GemUnlockButton"), TapStatus::Ok);   // ignored: the panel slides
    EXPECT_TRUE(shop->IsPopupMoving());
    EXPECT_EQ(store->NumGem(), 100);
    Seconds(0.7);
    LogCapture log;
    // Both taps go straight to UIAutomation with no step between them; the fixture's Tap would
    // step after the first and let it finish. One purchase leaves 90 gems, two would leave 80.
    UIAutomation::Tap(*world, Shop + "Actions/GemUnlockButton");
    UIAutomation::Tap(*world, Shop + "Actions/GemUnlockButton");
    Step(2);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
    EXPECT_EQ(store->NumGem(), 90);
    EXPECT_EQ(store->CurSkin(), kMintBean);
}

TEST_F(ShopScreen, TheStageShowsTheSelectedItemAndTurnsWithTheFingerAndOnItsOwn) {
    Begin();
    ShopUIControllerKesto* shop = OpenShop();
    ShopDemoControllerKesto& demo = *shop->demo;
    Tap(Shop + "Tabs/Boxes/Off");
    Tap(Shop + "Boxes/List/Content/Item3");
    EXPECT_EQ(demo.ShownName(), "Oil Drum");
    // The stage holds one kind of model at a time: choosing a box fills boxModel and empties
    // playerModel.
    ASSERT_NE(demo.boxModel.Get(), nullptr);
    EXPECT_EQ(demo.playerModel.Get(), nullptr);
    EXPECT_EQ(demo.boxModel->GetTransform().Parent()->Parent()->GetGameObject().Name(), "ShopStage");
    EXPECT_EQ(demo.StageCamera()->TargetTexture, demo.Texture());
    // The camera has really drawn into the texture, not just been pointed at it.
    EXPECT_GT(demo.Texture()->Passes(), 0);

    // Ten pixels to the right at 0.5 degrees a pixel: the target turns by -5 degrees.
    demo.idleSpinSpeed = 0.f;
    demo.rotateSpeed = 0.5f;
    // Read after the idle spin is set to 0, so only the finger can move the target.
    const float before = demo.targetAngle.y;
    demo.OnChangeRotationInput({10.f, 0.f});
    EXPECT_FLOAT_EQ(demo.targetAngle.y, before - 5.f);
    Seconds(1.0);
    // The stage eases towards the target instead of jumping, hence the second's wait. DeltaAngle
    // takes the short way round, so -5 and 355 count as equal.
    EXPECT_NEAR(math::DeltaAngle(demo.StageYaw(), demo.targetAngle.y), 0.f, 1.f);

    // Left alone it turns by itself.
    demo.idleSpinSpeed = 24.f;
    const float yaw = demo.StageYaw();
    Seconds(1.0);
    // One second at 24 degrees a second, give or take 3. DeltaAngle never exceeds 180, so a much
    // faster spin or longer wait would read wrong here.
    EXPECT_NEAR(math::DeltaAngle(yaw, demo.StageYaw()), 24.f, 3.f);

    // Closing gives the model back to its pool.
    canvas->CloseUI(UIConfigKesto::Shop);
    Step();
    // `demo` is still read after CloseUI, so this relies on the closed screen staying loaded.
    EXPECT_FALSE(demo.IsModelShown());
}

TEST_F(ShopScreen, TheListArrowsFollowTheScrollPosition) {
    Begin();
    ShopUIControllerKesto* shop = OpenShop();
    Tap(Shop + "Tabs/Boxes/Off");  // 16 boxes: more than the view shows
    Step(2);
    auto* arrows = shop->GetTransform()
                       .Find("Panel/Safe/Boxes/Arrows")
                       ->GetGameObject()
                       .GetComponent<ShopScrollArrowControllerKesto>();
    ASSERT_NE(arrows, nullptr);
    EXPECT_FALSE(arrows->upArrow->ActiveSelf());  // a list just filled: only the down arrow
    EXPECT_TRUE(arrows->downArrow->ActiveSelf());
    struct Case {
        float y;
        bool up, down;
    };
    // y is 1 at the top of the list and 0 at the bottom: at 0.9 nothing is left above, at 0.1
    // nothing below, and at 0.5 both arrows show.
    for (const Case& c : {Case{0.5f, true, true}, Case{0.9f, false, true}, Case{0.1f, true, false}}) {
        SCOPED_TRACE(c.y);
        arrows->UpdatePos({0.f, c.y});
        EXPECT_EQ(arrows->upArrow->ActiveSelf(), c.up);
        EXPECT_EQ(arrows->downArrow->ActiveSelf(), c.down);
    }
    // A list the view holds whole (8 Critter skins: two rows) has none.
    Tap(Shop + "Tabs/Skins/Off");
    Tap(Shop + "Skins/Styles/Critter", 3);
    auto* skinArrows = shop->GetTransform()
                           .Find("Panel/Safe/Skins/Arrows")
                           ->GetGameObject()
                           .GetComponent<ShopScrollArrowControllerKesto>();
    // 0.5 lights both arrows on the long box list, so none here shows that the content's size
    // decides before the position does.
    skinArrows->UpdatePos({0.f, 0.5f});
    EXPECT_FALSE(skinArrows->upArrow->ActiveSelf());
    EXPECT_FALSE(skinArrows->downArrow->ActiveSelf());
}
