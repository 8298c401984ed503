// The map unlock: the catalogue's price in gems, saved with the unlock, and the mode buttons told.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/DynamicDataManagerZuro.h"
#include "platform/ui/UIText.h"

using namespace hideout;
using namespace hideout::test;

namespace {
class MapUnlock : public ShopFixture {};
}  // namespace

// Starting from 12 gems, the price of 10 must leave 2. The balance is checked in memory and again
// after the restart.
TEST_F(MapUnlock, YesChargesTheMapsPriceUnlocksItAndTellsTheModeButtons) {
    constexpr int kToyFactory = 1;  // 10 gems
    Begin([](KeyValueStore& kv) { kv.SetInt("NumGem", 12); });
    std::vector<int> heard;
    store->OnModeUnlock.Add([&](int id) { heard.push_back(id); });
    canvas->OpenUI(UIConfigKesto::Unlock, UIParams{CurrencyZuro::Gem, 10, kToyFactory});
    Seconds(0.7);
    auto* price =
        canvas->GetTransform().Find("UI/Popup/UnlockUI/Panel/Card/Price/Value")->GetGameObject().GetComponent<UIText>();
    EXPECT_EQ(price->Text, "10");
    ASSERT_EQ(Tap("UnlockUI/Panel/Card/YesButton"), TapStatus::Ok);
    // Comparing the whole vector proves that the listener heard exactly one notice, and that it
    // carried this map's id.
    EXPECT_EQ(heard, std::vector<int>{kToyFactory});
    EXPECT_EQ(store->NumGem(), 2);
    EXPECT_TRUE(store->ModeSaveData[kToyFactory].Unlock);
    Seconds(0.7);
    EXPECT_FALSE(Shown(UIConfigKesto::Unlock));

    // Both values are read again after the restart, so an unlock saved without its payment, or a
    // payment without its unlock, would fail here.
    Restart();
    EXPECT_TRUE(store->ModeSaveData[kToyFactory].Unlock);
    EXPECT_EQ(store->NumGem(), 2);
}

// With 99 gems the price of 25 is affordable, so an unchanged balance is due to the button and not
// to a lack of gems. The second pass also shows that the dialog opens again after No.
TEST_F(MapUnlock, NoAndCloseLeaveWithoutPaying) {
    Begin([](KeyValueStore& kv) { kv.SetInt("NumGem", 99); });
    for (const char* button : {"UnlockUI/Panel/Card/NoButton", "UnlockUI/Panel/Card/CloseButton"}) {
        SCOPED_TRACE(button);
        canvas->OpenUI(UIConfigKesto::Unlock, UIParams{CurrencyZuro::Gem, 25, 2});
        Seconds(0.7);
        ASSERT_EQ(Tap(button), TapStatus::Ok);
        Seconds(0.7);
        EXPECT_FALSE(Shown(UIConfigKesto::Unlock));
        EXPECT_EQ(store->NumGem(), 99);
        EXPECT_FALSE(store->ModeSaveData[2].Unlock);
    }
}
