// The store's purchases: what each one charges, grants and wears, what it refuses, that a refusal
// or a failed commit changes nothing, and that the result survives a restart.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/AnalyticsLog.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PrefsTool.h"

using namespace hideout;
using test::DataWorld;
using test::TempFolder;
using Result = DynamicDataManagerZuro::PurchaseResult;

namespace {

const DateTime kNoon = DateTime::FromLocal(2026, 12, 23, 12, 0, 0);

// Rows of the shipped catalogues the cases use.
constexpr int kMintBean = 2;     // Bean, 10 gems or 2 videos
constexpr int kSunnyBean = 3;    // Bean, 15 gems or 3 videos
constexpr int kHunterGray = 1;   // Blocky: only from the roll
constexpr int kMossy = 20;       // Critter, 30 gems
constexpr int kTinyTot = 26;     // not in the shop
constexpr int kWoodenCrate = 1;  // a box
constexpr int kToyFactory = 1;   // mode, 10 gems
constexpr int kMoonBase = 5;     // mode, coming soon (-1)

class Purchases : public ::testing::Test {
protected:
    TempFolder dir;
    std::unique_ptr<DataWorld> w;
    // Acts as closing and reopening the game on the same folder. The reset comes first because the
    // assignment alone would build the new world while the old one still had the store open.
    void Start() {
        w.reset();
        w = std::make_unique<DataWorld>(dir.path, kNoon);
        ASSERT_TRUE(w->Load());
    }
    // Fetched anew at each use, since Start replaces the world and leaves older references, and
    // handlers added to them, behind.
    DynamicDataManagerZuro& P() { return *w->dynamic; }
    // Every saved key with its value, to show that a refusal wrote nothing.
    std::string Saved() { return StoreToJson(w->Store()).dump(); }
    // Reads the recorder of the current world, so a test calls it before its next Start.
    std::vector<std::string> EventNames() {
        std::vector<std::string> out;
        for (const auto& e : w->world->Service<AnalyticsLogHub>().Recorder().Events()) out.push_back(e.Name);
        return out;
    }
};

}  // namespace

TEST_F(Purchases, GemSkinsChargeTheirPriceUnlockAndWearOrChangeNothing) {
    struct Case {
        const char* what;
        int skin;
        int gems;
        bool owned;
        Result expect;
    };
    const Case cases[] = {
        {"exactly the price", kMossy, 30, false, Result::Done},
        {"more than the price", kMintBean, 25, false, Result::Done},
        {"one gem short", kMossy, 29, false, Result::NotEnoughGems},
        {"a Blocky skin comes from the roll", kHunterGray, 999, false, Result::NotForSale},
        {"a skin outside the shop", kTinyTot, 999, false, Result::NotForSale},
        {"a skin already owned", kSunnyBean, 999, true, Result::AlreadyOwned},
        {"no such row", 99, 999, false, Result::NotForSale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row begins with an empty folder, so nothing bought or worn in the row before can
        // carry over.
        std::filesystem::remove_all(dir.path);
        Start();
        P().SetNumGem(c.gems);
        // Only unlocks the skin; the refusal branch below still expects skin 0 to be worn.
        if (c.owned) P().UnlockSkin(c.skin);
        // The snapshot is taken and the handler added after the set-up, so the balance and the
        // unlock made above count neither as a change nor as an announcement.
        const std::string before = Saved();
        int gemNotes = 0;
        P().OnNumGemChange.Add([&](int) { ++gemNotes; });
        EXPECT_EQ(P().BuySkinWithGems(c.skin), c.expect);
        if (c.expect != Result::Done) {
            EXPECT_EQ(Saved(), before);
            EXPECT_EQ(P().NumGem(), c.gems);
            EXPECT_EQ(P().CurSkin(), 0);
            EXPECT_EQ(gemNotes, 0);
            continue;
        }
        // Copied before the restart, because Start replaces the catalogues it comes from. Mossy
        // leaves 30 - 30 = 0 gems, Mint Bean 25 - 10 = 15.
        const int price = w->statics->SkinData->Data[static_cast<size_t>(c.skin)].GemPrice;
        // The gems must be announced exactly once per purchase.
        EXPECT_EQ(gemNotes, 1);
        Start();  // what was saved
        EXPECT_EQ(P().NumGem(), c.gems - price);
        EXPECT_EQ(P().SkinUnlockData[static_cast<size_t>(c.skin)], 1);
        EXPECT_EQ(P().CurSkin(), c.skin);
    }
}

TEST_F(Purchases, VideosTowardsASkinCountAcrossRestartsAndTheLastOneUnlocksAndWearsIt) {
    Start();
    // Starts as true so that the first video shows the flag being written: it must come back
    // false.
    bool unlocked = true;
    // Sunny Bean needs three videos; each pays a gem.
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        EXPECT_EQ(P().RewardSkinVideo(kSunnyBean, &unlocked), Result::Done);
        // After videos 1 and 2 the flag is false, the skin locked and skin 0 worn; video 3 turns
        // the flag true, unlocks the skin and wears it. The gems go 1, 2, 3.
        EXPECT_EQ(unlocked, video == 3);
        Start();  // the game is closed and opened again between videos
        EXPECT_EQ(P().VideoSkinUnlockData[kSunnyBean], video);
        EXPECT_EQ(P().NumGem(), video);
        EXPECT_EQ(P().SkinUnlockData[kSunnyBean], video == 3 ? 1 : 0);
        EXPECT_EQ(P().CurSkin(), video == 3 ? kSunnyBean : 0);
    }
    // Neither of these refused videos pays a gem, so the balance stays at 3.
    EXPECT_EQ(P().RewardSkinVideo(kSunnyBean), Result::AlreadyOwned);
    EXPECT_EQ(P().RewardSkinVideo(kHunterGray), Result::NotForSale);
    EXPECT_EQ(P().NumGem(), 3);
}

TEST_F(Purchases, TheRollTakesItsCoinsOnlyWithTheItem) {
    struct Case {
        const char* what;
        bool box;
        int id;
        int coins;
        Result expect;
    };
    // The roll costs 2000, so 2000 is just enough and 1999 is one short. Box 0 is owned without
    // any purchase.
    const Case cases[] = {
        {"a skin for exactly 2000", false, kHunterGray, 2000, Result::Done},
        {"a box", true, kWoodenCrate, 2500, Result::Done},
        {"one coin short", true, kWoodenCrate, 1999, Result::NotEnoughCoins},
        {"the box worn on a fresh install", true, 0, 5000, Result::AlreadyOwned},
        {"a skin outside the shop", false, kTinyTot, 5000, Result::NotForSale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.path);
        Start();
        P().SetNumCoin(c.coins);
        // Taken after the coins are set, so a refused roll must leave exactly this text, with the
        // balance included.
        const std::string before = Saved();
        EXPECT_EQ(P().BuyRoll(c.box, c.id), c.expect);
        if (c.expect != Result::Done) {
            EXPECT_EQ(Saved(), before);
            continue;
        }
        Start();
        EXPECT_EQ(P().NumCoin(), c.coins - DynamicDataManagerZuro::RollPrice);
        // The same id means a different item in each catalogue, so the row's `box` flag picks the
        // list to look in. The box bought with 2500 coins leaves 500.
        EXPECT_EQ((c.box ? P().BoxUnlockData : P().SkinUnlockData)[static_cast<size_t>(c.id)], 1);
        EXPECT_EQ(c.box ? P().CurBox() : P().CurSkin(), c.id);
    }
}

TEST_F(Purchases, AModeUnlockChargesTheCataloguePriceAndTellsTheModeButtons) {
    Start();
    std::vector<int> heard;
    P().OnModeUnlock.Add([&](int id) { heard.push_back(id); });
    // One gem short of the price of 10. The balance is then raised to 999, so the two refusals
    // that follow cannot be due to a lack of gems.
    P().SetNumGem(9);
    EXPECT_EQ(P().UnlockMode(kToyFactory), Result::NotEnoughGems);
    P().SetNumGem(999);
    EXPECT_EQ(P().UnlockMode(kMoonBase), Result::NotForSale);  // coming soon: never paid
    EXPECT_EQ(P().UnlockMode(0), Result::AlreadyOwned);
    // Three refusals so far: none may reach the mode buttons or take a gem.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(P().NumGem(), 999);

    EXPECT_EQ(P().UnlockMode(kToyFactory), Result::Done);
    EXPECT_EQ(heard, std::vector<int>{kToyFactory});
    EXPECT_EQ(P().UnlockMode(kToyFactory), Result::AlreadyOwned);
    // The whole list is compared, so it also shows that the refusals, before and after the
    // purchase, recorded no event.
    const std::vector<std::string> expectEvents{"Zuro_Unlock_Mode", "Unlock_Toy Factory"};
    EXPECT_EQ(EventNames(), expectEvents);
    Start();
    // 999 - 10: the price was taken once, although the unlock was asked for again.
    EXPECT_EQ(P().NumGem(), 989);
    EXPECT_TRUE(P().ModeSaveData[kToyFactory].Unlock);
}

TEST_F(Purchases, ACommitThatFailsChangesNothingAndSaysSo) {
    Start();
    // Both balances cover every purchase below, so each one gets as far as the write and cannot be
    // refused for its price.
    P().SetNumGem(100);
    P().SetNumCoin(5000);
    w->Store().Close();  // every write now fails
    LogCapture log;
    EXPECT_EQ(P().BuySkinWithGems(kMintBean), Result::Failed);
    EXPECT_EQ(P().RewardSkinVideo(kMintBean), Result::Failed);
    EXPECT_EQ(P().BuyRoll(true, kWoodenCrate), Result::Failed);
    EXPECT_EQ(P().UnlockMode(kToyFactory), Result::Failed);
    // Read from the same live object, without a Start: the values in memory must not have moved
    // ahead of what could be saved.
    EXPECT_EQ(P().NumGem(), 100);
    EXPECT_EQ(P().NumCoin(), 5000);
    EXPECT_EQ(P().SkinUnlockData[kMintBean], 0);
    EXPECT_EQ(P().VideoSkinUnlockData[kMintBean], 0);
    EXPECT_EQ(P().BoxUnlockData[kWoodenCrate], 0);
    EXPECT_FALSE(P().ModeSaveData[kToyFactory].Unlock);
    EXPECT_EQ(P().CurSkin(), 0);
    // The failure must also leave an error in the log, besides the Failed results.
    EXPECT_FALSE(log.Errors().empty());
}
