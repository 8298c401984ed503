// "ShopUI": wearing, the purchases, the roll, the coin video and closing; the pictures' states.
#include <algorithm>
#include <functional>

#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScrollView.h"
#include "services/AdLocation.h"
#include "ui/CanvasManager.h"
#include "ui/CurrencyGetEffectControllerKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/shop/ShopDemoControllerKesto.h"
#include "ui/shop/ShopUIControllerKesto.h"
#include "ui/shop/ShowcaseModels.h"
#include "ui/shop/VideoOffer.h"

namespace hideout {

using PurchaseResult = DynamicDataManagerZuro::PurchaseResult;

namespace {

void OpenNotEnough(CurrencyZuro currency) {
    if (CanvasManager::Ins) CanvasManager::Ins->OpenUI(UIConfigKesto::NotEnough, UIParams{currency});
}

}  // namespace

// SelectedRow is negative when there is nothing to wear, and then the store is left as it is. The
// open tab decides whether the row is taken as a skin or as a box.
void ShopUIControllerKesto::OnEquip() {
    if (!Accept()) return;
    DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
    const int row = SelectedRow();
    if (!store || row < 0) return;
    if (IsSkinTab())
        store->SetCurSkin(row);
    else
        store->SetCurBox(row);
    ShowWorn();
}

// Gems buy skins only, so the box tab returns before the store is asked. The store judges the
// price and the balance; this method only turns its answer into a refreshed view, the not-enough
// screen or a log line.
void ShopUIControllerKesto::OnGemUnlock() {
    if (!Accept()) return;
    DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
    const int row = SelectedRow();
    if (!store || row < 0 || !IsSkinTab()) return;
    switch (store->BuySkinWithGems(row)) {
        case PurchaseResult::Done:
        case PurchaseResult::AlreadyOwned:  // a second press of the same purchase
            ShowWorn();
            break;
        case PurchaseResult::NotEnoughGems:
            OpenNotEnough(CurrencyZuro::Gem);
            break;
        default:
            Log::Error("ShopUI: skin row {} cannot be bought for gems", row);
            break;
    }
}

void ShopUIControllerKesto::OnVideoUnlock() {
    if (!Accept() || waitingForVideo) return;
    // Read at the press and captured below, so the reward goes to the skin the video was started
    // for, whatever is selected when it ends.
    const int row = SelectedRow();
    if (row < 0 || !IsSkinTab()) return;
    // Shared with OnAddCoin: while one rewarded video is pending, neither button starts another.
    waitingForVideo = true;
    Handle<ShopUIControllerKesto> self(this);
    VideoOffer::Rewarded(AdLocation::UnlockSkin, [self, row](bool completed) {
        if (!self) return;
        // Cleared before the tests that may return, so a video that was broken off does not block
        // the next request.
        self->waitingForVideo = false;
        DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
        if (!completed || !store) return;
        bool unlocked = false;
        if (store->RewardSkinVideo(row, &unlocked) != PurchaseResult::Done) return;
        // The reward is already stored at this point; returning here skips only the refresh of the
        // view.
        if (self->SelectedRow() != row) return;  // the player moved on meanwhile
        if (unlocked)
            self->ShowWorn();
        else
            self->ShowVideoProgress(row);
    });
}

void ShopUIControllerKesto::OnRandomUnlock() {
    if (!Accept()) return;
    DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
    if (!store || !CanvasManager::Ins) return;
    // This test only picks which screen opens; no coins are taken here. A balance of exactly
    // RollPrice opens the roll.
    if (store->NumCoin() < DynamicDataManagerZuro::RollPrice) {
        OpenNotEnough(CurrencyZuro::Coin);
        return;
    }
    // The tab is noted at the press, so that OnRollResult can compare it with the tab open when
    // the result arrives.
    const bool box = !IsSkinTab();
    Handle<ShopUIControllerKesto> self(this);
    std::function<void(int)> onRolled = [self, box](int row) {
        if (self) self->OnRollResult(box, row);
    };
    if (box)
        CanvasManager::Ins->OpenUI(UIConfigKesto::SkinRoll, UIParams{onRolled, 1});
    else
        CanvasManager::Ins->OpenUI(UIConfigKesto::SkinRoll, UIParams{onRolled, 0, blockySkinId});
}

// Takes the table row of the won item, not a tile index. The view is left alone when the open tab
// is not the one the roll was started from, or when the won skin is not in the skin list now
// shown.
void ShopUIControllerKesto::OnRollResult(bool box, int row) {
    // The roll has unlocked and worn the item already (in the same transaction as its price);
    // here it is selected as the player sees it won.
    if (!data || box == IsSkinTab()) return;
    // A box's row is also its tile's index, while a skin's index is its place in the list shown:
    // with rows 3, 7 and 9 listed, row 7 becomes tile 1.
    int id = row;
    if (!box) {
        const auto& rows = CurrentSkinList();
        const auto at = std::find(rows.begin(), rows.end(), row);
        if (at == rows.end()) return;
        id = static_cast<int>(at - rows.begin());
    }
    auto& list = box ? boxItem : skinItem;
    // The old index is checked against the list as it is now, and an empty handle is skipped,
    // before its frame is hidden.
    if (curSelectedItemId >= 0 && static_cast<size_t>(curSelectedItemId) < list.size() && list[curSelectedItemId])
        list[static_cast<size_t>(curSelectedItemId)]->OnUnSelect();
    curSelectedItemId = id;
    if (demo) {
        if (box)
            demo->SetDemo(data->BoxData->Data[static_cast<size_t>(row)]);
        else
            demo->SetDemo(data->SkinData->Data[static_cast<size_t>(row)]);
    }
    ShowDemoName();
    ShowWorn();
    ScrollTo(box ? boxScroll.Get() : skinScroll.Get(), id);
}

void ShopUIControllerKesto::ScrollTo(UIScrollView* scroll, int id) {
    // The won tile's row in view: the list scrolled by the rows above it, as far as it goes.
    RectTransform* content = scroll ? scroll->Content.Get() : nullptr;
    auto* view = scroll ? scroll->GetComponent<RectTransform>() : nullptr;
    if (!content || !view) return;
    // The distance the list can scroll. Returning when there is none also keeps the division below
    // from dividing by zero.
    const float room = content->RectSize().y - view->RectSize().y;
    if (room <= 0.f) return;
    // Integer division turns the tile index into its line: if Columns were 3, tiles 6 to 8 would
    // all have two lines above them.
    const float above = static_cast<float>(id / Columns) * (TileSize + TileGap);
    // Position 1 is the top and 0 the bottom. With a room of 500, 200 above gives 0.6; 700 above
    // is clamped and gives 0, the end of the list.
    scroll->SetVerticalNormalizedPosition(1.f - std::clamp(above / room, 0.f, 1.f));
}

void ShopUIControllerKesto::OnAddCoin() {
    if (!Accept() || waitingForVideo) return;
    waitingForVideo = true;
    Handle<ShopUIControllerKesto> self(this);
    VideoOffer::Rewarded(AdLocation::ShopAddCoin, [self](bool completed) {
        if (!self) return;
        // Reset whether or not the video was completed; the coins below are given only for a
        // completed one.
        self->waitingForVideo = false;
        DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
        if (!completed || !store) return;
        // Saved now; the bar counts up when the coins land.
        store->UpdateCoinNum(ShopVideoCoins);
        // With no coin effect to wait for, the shown amount is refreshed at once.
        if (self->coinFly)
            self->coinFly->PlayEffect();
        else
            store->UpdateCoinText();
    });
}

// Closing runs in three steps, each started by the end of the one before: the interstitial, the
// popup's closing effect, then the canvas manager. The handle is tested again in each callback
// because the screen may be gone by then.
void ShopUIControllerKesto::OnCloseClick() {
    if (!Accept()) return;
    // Stays set through the advertisement and the closing effect, and is cleared just before the
    // screen is handed to the manager.
    isAnimRuning = true;
    Handle<ShopUIControllerKesto> self(this);
    VideoOffer::Interstitial(AdLocation::ShopBack, [self] {
        if (!self) return;
        auto close = [self] {
            if (!self) return;
            self->isAnimRuning = false;
            self->CloseThroughManager();
        };
        // Without a popup effect the same closure runs directly, so the flag is cleared on this
        // path too.
        if (self->effect)
            self->effect->ClosePopup(close);
        else
            close();
    });
}

// --- the pictures ---------------------------------------------------------------------------------

void ShopUIControllerKesto::Sample(ScreenSampleStage& stage) {
    // Pools, balances and owned skins are prepared before the screen opens, so that it opens on
    // them; the taps then go through the same elements a player would press.
    ShowcaseModels::SamplePools(stage);
    DynamicDataManagerZuro& store = stage.Store();
    store.SetNumCoin(2350);
    store.SetNumGem(42);
    store.UnlockSkin(2);
    store.UnlockSkin(4);
    store.SetCurSkin(4);
    // Called twice for the two watched videos that the tile tapped below is to show.
    store.VideoWatchToUnlockSkin(19);
    store.VideoWatchToUnlockSkin(19);
    stage.Open(UIConfigKesto::Shop);
    // Lets the opening run on before the first tap.
    stage.Advance(0.8);
    const std::string s = std::string(UIConfigKesto::Shop) + "/Panel/Safe/";
    stage.Tap(s + "Skins/Styles/Critter");
    stage.Advance(0.1);
    stage.Tap(s + "Skins/List/Content/Item1");  // Sparkpaw: 25 gems or 4 videos, 2 watched
    stage.Advance(0.6);
}

void ShopUIControllerKesto::SampleBoxes(ScreenSampleStage& stage) {
    ShowcaseModels::SamplePools(stage);
    DynamicDataManagerZuro& store = stage.Store();
    store.SetNumCoin(2350);
    store.SetNumGem(42);
    // Boxes 2 and 7 are owned and 7 is worn, while the tile tapped below is a locked one, so the
    // picture covers all three tile states.
    store.UnlockBox(2);
    store.UnlockBox(7);
    store.SetCurBox(7);
    stage.Open(UIConfigKesto::Shop);
    stage.Advance(0.8);
    const std::string s = std::string(UIConfigKesto::Shop) + "/Panel/Safe/";
    stage.Tap(s + "Tabs/Boxes/Off");
    stage.Advance(0.1);
    stage.Tap(s + "Boxes/List/Content/Item8");  // Treasure Chest, locked: from the roll
    stage.Advance(0.6);
}

}  // namespace hideout
