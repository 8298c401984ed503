#pragma once
// Everything the player owns or has done: coins, gems, the worn skin and box, unlocks, video
// progress towards skins, lucky-spin counters and timers, the daily-gift position, the name, the
// tutorial step and a few counters. Every value is mirrored in the key-value store and written
// through the moment it changes; screens and match controllers read the public values and change
// them only through the operations here, which keep the store, the notifications and the
// analytics events in step.
//
// Loading waits for the catalogues, then reads the saved progress with its defaults (the default
// user name and next spin time are not written back, so each start draws them afresh until a
// screen stores one). Mended faults: a mode record that is not valid JSON is rebuilt as on a fresh
// install (and written back); a saved number out of its range (a negative total, a camera preset
// of 999, an unlock flag of 7, a total stored as text) is brought into it with an error line naming
// the key and written back (SavedValues), and so is a saved name that is not valid UTF-8; coin and
// gem additions saturate at the 32-bit limits instead of wrapping; a stored time that does not
// parse counts as absent; the daily gift counts local calendar dates, so a 23- or 25-hour day
// changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/CatalogueRecords.h"
#include "data/GameEnums.h"
#include "data/ModeSaveData.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/storage/Json.h"

namespace hideout {

class KeyValueStore;
class StaticDataManagerZuro;

class DynamicDataManagerZuro : public Component {
public:
    static inline DynamicDataManagerZuro* Ins = nullptr;

    // Development switch: full currencies and everything unlocked. Only honoured on a store opened
    // in memory (KeyValueStore::OpenInMemoryCopy), so nothing of a cheat run is ever saved.
    bool IsCheat = false;
    bool IsDataLoaded = false;
    // The mode the next match uses; not saved.
    GameMode CurGameMode = GameMode::Survival;

    Event<int> OnNumCoinChange;
    Event<int> OnNumGemChange;
    Event<int> OnSkinChange;
    Event<int> OnBoxChange;
    // A mode's record turned unlocked (the mode row id): the home screen's mode buttons follow it.
    Event<int> OnModeUnlock;

    // One entry per catalogue row, in catalogue order.
    std::vector<int32_t> SkinUnlockData;           // > 0: unlocked
    std::vector<int32_t> BoxUnlockData;            // > 0: unlocked
    std::vector<int32_t> VideoSkinUnlockData;      // rewarded videos watched towards the skin
    std::vector<int32_t> LuckySpinExtraPrizeData;  // 1: claimed
    std::vector<hideout::ModeSaveData> ModeSaveData;

    // Saved keys.
    static constexpr const char* NumCoinKey = "NumCoin";
    static constexpr const char* NumGemKey = "NumGem";
    static constexpr const char* CurSkinKey = "CurSkin";
    static constexpr const char* CurBoxKey = "CurBox";
    static constexpr const char* CurNumSpinKey = "CurNumSpin";
    static constexpr const char* NextSpinTimeKey = "NextSpinTime";
    static constexpr const char* PreDailyGiftTimeKey = "PreDailyGiftTime";
    static constexpr const char* CurDailyGiftKey = "CurDailyGift";
    static constexpr const char* UserNameKey = "UserName";
    static constexpr const char* TutorialKey = "Tutorial";
    static constexpr const char* NumLevelPlayKey = "NumLevelPlay";
    static constexpr const char* CurCameraSizeIdKey = "CurCameraSizeId";
    static constexpr const char* TotalWinNumKey = "TotalWinNum";
    static constexpr const char* LuckySpinExtraGiftKey = "LuckySpinExtraGift";
    static constexpr const char* VideoNumSuffix = "_VideoNum";
    // Stands for "no value" in stored strings.
    static constexpr const char* EmptyMarker = "O";

    static constexpr int DefaultCoins = 300;
    // The free spin comes back this long after it is used (seconds).
    static constexpr double FreeSpinIntervalSeconds = 7200;
    // Camera distance presets (CurCameraSizeId is 0 to 2).
    static constexpr int CameraPresets = 3;

    // --- properties ----------------------------------------------------------------------
    int NumCoin() const { return numCoin; }
    void SetNumCoin(int value);
    int NumGem() const { return numGem; }
    void SetNumGem(int value);
    int CurSkin() const { return curSkin; }
    void SetCurSkin(int skinId);
    int CurBox() const { return curBox; }
    void SetCurBox(int boxId);
    int CurNumSpin() const { return curNumSpin; }
    void SetCurNumSpin(int value);
    DateTime NextSpinTime() const;
    void SetNextSpinTime(const DateTime& value);
    DateTime PreDailyGiftTime() const;
    void SetPreDailyGiftTime(const DateTime& value);
    int CurDailyGift() const { return curDailyGift; }
    void SetCurDailyGift(int value);
    const std::string& UserName() const { return userName; }
    void SetUserName(const std::string& value);
    int TutorialStep() const { return tutorialStep; }
    void SetTutorialStep(int value);
    int NumLevelPlay() const { return numLevelPlay; }
    void SetNumLevelPlay(int value);
    int CurCameraSizeId() const { return curCameraSizeId; }
    // 3 or more wraps to 0.
    void SetCurCameraSizeId(int value);
    int TotalWinNum() const { return totalWinNum; }
    void SetTotalWinNum(int value);

    // --- operations ------------------------------------------------------------------------
    bool IsSkinUnlock(const std::string& name) const;
    // The shop's unlock: saved, with analytics events.
    void UnlockSkin(int id);
    // A prize's unlock by name: saved, no events; nothing when no row has that name.
    void UnlockSkin(const std::string& name);
    void VideoWatchToUnlockSkin(int id);
    bool IsBoxUnlock(const std::string& name) const;
    void UnlockBox(int id);
    void UnlockBox(const std::string& name);
    void LoadLuckySpinExtraPrizeData();
    void GetLuckySpinExtraPrizeData(int id);
    void UnlockPlayModeData(int id);
    void OnPlayModeWin(int id);
    void OnPlayModeLose(int id);
    // The ids of `skinIds` (order and repeats kept) that are still locked.
    std::vector<int> GetLockSkinIdFromList(const std::vector<int>& skinIds) const;
    // Every locked box id, ascending.
    std::vector<int> GetLockBox() const;
    // True once a new local calendar date has begun since the last claimed daily gift.
    bool CheckNewDay() const;
    // --- prizes of the lucky spin and the daily gift --------------------------------------
    // False when the primary prize is a skin or box the player already owns: its slot offers the
    // backup prize instead.
    bool IsPrimaryPrizeOffered(const PrizeDataZuro& primary) const;
    const PrizeDataZuro& OfferedPrize(const PrizeDataZuro& primary, const PrizeDataZuro& backup) const;
    // Coins and gems are added (without notifying the bars: the screen does when it shows the
    // prize), skins and boxes unlocked, not worn. The caller's transaction holds it.
    void PayPrize(const PrizeDataZuro& prize);

    // --- the wall clock set back ------------------------------------------------------------
    // A free-spin time more than one interval ahead becomes now + the interval, and a gift
    // claimed on a date after today counts as claimed today (both saved): setting the clock back
    // never locks the spin for more than two hours nor the gift past the next local midnight.
    // Runs when the progress loads and every frame after.
    void ApplyClockRules();

    // Adds to the total and saves it without notifying the bars; the Text forms notify.
    void UpdateCoinNum(int numAdd);
    void UpdateCoinText();
    void UpdateGemNum(int numAdd);
    void UpdateGemText();

    // --- purchases ---------------------------------------------------------------------------
    // Each one is a single store transaction: a kill at any moment leaves the saved progress as it
    // was before or as it is after, never currency gone without the item or an item unpaid. The
    // prices are the catalogue's; the totals, flags and worn item change (and are announced) only
    // once the transaction has landed.
    enum class PurchaseResult { Done, NotEnoughGems, NotEnoughCoins, AlreadyOwned, NotForSale, Failed };
    // The random roll's price in coins.
    static constexpr int RollPrice = 2000;
    // Gems each completed video towards a skin pays.
    static constexpr int SkinVideoGems = 1;

    // A locked Bean or Critter skin of the shop for its GemPrice: unlocked and worn.
    PurchaseResult BuySkinWithGems(int skinId);
    // One completed video towards a locked Bean or Critter skin of the shop: SkinVideoGems gems
    // and one more watched; the video that reaches its VideoPrice also unlocks and wears it
    // (`unlocked` then says so).
    PurchaseResult RewardSkinVideo(int skinId, bool* unlocked = nullptr);
    // The random roll's win: RollPrice coins for a locked skin of the shop (`box` false) or a
    // locked box, unlocked and worn.
    PurchaseResult BuyRoll(bool box, int id);
    // A locked Survival mode for its UnlockPrice gems; a coming-soon mode (negative price) is not
    // for sale. Raises OnModeUnlock.
    PurchaseResult UnlockMode(int modeId);

    // Every public value, for the state dump.
    OrderedJson ToState() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine Load();
    void LoadProgress();
    KeyValueStore& Store() const;
    StaticDataManagerZuro& Static() const;
    DateTime Now() const;
    DateTime ReadTime(const char* key, const DateTime& fallback) const;
    void WriteModeRecord(int id);
    void LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue);
    // The analytics events of an unlock and of wearing, without touching the store.
    void ReportSkinUnlock(int id);
    void ReportSkinWorn(int id);
    void ReportBoxUnlock(int id);
    void ReportBoxWorn(int id);
    void ReportModeUnlock(int id);
    // Writes the keys of an unlock that is also worn (inside the caller's transaction).
    void WriteWornUnlock(bool box, int id);
    // After such a write landed: the in-memory flags, the worn item, the events.
    void ApplyWornUnlock(bool box, int id);
    bool ValidSkin(int id, const char* what) const;
    bool ValidBox(int id, const char* what) const;
    bool ValidMode(int id, const char* what) const;
    // Coin and gem totals saturate instead of wrapping past the 32-bit range.
    static int SaturatingAdd(int total, int add);

    int numCoin = 0, numGem = 0, curSkin = 0, curBox = 0, curNumSpin = 0;
    // The saved texts, and the times they hold.
    std::string nextSpinTime, preDailyGiftTime;
    DateTime nextSpin, preDailyGift;
    int curDailyGift = 0;
    std::string userName;
    int tutorialStep = 0, numLevelPlay = 0, curCameraSizeId = 0, totalWinNum = 0;
};

std::string_view EnumName(DynamicDataManagerZuro::PurchaseResult r);

}  // namespace hideout
