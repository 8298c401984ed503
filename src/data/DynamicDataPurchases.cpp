// The progress store's purchases: every one writes all of its keys in one store transaction, and
// the in-memory values, the analytics events and the change notifications follow only once that
// transaction has landed. A failed commit (a full disk) changes nothing and says so.
#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"

namespace hideout {

using PurchaseResult = DynamicDataManagerZuro::PurchaseResult;

namespace {

// Skins sold for gems or videos: the Bean and Critter styles of the shop (Blocky skins come from
// the roll).
bool SoldForGems(const SkinDataZuro& skin) { return skin.IsInShop && skin.Type != SkinTypeZuro::Blocky; }

}  // namespace

// --- analytics --------------------------------------------------------------------------------

void DynamicDataManagerZuro::ReportSkinUnlock(int id) {
    // Indexes the catalogue with no range check, so the id must already have passed ValidSkin, as
    // it has in the purchases below. The two logs get different spellings: for a skin "Red Cat"
    // the event parameter is "Red_Cat", while the hub's event name keeps the space,
    // "Unlock_Skin_Red Cat".
    const std::string& name = Static().SkinData->Data[static_cast<size_t>(id)].Name;
    LogEvent("Zuro_Unlock_Skin", "skin_name", GameplayConstantZuro::CheckStringLogEvent(name));
    GetWorld().Service<AnalyticsLogHub>().Log().LogAnalyticsEvent("Unlock_Skin_" + name);
}

void DynamicDataManagerZuro::ReportSkinWorn(int id) {
    const std::string& name = Static().SkinData->Data[static_cast<size_t>(id)].Name;
    LogEvent("Zuro_Equip_Skin", "skin_name", GameplayConstantZuro::CheckStringLogEvent(name));
    GetWorld().Service<AnalyticsLogHub>().Log().LogAnalyticsEvent("Equip_Skin_" + name);
}

void DynamicDataManagerZuro::ReportBoxUnlock(int id) {
    const std::string& name = Static().BoxData->Data[static_cast<size_t>(id)].Name;
    LogEvent("Zuro_Unlock_Box", "box_name", GameplayConstantZuro::CheckStringLogEvent(name));
    GetWorld().Service<AnalyticsLogHub>().Log().LogAnalyticsEvent("Unlock_Box_" + name);
}

void DynamicDataManagerZuro::ReportBoxWorn(int id) {
    const std::string& name = Static().BoxData->Data[static_cast<size_t>(id)].Name;
    LogEvent("Zuro_Equip_Box", "box_name", GameplayConstantZuro::CheckStringLogEvent(name));
    GetWorld().Service<AnalyticsLogHub>().Log().LogAnalyticsEvent("Equip_Box_" + name);
}

// The hub's event here is "Unlock_" plus the mode's name, without a kind in between as skins and
// boxes have.
void DynamicDataManagerZuro::ReportModeUnlock(int id) {
    const std::string& name = Static().ModeData->Data[static_cast<size_t>(id)].ModeName;
    LogEvent("Zuro_Unlock_Mode", "map", GameplayConstantZuro::CheckStringLogEvent(name));
    GetWorld().Service<AnalyticsLogHub>().Log().LogAnalyticsEvent("Unlock_" + name);
}

// --- the shared steps of an unlock that is worn at once ----------------------------------------

void DynamicDataManagerZuro::WriteWornUnlock(bool box, int id) {
    // The catalogue name is itself the store key of the owned flag, and the worn item is saved by
    // name rather than by row. Renaming a row therefore detaches it from progress already saved.
    // Callers hold an open transaction, so both keys land together with the payment.
    const std::string& name = box ? Static().BoxData->Data[static_cast<size_t>(id)].Name
                                  : Static().SkinData->Data[static_cast<size_t>(id)].Name;
    Store().SetInt(name, 1);
    Store().SetString(box ? CurBoxKey : CurSkinKey, name);
}

// The in-memory half of WriteWornUnlock, to be called only after the commit succeeded. The owned
// flag and the current id are set before the change is raised, so a listener that reads them back
// sees the new item.
void DynamicDataManagerZuro::ApplyWornUnlock(bool box, int id) {
    if (box) {
        BoxUnlockData[static_cast<size_t>(id)] = 1;
        curBox = id;
        ReportBoxUnlock(id);
        ReportBoxWorn(id);
        OnBoxChange.Raise(id);
    } else {
        SkinUnlockData[static_cast<size_t>(id)] = 1;
        curSkin = id;
        ReportSkinUnlock(id);
        ReportSkinWorn(id);
        OnSkinChange.Raise(id);
    }
}

// --- purchases --------------------------------------------------------------------------------

PurchaseResult DynamicDataManagerZuro::BuySkinWithGems(int skinId) {
    // Has to come first, because the id indexes both the catalogue and the unlock list below.
    if (!ValidSkin(skinId, "BuySkinWithGems")) return PurchaseResult::NotForSale;
    const SkinDataZuro& skin = Static().SkinData->Data[static_cast<size_t>(skinId)];
    // A negative price would raise the balance: 10 gems at a price of -5 would leave 15.
    if (!SoldForGems(skin) || skin.GemPrice < 0) return PurchaseResult::NotForSale;
    if (SkinUnlockData[static_cast<size_t>(skinId)] > 0) return PurchaseResult::AlreadyOwned;
    // A balance equal to the price is enough: 30 gems at a price of 30 leave 0.
    if (numGem < skin.GemPrice) return PurchaseResult::NotEnoughGems;
    const int gems = numGem - skin.GemPrice;
    // Opened after the last refusal, so a purchase that is turned down never starts a transaction.
    // The new balance is kept in a local until the commit, which leaves numGem untouched on
    // failure.
    KeyValueStore::Transaction tx(Store());
    Store().SetInt(NumGemKey, gems);
    WriteWornUnlock(false, skinId);
    if (!tx.Commit()) {
        Log::Error("BuySkinWithGems: \"{}\" was not saved; nothing was bought", skin.Name);
        return PurchaseResult::Failed;
    }
    numGem = gems;
    // Raised before ApplyWornUnlock, so a listener sees the reduced balance while the skin still
    // reads as not owned in memory. Code that needs both should wait for OnSkinChange.
    OnNumGemChange.Raise(numGem);
    ApplyWornUnlock(false, skinId);
    return PurchaseResult::Done;
}

// Every rewarded video pays SkinVideoGems and counts one step towards the skin; the one that
// reaches VideoPrice also unlocks and wears it. Done therefore means the video was credited, and
// the optional unlocked tells whether the skin came with it.
PurchaseResult DynamicDataManagerZuro::RewardSkinVideo(int skinId, bool* unlocked) {
    // Cleared up front so that each early return below reports no unlock.
    if (unlocked) *unlocked = false;
    if (!ValidSkin(skinId, "RewardSkinVideo")) return PurchaseResult::NotForSale;
    const SkinDataZuro& skin = Static().SkinData->Data[static_cast<size_t>(skinId)];
    if (!SoldForGems(skin)) return PurchaseResult::NotForSale;
    if (SkinUnlockData[static_cast<size_t>(skinId)] > 0) return PurchaseResult::AlreadyOwned;
    const int gems = SaturatingAdd(numGem, SkinVideoGems);
    const int watched = VideoSkinUnlockData[static_cast<size_t>(skinId)] + 1;
    // With a VideoPrice of 3 and 2 videos watched, this one makes 3 and unlocks. Using >= also
    // unlocks when the saved count is already past the price.
    const bool done = watched >= skin.VideoPrice;
    KeyValueStore::Transaction tx(Store());
    Store().SetInt(NumGemKey, gems);
    // The suffix keeps the video count apart from the owned flag, which is stored under the plain
    // name.
    Store().SetInt(skin.Name + VideoNumSuffix, watched);
    if (done) WriteWornUnlock(false, skinId);
    if (!tx.Commit()) {
        Log::Error("RewardSkinVideo: the video towards \"{}\" was not saved", skin.Name);
        return PurchaseResult::Failed;
    }
    numGem = gems;
    VideoSkinUnlockData[static_cast<size_t>(skinId)] = watched;
    OnNumGemChange.Raise(numGem);
    if (done) ApplyWornUnlock(false, skinId);
    if (unlocked) *unlocked = done;
    return PurchaseResult::Done;
}

// Takes the row the roll has already landed on; nothing is drawn here. Skins and boxes cost the
// same RollPrice and differ only in the lists and keys they use.
PurchaseResult DynamicDataManagerZuro::BuyRoll(bool box, int id) {
    if (box ? !ValidBox(id, "BuyRoll") : !ValidSkin(id, "BuyRoll")) return PurchaseResult::NotForSale;
    // Only skins have this shop test; for a box a valid id is enough. The skin's type is not
    // tested, so the choice of type rests with the caller.
    if (!box && !Static().SkinData->Data[static_cast<size_t>(id)].IsInShop) return PurchaseResult::NotForSale;
    const int owned = box ? BoxUnlockData[static_cast<size_t>(id)] : SkinUnlockData[static_cast<size_t>(id)];
    if (owned > 0) return PurchaseResult::AlreadyOwned;
    if (numCoin < RollPrice) return PurchaseResult::NotEnoughCoins;
    const int coins = numCoin - RollPrice;
    KeyValueStore::Transaction tx(Store());
    Store().SetInt(NumCoinKey, coins);
    WriteWornUnlock(box, id);
    if (!tx.Commit()) {
        Log::Error("BuyRoll: the roll's win (row {}) was not saved; no coins were taken", id);
        return PurchaseResult::Failed;
    }
    numCoin = coins;
    OnNumCoinChange.Raise(numCoin);
    ApplyWornUnlock(box, id);
    return PurchaseResult::Done;
}

PurchaseResult DynamicDataManagerZuro::UnlockMode(int modeId) {
    if (!ValidMode(modeId, "UnlockMode")) return PurchaseResult::NotForSale;
    const ModeDataZuro& mode = Static().ModeData->Data[static_cast<size_t>(modeId)];
    if (ModeSaveData[static_cast<size_t>(modeId)].Unlock) return PurchaseResult::AlreadyOwned;
    // A negative price marks a mode that is coming soon: paying it would hand out gems.
    if (mode.UnlockPrice < 0) return PurchaseResult::NotForSale;
    if (numGem < mode.UnlockPrice) return PurchaseResult::NotEnoughGems;
    const int gems = numGem - mode.UnlockPrice;
    // Works on a copy, so a failed commit leaves the live record locked. The type is qualified
    // because the member list of the same name hides it inside this class.
    hideout::ModeSaveData record = ModeSaveData[static_cast<size_t>(modeId)];
    record.Unlock = true;
    KeyValueStore::Transaction tx(Store());
    Store().SetInt(NumGemKey, gems);
    // The whole record is saved as one string under the mode's name, so the win and loss counts
    // must be carried along with the new flag.
    Store().SetString(mode.ModeName, record.ToJson());
    if (!tx.Commit()) {
        Log::Error("UnlockMode: \"{}\" was not saved; no gems were taken", mode.ModeName);
        return PurchaseResult::Failed;
    }
    numGem = gems;
    // Stored before either notification, so listeners to the gem change already find the mode
    // unlocked, unlike in the skin and box purchases.
    ModeSaveData[static_cast<size_t>(modeId)] = record;
    OnNumGemChange.Raise(numGem);
    ReportModeUnlock(modeId);
    OnModeUnlock.Raise(modeId);
    return PurchaseResult::Done;
}

std::string_view EnumName(DynamicDataManagerZuro::PurchaseResult r) {
    switch (r) {
        case PurchaseResult::Done:
            return "Done";
        case PurchaseResult::NotEnoughGems:
            return "NotEnoughGems";
        case PurchaseResult::NotEnoughCoins:
            return "NotEnoughCoins";
        case PurchaseResult::AlreadyOwned:
            return "AlreadyOwned";
        case PurchaseResult::NotForSale:
            return "NotForSale";
        case PurchaseResult::Failed:
            return "Failed";
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets
    // compilers warn when a new result lacks a case.
    return "?";
}

}  // namespace hideout
