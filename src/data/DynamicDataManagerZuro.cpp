/*
 * Loads the player's progress into memory once the catalogues are ready, then answers from memory
 * and writes changes through to the key-value store. Skins, boxes and modes are addressed by
 * catalogue row in memory but saved under their names, so the row is looked up again at each load.
 * Setters update the field and the store first and raise any event last. The two saved times are
 * corrected against the wall clock at load and on each frame, and IsDataLoaded marks when the
 * fields can be relied on.
 */
#include "data/DynamicDataManagerZuro.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

#include "data/AnalyticsLog.h"
#include "data/GameplayConstantZuro.h"
#include "data/SavedValues.h"
#include "data/StaticDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"

namespace hideout {

namespace {

// Local midnight of the calendar date `days` before today's (not 24-hour steps, which drift by
// an hour across a daylight-saving change).
DateTime LocalMidnightDaysBefore(const DateTime& now, int days) {
    // The step is taken on the date and then turned back into a time: 02:00 on 15 March with days
    // = 1 gives 00:00 on 14 March.
    const CivilDate d = now.LocalDate().AddDays(-days);
    return DateTime::FromLocal(d.Year, d.Month, d.Day);
}

// Linear search that gives the first row whose name matches, or -1. With duplicate names the later
// rows are never found.
template <class Rows, class Get>
int FindByName(const Rows& rows, const std::string& name, Get get) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (get(rows[i]) == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int DynamicDataManagerZuro::SaturatingAdd(int total, int add) {
    // Added in 64 bits because signed 32-bit overflow is undefined. 2147483600 + 100 gives
    // 2147483700, which the clamp brings down to 2147483647.
    const int64_t sum = static_cast<int64_t>(total) + add;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

void DynamicDataManagerZuro::Awake() { ClaimInstance(Ins, this); }

void DynamicDataManagerZuro::OnDestroy() { ReleaseInstance(Ins, this); }

// Loading is a coroutine because the catalogues may not be ready yet when this component starts.
void DynamicDataManagerZuro::Start() { StartCoroutine(Load()); }

void DynamicDataManagerZuro::Update() {
    // Before loading, the two times are still default-built, and correcting them could write over
    // the saved ones.
    if (IsDataLoaded) ApplyClockRules();
}

KeyValueStore& DynamicDataManagerZuro::Store() const { return GetWorld().Service<PlayerPrefs>().Store(); }

StaticDataManagerZuro& DynamicDataManagerZuro::Static() const { return *StaticDataManagerZuro::Ins; }

DateTime DynamicDataManagerZuro::Now() const { return GetWorld().GetWallClock().Now(); }

Routine DynamicDataManagerZuro::Load() {
    // The null test must stay first, since the catalogue manager may not exist yet. LoadProgress()
    // relies on this wait when it uses Static() unchecked.
    co_await WaitUntil([] { return StaticDataManagerZuro::Ins && StaticDataManagerZuro::Ins->IsDataLoaded; });
    LoadProgress();
}

DateTime DynamicDataManagerZuro::ReadTime(const char* key, const DateTime& fallback) const {
    // An absent key is normal and gives the fallback quietly, while unreadable text logs an error
    // first. Neither case writes to the store, so a broken text is reported at each load until a
    // setter replaces it.
    if (!Store().HasKey(key)) return fallback;
    const std::string text = Store().GetString(key, "");
    if (auto t = DateTime::ParseRoundTrip(text)) return *t;
    Log::Error("Saved \"{}\" is not a date-time ('{}'); using the default", key, text);
    return fallback;
}

void DynamicDataManagerZuro::LoadProgress() {
    KeyValueStore& store = Store();
    // Settled before anything is read, because IsCheat changes the totals and unlock defaults
    // further down.
    if (IsCheat && !store.IsInMemory()) {
        // The cheat totals and unlocks must never reach the saved progress.
        Log::Error("IsCheat needs the store opened in memory (OpenInMemoryCopy); the switch is ignored");
        IsCheat = false;
    }
    const StaticDataManagerZuro& data = Static();
    const auto& skins = data.SkinData->Data;
    const auto& boxes = data.BoxData->Data;
    const auto& modes = data.ModeData->Data;
    // The writes of a first load (worn skin and box, fresh mode records) land together.
    KeyValueStore::Transaction tx(store);

    // Every number is brought into its range (an error line and the value written back when it
    // was not): counts are 0 or more, ids and flags one of their values.
    numCoin = SavedValues::Count(store, NumCoinKey, DefaultCoins);
    numGem = SavedValues::Count(store, NumGemKey, 0);
    curNumSpin = SavedValues::Count(store, CurNumSpinKey, 0);

    const DateTime now = Now();
    // With nothing saved the next spin time is now, so there is no initial wait.
    nextSpin = ReadTime(NextSpinTimeKey, now);
    nextSpinTime = nextSpin.ToRoundTrip();
    // Yesterday as the default makes CheckNewDay() true on a fresh install, so the first gift can
    // be claimed at once.
    preDailyGift = ReadTime(PreDailyGiftTimeKey, LocalMidnightDaysBefore(now, 1));
    preDailyGiftTime = preDailyGift.ToRoundTrip();
    // The calendar's next day to claim; one past the last says every day is claimed.
    curDailyGift = SavedValues::Choice(store, CurDailyGiftKey, 0, 0,
                                       static_cast<int32_t>(data.DailyGiftData->PrizeData.size()), "a calendar day");

    char name[16];
    // Two padded digits, so 7 gives "Username07"; with its terminator that takes 11 of the 16
    // bytes.
    std::snprintf(name, sizeof name, "Username%02d", GetWorld().GetRandom().Range(0, 100));
    userName = SavedValues::Text(store, UserNameKey, name);
    tutorialStep = SavedValues::Count(store, TutorialKey, 0);
    numLevelPlay = SavedValues::Count(store, NumLevelPlayKey, 0);
    curCameraSizeId = SavedValues::Choice(store, CurCameraSizeIdKey, 0, 0, CameraPresets - 1, "a camera preset");
    totalWinNum = SavedValues::Count(store, TotalWinNumKey, 0);

    const std::string wornSkin = store.GetString(CurSkinKey, EmptyMarker);
    // The worn skin is saved by name, so reordering the catalogue keeps the right one. No saved
    // value, the marker or a name that is no longer listed all end as -1, and row 0 is then worn
    // and saved. The skin catalogue must therefore have at least one row; the same holds for boxes
    // below.
    curSkin = wornSkin == EmptyMarker ? -1 : FindByName(skins, wornSkin, [](const auto& s) { return s.Name; });
    if (curSkin < 0) {
        curSkin = 0;
        store.SetString(CurSkinKey, skins[0].Name);
    }
    const std::string wornBox = store.GetString(CurBoxKey, EmptyMarker);
    curBox = wornBox == EmptyMarker ? -1 : FindByName(boxes, wornBox, [](const auto& b) { return b.Name; });
    if (curBox < 0) {
        curBox = 0;
        store.SetString(CurBoxKey, boxes[0].Name);
    }

    // Only the fields change here; the totals read from the store are not overwritten by this
    // line.
    if (IsCheat) numCoin = numGem = 999999;

    LoadLuckySpinExtraPrizeData();

    // Each list is emptied before it is filled, so loading again would not append a second set of
    // rows and break the match between index and catalogue row.
    SkinUnlockData.clear();
    // Row 0 defaults to unlocked because it is also the fallback for the worn skin; boxes follow
    // the same rule.
    for (size_t i = 0; i < skins.size(); ++i)
        SkinUnlockData.push_back(SavedValues::Choice(store, skins[i].Name, i == 0 || IsCheat ? 1 : 0, 0, 1, "a flag"));
    VideoSkinUnlockData.clear();
    for (const auto& s : skins) VideoSkinUnlockData.push_back(SavedValues::Count(store, s.Name + VideoNumSuffix, 0));
    BoxUnlockData.clear();
    for (size_t i = 0; i < boxes.size(); ++i)
        BoxUnlockData.push_back(SavedValues::Choice(store, boxes[i].Name, i == 0 || IsCheat ? 1 : 0, 0, 1, "a flag"));

    ModeSaveData.clear();
    for (const ModeDataZuro& m : modes) {
        const std::string text = store.GetString(m.ModeName, EmptyMarker);
        // The namespace is spelled out because the member vector has the same name as the type and
        // would hide it here.
        hideout::ModeSaveData record;
        // A mode seen for the first time gets a record with the catalogue's default unlock, saved
        // at once so that later loads take the parsing branch.
        if (text == EmptyMarker) {
            record.Unlock = IsCheat || m.DefaultUnlock;
            store.SetString(m.ModeName, record.ToJson());
        } else {
            std::string error;
            if (auto parsed = hideout::ModeSaveData::FromJson(text, error)) {
                record = *parsed;
                // Valid JSON can still hold impossible counts. With -3 wins and 5 losses only the
                // wins become 0, and the record is saved again.
                if (record.NumWin < 0 || record.NumLose < 0) {
                    Log::Error("Saved mode record \"{}\" has a negative count ({}); counting from 0", m.ModeName, text);
                    record.NumWin = std::max(0, record.NumWin);
                    record.NumLose = std::max(0, record.NumLose);
                    store.SetString(m.ModeName, record.ToJson());
                }
                if (IsCheat) record.Unlock = true;  // in memory only
            } else {
                // Rebuilt from what is still sound in it, the rest as on a fresh install.
                record = hideout::ModeSaveData::Salvage(text, m.DefaultUnlock);
                Log::Error("Saved mode record \"{}\" is broken ({}); rebuilt as {}", m.ModeName, error,
                           record.ToJson());
                store.SetString(m.ModeName, record.ToJson());
                if (IsCheat) record.Unlock = true;  // in memory only
            }
        }
        ModeSaveData.push_back(record);
    }
    // Needs both times read above. Running it inside the transaction lets its corrections land
    // with the other writes of the load.
    ApplyClockRules();
    tx.Commit();
    // Set only after every list is filled, since Update() and the time getters switch over to the
    // loaded values on this flag.
    IsDataLoaded = true;
    Log::Info("Progress loaded");
}

// --- properties ----------------------------------------------------------------------------

void DynamicDataManagerZuro::SetNumCoin(int value) {
    // The field and the store are updated before the event, so a listener that calls NumCoin()
    // already gets the new total.
    numCoin = value;
    Store().SetInt(NumCoinKey, value);
    OnNumCoinChange.Raise(value);
}

void DynamicDataManagerZuro::SetNumGem(int value) {
    numGem = value;
    Store().SetInt(NumGemKey, value);
    OnNumGemChange.Raise(value);
}

void DynamicDataManagerZuro::SetCurSkin(int skinId) {
    // The range is checked before the catalogue is indexed, so a bad id leaves the worn skin, the
    // store and the listeners untouched.
    if (!ValidSkin(skinId, "CurSkin")) return;
    curSkin = skinId;
    Store().SetString(CurSkinKey, Static().SkinData->Data[static_cast<size_t>(skinId)].Name);
    ReportSkinWorn(skinId);
    OnSkinChange.Raise(skinId);
}

void DynamicDataManagerZuro::SetCurBox(int boxId) {
    if (!ValidBox(boxId, "CurBox")) return;
    curBox = boxId;
    Store().SetString(CurBoxKey, Static().BoxData->Data[static_cast<size_t>(boxId)].Name);
    ReportBoxWorn(boxId);
    OnBoxChange.Raise(boxId);
}

void DynamicDataManagerZuro::SetCurNumSpin(int value) {
    curNumSpin = value;
    Store().SetInt(CurNumSpinKey, value);
}

// Until progress is loaded the field holds no saved time, so the present time stands in for it.
DateTime DynamicDataManagerZuro::NextSpinTime() const { return IsDataLoaded ? nextSpin : Now(); }

void DynamicDataManagerZuro::SetNextSpinTime(const DateTime& value) {
    // The time and its text must change together: the time is used for comparisons, and the text
    // is the form ReadTime() parses at the next load.
    nextSpin = value;
    nextSpinTime = value.ToRoundTrip();
    Store().SetString(NextSpinTimeKey, nextSpinTime);
}

DateTime DynamicDataManagerZuro::PreDailyGiftTime() const {
    // The same default as in LoadProgress(), so callers before and after a fresh load agree.
    return IsDataLoaded ? preDailyGift : LocalMidnightDaysBefore(Now(), 1);
}

void DynamicDataManagerZuro::SetPreDailyGiftTime(const DateTime& value) {
    preDailyGift = value;
    preDailyGiftTime = value.ToRoundTrip();
    Store().SetString(PreDailyGiftTimeKey, preDailyGiftTime);
}

void DynamicDataManagerZuro::SetCurDailyGift(int value) {
    curDailyGift = value;
    Store().SetInt(CurDailyGiftKey, value);
}

void DynamicDataManagerZuro::SetUserName(const std::string& value) {
    userName = value;
    Store().SetString(UserNameKey, value);
}

void DynamicDataManagerZuro::SetTutorialStep(int value) {
    tutorialStep = value;
    Store().SetInt(TutorialKey, value);
}

void DynamicDataManagerZuro::SetNumLevelPlay(int value) {
    numLevelPlay = value;
    Store().SetInt(NumLevelPlayKey, value);
}

void DynamicDataManagerZuro::SetCurCameraSizeId(int value) {
    // Passing the current id plus one cycles the presets: 0, 1, 2, then 3 becomes 0.
    curCameraSizeId = value >= CameraPresets ? 0 : value;
    Store().SetInt(CurCameraSizeIdKey, curCameraSizeId);
}

void DynamicDataManagerZuro::SetTotalWinNum(int value) {
    totalWinNum = value;
    Store().SetInt(TotalWinNumKey, value);
}

// --- operations ------------------------------------------------------------------------------

bool DynamicDataManagerZuro::ValidSkin(int id, const char* what) const {
    // The unlock list has one entry per catalogue row once loaded and is empty before that, so
    // this also refuses any id before loading. The sign is tested first because a negative id
    // would turn into a huge size_t.
    if (id >= 0 && static_cast<size_t>(id) < SkinUnlockData.size()) return true;
    Log::Error("{}: no skin row {}", what, id);
    return false;
}

bool DynamicDataManagerZuro::ValidBox(int id, const char* what) const {
    if (id >= 0 && static_cast<size_t>(id) < BoxUnlockData.size()) return true;
    Log::Error("{}: no box row {}", what, id);
    return false;
}

bool DynamicDataManagerZuro::ValidMode(int id, const char* what) const {
    if (id >= 0 && static_cast<size_t>(id) < ModeSaveData.size()) return true;
    Log::Error("{}: no mode row {}", what, id);
    return false;
}

void DynamicDataManagerZuro::LogEvent(const std::string& name, const std::string& paramName,
                                      const std::string& paramValue) {
    GetWorld().Service<AnalyticsLogHub>().Log().LogAnalyticsEvent(name, {{paramName, paramValue}});
}

bool DynamicDataManagerZuro::IsSkinUnlock(const std::string& name) const {
    const int id = FindByName(Static().SkinData->Data, name, [](const auto& s) { return s.Name; });
    // An unknown name, or any name before loading, counts as locked rather than as an error.
    return id >= 0 && static_cast<size_t>(id) < SkinUnlockData.size() && SkinUnlockData[static_cast<size_t>(id)] > 0;
}

void DynamicDataManagerZuro::UnlockSkin(int id) {
    // Memory is changed first, then the events go out, and the flag is saved last under the skin's
    // name.
    if (!ValidSkin(id, "UnlockSkin")) return;
    SkinUnlockData[static_cast<size_t>(id)] = 1;
    ReportSkinUnlock(id);
    Store().SetInt(Static().SkinData->Data[static_cast<size_t>(id)].Name, 1);
}

void DynamicDataManagerZuro::UnlockSkin(const std::string& name) {
    const int id = FindByName(Static().SkinData->Data, name, [](const auto& s) { return s.Name; });
    // Unlike the overload by id, a miss here returns without an error line. The name itself is the
    // saved key, so it can be written directly.
    if (id < 0 || static_cast<size_t>(id) >= SkinUnlockData.size()) return;
    SkinUnlockData[static_cast<size_t>(id)] = 1;
    Store().SetInt(name, 1);
}

void DynamicDataManagerZuro::VideoWatchToUnlockSkin(int id) {
    if (!ValidSkin(id, "VideoWatchToUnlockSkin")) return;
    // The suffix keeps this count apart from the unlock flag, which is saved under the bare skin
    // name. Reaching the needed number does not unlock anything here.
    const int count = ++VideoSkinUnlockData[static_cast<size_t>(id)];
    Store().SetInt(Static().SkinData->Data[static_cast<size_t>(id)].Name + VideoNumSuffix, count);
}

bool DynamicDataManagerZuro::IsBoxUnlock(const std::string& name) const {
    const int id = FindByName(Static().BoxData->Data, name, [](const auto& b) { return b.Name; });
    return id >= 0 && static_cast<size_t>(id) < BoxUnlockData.size() && BoxUnlockData[static_cast<size_t>(id)] > 0;
}

void DynamicDataManagerZuro::UnlockBox(int id) {
    if (!ValidBox(id, "UnlockBox")) return;
    BoxUnlockData[static_cast<size_t>(id)] = 1;
    ReportBoxUnlock(id);
    Store().SetInt(Static().BoxData->Data[static_cast<size_t>(id)].Name, 1);
}

void DynamicDataManagerZuro::UnlockBox(const std::string& name) {
    const int id = FindByName(Static().BoxData->Data, name, [](const auto& b) { return b.Name; });
    // The same quiet return as for a skin name; the box list is checked too, since it is empty
    // until loading fills it.
    if (id < 0 || static_cast<size_t>(id) >= BoxUnlockData.size()) return;
    BoxUnlockData[static_cast<size_t>(id)] = 1;
    Store().SetInt(name, 1);
}

// These flags are keyed by row number, as in "LuckySpinExtraGift_0", not by a name. Reordering the
// extra prizes in the catalogue would therefore attach saved claims to different prizes.
void DynamicDataManagerZuro::LoadLuckySpinExtraPrizeData() {
    LuckySpinExtraPrizeData.clear();
    const size_t rows = Static().LuckySpinData->ExtraPrizeData.size();
    for (size_t i = 0; i < rows; ++i)
        LuckySpinExtraPrizeData.push_back(SavedValues::Choice(
            Store(), std::string(LuckySpinExtraGiftKey) + "_" + std::to_string(i), 0, 0, 1, "a flag"));
}

// Despite the name nothing is returned: the row is marked as claimed in memory and in the store.
void DynamicDataManagerZuro::GetLuckySpinExtraPrizeData(int id) {
    if (id < 0 || static_cast<size_t>(id) >= LuckySpinExtraPrizeData.size()) {
        Log::Error("GetLuckySpinExtraPrizeData: no extra prize row {}", id);
        return;
    }
    LuckySpinExtraPrizeData[static_cast<size_t>(id)] = 1;
    Store().SetInt(std::string(LuckySpinExtraGiftKey) + "_" + std::to_string(id), 1);
}

// Saves the whole record as it stands in memory, so callers change the record first. The id is not
// checked here; callers run ValidMode() before.
void DynamicDataManagerZuro::WriteModeRecord(int id) {
    Store().SetString(Static().ModeData->Data[static_cast<size_t>(id)].ModeName,
                      ModeSaveData[static_cast<size_t>(id)].ToJson());
}

void DynamicDataManagerZuro::UnlockPlayModeData(int id) {
    if (!ValidMode(id, "UnlockPlayModeData")) return;
    // The order matters: the record must be unlocked before it is written, and listeners of
    // OnModeUnlock are told last, when memory already shows the new state.
    ModeSaveData[static_cast<size_t>(id)].Unlock = true;
    ReportModeUnlock(id);
    WriteModeRecord(id);
    OnModeUnlock.Raise(id);
}

void DynamicDataManagerZuro::OnPlayModeWin(int id) {
    if (!ValidMode(id, "OnPlayModeWin")) return;
    // The total and the mode's own record are separate keys; the transaction keeps them from
    // landing one without the other.
    KeyValueStore::Transaction tx(Store());
    SetTotalWinNum(totalWinNum + 1);
    ++ModeSaveData[static_cast<size_t>(id)].NumWin;
    WriteModeRecord(id);
    tx.Commit();
}

void DynamicDataManagerZuro::OnPlayModeLose(int id) {
    if (!ValidMode(id, "OnPlayModeLose")) return;
    KeyValueStore::Transaction tx(Store());
    SetTotalWinNum(totalWinNum + 1);  // counted like a win, as the saved counter always was
    ++ModeSaveData[static_cast<size_t>(id)].NumLose;
    WriteModeRecord(id);
    tx.Commit();
}

std::vector<int> DynamicDataManagerZuro::GetLockSkinIdFromList(const std::vector<int>& skinIds) const {
    std::vector<int> out;
    // Ids outside the catalogue are dropped without an error. With only skin 2 unlocked, the list
    // 4, 2, 4 gives 4, 4.
    for (int id : skinIds)
        if (id >= 0 && static_cast<size_t>(id) < SkinUnlockData.size() && SkinUnlockData[static_cast<size_t>(id)] <= 0)
            out.push_back(id);
    return out;
}

std::vector<int> DynamicDataManagerZuro::GetLockBox() const {
    std::vector<int> out;
    for (size_t i = 0; i < BoxUnlockData.size(); ++i)
        if (BoxUnlockData[i] <= 0) out.push_back(static_cast<int>(i));
    return out;
}

bool DynamicDataManagerZuro::IsPrimaryPrizeOffered(const PrizeDataZuro& primary) const {
    // Only skins and boxes can be owned already; coins and gems fall through to true because they
    // can be paid any number of times.
    if (primary.Type == PrizeTypeZuro::Skin) return !IsSkinUnlock(primary.Value);
    if (primary.Type == PrizeTypeZuro::Box) return !IsBoxUnlock(primary.Value);
    return true;
}

const PrizeDataZuro& DynamicDataManagerZuro::OfferedPrize(const PrizeDataZuro& primary,
                                                          const PrizeDataZuro& backup) const {
    // The result refers to one of the two arguments, so both must outlive it. A caller that needs
    // the prize for longer should copy it, as DailyGiftZuro::OfferedPrize() does by returning a
    // value.
    return IsPrimaryPrizeOffered(primary) ? primary : backup;
}

void DynamicDataManagerZuro::PayPrize(const PrizeDataZuro& prize) {
    int amount = 0;
    // Value is a number for coins and gems but a catalogue name for skins and boxes, so only the
    // first two are parsed.
    const bool isAmount = prize.Type == PrizeTypeZuro::Coin || prize.Type == PrizeTypeZuro::Gem;
    if (isAmount) {
        const auto [end, ec] = std::from_chars(prize.Value.data(), prize.Value.data() + prize.Value.size(), amount);
        // The end test rejects text that merely starts with a number: "50x" parses as 50 but stops
        // at the x, so nothing is paid. Empty text and numbers beyond the int range fail through
        // the error code.
        if (ec != std::errc() || end != prize.Value.data() + prize.Value.size()) {
            Log::Error("PayPrize: '{}' is not an amount; nothing paid", prize.Value);
            return;
        }
    }
    switch (prize.Type) {
        case PrizeTypeZuro::Coin:
            UpdateCoinNum(amount);
            break;
        case PrizeTypeZuro::Gem:
            UpdateGemNum(amount);
            break;
        case PrizeTypeZuro::Skin:
            UnlockSkin(prize.Value);
            break;
        case PrizeTypeZuro::Box:
            UnlockBox(prize.Value);
            break;
    }
}

void DynamicDataManagerZuro::ApplyClockRules() {
    const DateTime now = Now();
    // The comparison is strict, so a time exactly 7200 s ahead is left alone. One that is 18000 s
    // ahead is cut to 7200 s, after which the test no longer holds and the per-frame calls stop
    // writing.
    if (nextSpin.SecondsSince(now) > FreeSpinIntervalSeconds) {
        Log::Info("The clock went back: the free spin comes {} s from now at the latest", FreeSpinIntervalSeconds);
        SetNextSpinTime(now.AddSeconds(FreeSpinIntervalSeconds));
    }
    // Compares dates, not hours. With a claim dated 12 June and the clock at 10 June the
    // difference is 2, so the claim is moved to 10 June and the next gift opens on 11 June.
    if (preDailyGift.CalendarDaysSince(now) > 0) {
        Log::Info("The clock went back: the daily gift counts as claimed today");
        SetPreDailyGiftTime(now.Date());
    }
}

// Counts calendar dates rather than 24 elapsed hours: after a claim at 23:50 the next day begins
// ten minutes later.
bool DynamicDataManagerZuro::CheckNewDay() const { return Now().CalendarDaysSince(PreDailyGiftTime()) >= 1; }

void DynamicDataManagerZuro::UpdateCoinNum(int numAdd) {
    // No event is raised here, so the saved total can be ahead of the one on screen until
    // UpdateCoinText() announces it. SetNumCoin() does both at once.
    numCoin = SaturatingAdd(numCoin, numAdd);
    Store().SetInt(NumCoinKey, numCoin);
}

void DynamicDataManagerZuro::UpdateCoinText() { OnNumCoinChange.Raise(numCoin); }

void DynamicDataManagerZuro::UpdateGemNum(int numAdd) {
    // Gems follow the same split as coins: saved here, announced by UpdateGemText().
    numGem = SaturatingAdd(numGem, numAdd);
    Store().SetInt(NumGemKey, numGem);
}

void DynamicDataManagerZuro::UpdateGemText() { OnNumGemChange.Raise(numGem); }

}  // namespace hideout
