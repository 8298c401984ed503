// The random roll from the shop: what it charges and grants, and when; one candidate, many, none.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "ui/shop/HorizontalSpinControllKesto.h"
#include "ui/shop/RollRandomUIControllerKesto.h"
#include "ui/shop/ShopDemoControllerKesto.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// The roll reports through three places that the tests compare: the saved progress for the charge
// and the grant, the strip's tiles for what the player sees, and the callback for when the shop
// hears of it.
class SkinRoll : public ShopFixture {
protected:
    // Looked up on each call, and by GetLoaded, which does not say whether the screen is visible;
    // the tests ask Shown for that.
    RollRandomUIControllerKesto* Roll() {
        return dynamic_cast<RollRandomUIControllerKesto*>(canvas->GetLoaded(UIConfigKesto::SkinRoll));
    }
    // The roll (8.65 s), the result (3 s) and the slide out.
    void RollToTheEnd() { Seconds(8.65 + 3.0 + 0.7); }
    // Catalogue rows of the Blocky skins sold in the shop, owned or not. It reads the loaded
    // catalogue, so call it after Begin.
    static std::vector<int> Blocky() {
        std::vector<int> rows;
        const auto& skins = StaticDataManagerZuro::Ins->SkinData->Data;
        for (size_t i = 0; i < skins.size(); ++i)
            if (skins[i].IsInShop && skins[i].Type == SkinTypeZuro::Blocky) rows.push_back(static_cast<int>(i));
        return rows;
    }
};

}  // namespace

TEST_F(SkinRoll, OneCandidateIsWonPaidForBeforeTheStripMovesAndWornInTheShop) {
    constexpr int kMailbox = 5;
    // 14 of the 16 boxes are marked owned and row 0 is worn from the start, which leaves only the
    // Mailbox to win.
    Begin([](KeyValueStore& kv) {
        kv.SetInt("NumCoin", 2500);
        for (const char* box :
             {"Wooden Crate", "Gift Box", "Oil Drum", "Trash Can", "Hay Bale", "Ice Cube", "Treasure Chest",
              "Arcade Cabinet", "Jack O Lantern", "Tombstone", "Snowman", "Toy Block", "Cactus Pot", "Golden Safe"})
            kv.SetInt(box, 1);
    });
    ShopUIControllerKesto* shop = OpenShop();
    Tap(Shop + "Tabs/Boxes/Off");
    Tap(Shop + "Boxes/List/Content/Item5");
    ASSERT_EQ(Tap(Shop + "Actions/RandomUnlockButton"), TapStatus::Ok);
    ASSERT_TRUE(Shown(UIConfigKesto::SkinRoll));
    // The prize is settled on opening; the strip only plays towards it.
    EXPECT_EQ(Roll()->Prize(), kMailbox);
    // Saved at once: a game killed during the roll has the box it paid for.
    EXPECT_EQ(Saved().GetInt("NumCoin"), 500);
    EXPECT_EQ(Saved().GetInt("Mailbox"), 1);
    EXPECT_EQ(Saved().GetString("CurBox"), "Mailbox");
    // Every tile shows the one candidate.
    for (const auto& tile : Roll()->spinControl->spinItem)
        EXPECT_EQ(Roll()->spinControl->listData[static_cast<size_t>(tile->itemId)].Id, kMailbox);

    RollToTheEnd();
    EXPECT_FALSE(Shown(UIConfigKesto::SkinRoll));
    // The shop follows once the roll is over: it selects the prize, marks its tile and puts it on
    // the stage.
    EXPECT_EQ(shop->curSelectedItemId, kMailbox);
    EXPECT_EQ(shop->boxItem[kMailbox]->curState, ShopItemState::Used);
    EXPECT_EQ(shop->demo->ShownName(), "Mailbox");
    // Still 2500 - 2000: the end of the roll charges nothing more.
    EXPECT_EQ(store->NumCoin(), 500);
}

TEST_F(SkinRoll, ManyCandidatesStopOnTheItemChargedAndASecondOpeningIsIgnored) {
    // Enough for two rolls, so the second opening cannot be refused for lack of coins: 4100 - 2000
    // = 2100, and another charge would leave 100.
    Begin([](KeyValueStore& kv) { kv.SetInt("NumCoin", 4100); });
    std::vector<int> won;
    const std::vector<int> blocky = Blocky();
    canvas->OpenUI(UIConfigKesto::SkinRoll,
                   UIParams{std::function<void(int)>([&](int id) { won.push_back(id); }), 0, blocky});
    RollRandomUIControllerKesto* roll = Roll();
    ASSERT_TRUE(roll->IsRolling());
    const int prize = roll->Prize();
    EXPECT_NE(std::find(blocky.begin(), blocky.end(), prize), blocky.end());
    EXPECT_EQ(store->NumCoin(), 2100);
    Seconds(2);
    // This callback records the negative id, so a call from the ignored opening would show up in
    // `won`.
    canvas->OpenUI(UIConfigKesto::SkinRoll,
                   UIParams{std::function<void(int)>([&](int id) { won.push_back(-id); }), 0, blocky});
    EXPECT_EQ(store->NumCoin(), 2100);  // one roll per opening: the second is ignored

    // 2 s have passed already, so this ends 0.2 s after the strip stops, while the result is still
    // showing.
    Seconds(8.65 - 2 + 0.2);
    // The tile that stopped under the middle mark shows the prize.
    HorizontalSpinControllKesto& strip = *roll->spinControl;
    // The stop under the mark is the middle entry of movePos; a tile rests there when its moveToId
    // equals that index.
    const int middle = static_cast<int>(strip.movePos.size()) / 2;
    int under = -1;
    for (const auto& tile : strip.spinItem)
        if (tile->moveToId == middle) under = strip.listData[static_cast<size_t>(tile->itemId)].Id;
    EXPECT_EQ(under, prize);
    RollToTheEnd();
    // Called once, by the first opening, with the prize charged for at the start.
    EXPECT_EQ(won, std::vector<int>{prize});
    EXPECT_EQ(store->CurSkin(), prize);
    EXPECT_EQ(store->SkinUnlockData[static_cast<size_t>(prize)], 1);
    EXPECT_NEAR(strip.RollSeconds(), 8.65, 1e-5);  // with moveTime 40
}

TEST_F(SkinRoll, NoCandidateClosesAtOnceWithNoCallbackAndNoCharge) {
    // All the Blocky skins are owned, yet Blocky() still lists them, so it is the roll that leaves
    // owned items out. The 5000 coins rule out a refusal over the price.
    Begin([](KeyValueStore& kv) {
        kv.SetInt("NumCoin", 5000);
        for (const char* skin : {"Hunter Gray", "Robo Rookie", "Brick Knight", "Pixel Pirate", "Neon Racer",
                                 "Cube Viking", "Block Ninja", "Golden Bot", "Pumpkin Head"})
            kv.SetInt(skin, 1);
    });
    const std::string before = SavedJson();
    int calls = 0;
    canvas->OpenUI(UIConfigKesto::SkinRoll, UIParams{std::function<void(int)>([&](int) { ++calls; }), 0, Blocky()});
    // No step since OpenUI: the screen is already closed when that call returns.
    EXPECT_FALSE(Shown(UIConfigKesto::SkinRoll));
    // Waits out a full roll, so that a late callback or charge would be caught below.
    RollToTheEnd();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SavedJson(), before);
    EXPECT_EQ(store->NumCoin(), 5000);
}
