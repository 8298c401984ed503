/*
 * Checks the player's saved progress against a real store in a temporary folder: first-start
 * defaults, values kept over a restart, repair of damaged saves, the gift's date rule and cheat
 * runs. Progress::Start builds a new world on the fixture's folder, so calling it twice plays a
 * restart of the program. Tests of damaged saves first write raw keys through a KeyValueStore of
 * their own, close it, and then load a world on the same folder. They compare what the data
 * manager holds with what the store now contains or what was logged while loading.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <regex>

#include "DataFixture.h"
#include "data/AnalyticsLog.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

using namespace hideout;
using test::DataWorld;
using test::TempFolder;

namespace {
const DateTime kNoon = DateTime::FromLocal(2026, 12, 23, 12, 0, 0);

class Progress : public ::testing::Test {
protected:
    // Declared before the world so that it is destroyed after it: the store is closed by the time
    // the folder is deleted.
    TempFolder dir;
    std::unique_ptr<DataWorld> w;
    void Start(const DateTime& now = kNoon, bool cheat = false) {
        // Without this the new world would be built while the old one still had the same folder
        // open, because the assignment below destroys the old world only after make_unique
        // returns.
        w.reset();
        w = std::make_unique<DataWorld>(dir.path, now, test::ShippedAssets(), cheat);
        // A failed ASSERT here returns from Start only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(w->Load());
    }
    // Looks the manager up on each call. A reference kept from before a second Start would dangle,
    // as the old world is gone.
    DynamicDataManagerZuro& P() { return *w->dynamic; }
    std::vector<std::string> EventNames() {
        std::vector<std::string> out;
        for (const auto& e : w->world->Service<AnalyticsLogHub>().Recorder().Events()) out.push_back(e.Name);
        return out;
    }
};
}  // namespace

TEST_F(Progress, FreshInstall) {
    Start();
    EXPECT_EQ(P().NumCoin(), 300);
    EXPECT_EQ(P().NumGem(), 0);
    EXPECT_EQ(P().CurSkin(), 0);
    EXPECT_EQ(P().CurBox(), 0);
    // Row 0 of skins and boxes is owned from the start, which is why the loops over the locked
    // rows begin at 1.
    EXPECT_EQ(P().SkinUnlockData[0], 1);
    EXPECT_EQ(P().BoxUnlockData[0], 1);
    for (size_t i = 1; i < P().SkinUnlockData.size(); ++i) EXPECT_EQ(P().SkinUnlockData[i], 0) << i;
    for (size_t i = 1; i < P().BoxUnlockData.size(); ++i) EXPECT_EQ(P().BoxUnlockData[i], 0) << i;
    const auto& modes = w->statics->ModeData->Data;
    ASSERT_EQ(P().ModeSaveData.size(), modes.size());
    // The saved records run parallel to the catalogue: record i belongs to mode row i, and the
    // store keeps it under that row's name.
    for (size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(P().ModeSaveData[i].Unlock, modes[i].DefaultUnlock) << i;
        // Written at once, as compact JSON in field order.
        EXPECT_EQ(
            w->Store().GetString(modes[i].ModeName),
            std::string("{\"Unlock\":") + (modes[i].DefaultUnlock ? "true" : "false") + ",\"NumWin\":0,\"NumLose\":0}");
    }
    // In memory the worn skin and box are row numbers; the store holds the names of those rows.
    EXPECT_EQ(w->Store().GetString("CurSkin"), "Classic Red");
    EXPECT_EQ(w->Store().GetString("CurBox"), "Cardboard Box");
    EXPECT_TRUE(P().CheckNewDay());
    EXPECT_LE(P().NextSpinTime(), w->world->GetWallClock().Now());  // a free spin at once
    EXPECT_TRUE(std::regex_match(P().UserName(), std::regex("Username[0-9]{2}"))) << P().UserName();
    // Defaults that are not written back.
    EXPECT_FALSE(w->Store().HasKey("UserName"));
    // HasKey tells a missing key from one that holds the default, which reading the value could
    // not do.
    EXPECT_FALSE(w->Store().HasKey("NextSpinTime"));
    EXPECT_FALSE(w->Store().HasKey("NumCoin"));
}

TEST_F(Progress, ASecondStartKeepsWhatTheFirstWrote) {
    Start();
    P().UpdateCoinNum(50);
    P().UnlockSkin(4);
    P().SetCurSkin(4);
    // Each call counts one watched video, so after the restart the saved count is 2.
    P().VideoWatchToUnlockSkin(7);
    P().VideoWatchToUnlockSkin(7);
    P().SetUserName("Robin");
    Start();
    EXPECT_EQ(P().NumCoin(), 350);
    EXPECT_EQ(P().CurSkin(), 4);
    EXPECT_EQ(P().SkinUnlockData[4], 1);
    EXPECT_EQ(P().VideoSkinUnlockData[7], 2);
    EXPECT_EQ(P().UserName(), "Robin");
}

TEST_F(Progress, AWornSkinThatWasRemovedFallsBackToRowZeroAndIsOverwritten) {
    {
        // The block closes this store before Start opens the same folder.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir.path));
        // No catalogue row has this name, so loading cannot turn it into a row number. It takes
        // row 0 and replaces the stored name.
        store.SetString("CurSkin", "Retired Skin");
        store.SetString("CurBox", "O");
    }
    Start();
    EXPECT_EQ(P().CurSkin(), 0);
    EXPECT_EQ(w->Store().GetString("CurSkin"), "Classic Red");
    EXPECT_EQ(w->Store().GetString("CurBox"), "Cardboard Box");
}

TEST_F(Progress, CameraPresetWrapsAtThree) {
    Start();
    struct Case {
        int In, Stored;
    };
    // Values past 2 go to 0 instead of taking the remainder: 7 gives 0, where 7 % 3 would give 1.
    // The last case shows that a valid value is still kept after a reset.
    for (Case c : {Case{2, 2}, Case{3, 0}, Case{7, 0}, Case{1, 1}}) {
        P().SetCurCameraSizeId(c.In);
        EXPECT_EQ(P().CurCameraSizeId(), c.Stored);
        // The fallback of -1 makes a missing key fail the check even where 0 is expected.
        EXPECT_EQ(w->Store().GetInt("CurCameraSizeId", -1), c.Stored);
    }
}

TEST_F(Progress, ALossCountsTowardsTheTotalLikeAWin) {
    Start();
    P().OnPlayModeWin(0);
    P().OnPlayModeLose(0);
    P().OnPlayModeLose(1);
    // One win and two losses make 3. The mode records count them apart: mode 0 has one of each,
    // and the loss in mode 1 does not touch it.
    EXPECT_EQ(P().TotalWinNum(), 3);
    EXPECT_EQ(w->Store().GetInt("TotalWinNum"), 3);
    EXPECT_EQ(P().ModeSaveData[0], (ModeSaveData{true, 1, 1}));
    EXPECT_EQ(w->Store().GetString("Sunny Park"), "{\"Unlock\":true,\"NumWin\":1,\"NumLose\":1}");
}

TEST_F(Progress, LockedSkinsFromAListKeepOrderAndRepeats) {
    Start();
    // Row 0 is owned on a fresh install and drops out, while the repeated 3 stays twice.
    EXPECT_EQ(P().GetLockSkinIdFromList({3, 3, 0}), (std::vector<int>{3, 3}));
    P().UnlockBox(2);
    const auto locked = P().GetLockBox();
    EXPECT_EQ(std::count(locked.begin(), locked.end(), 2), 0);
    // Box 0 is owned from the start and box 2 was just unlocked, so the list begins 1, 3.
    EXPECT_EQ(locked.front(), 1);
    EXPECT_TRUE(std::is_sorted(locked.begin(), locked.end()));
}

TEST_F(Progress, DailyGiftCountsLocalCalendarDates) {
    struct Case {
        int ClaimHour, ClaimMinute;
        double Later;  // seconds after the claim
        bool NewDay;
    };
    const Case cases[] = {
        {23, 59, 59, false},         // claimed at 23:59: still the same date until midnight...
        {23, 59, 60, true},          // ...one minute later it is tomorrow
        {0, 1, 23 * 3600.0, false},  // claimed at 00:01: false until the next midnight
        {0, 1, 24 * 3600.0, true},
    };
    for (const Case& c : cases) {
        const DateTime claim = DateTime::FromLocal(2026, 12, 23, c.ClaimHour, c.ClaimMinute, 0);
        // The cases share one folder. Each starts a new world at its own claim time and overwrites
        // the date the case before it saved.
        Start(claim);
        P().SetPreDailyGiftTime(claim.Date());  // a claim stores that day's local midnight
        EXPECT_FALSE(P().CheckNewDay());
        // No frame is stepped after the shift, so CheckNewDay has to read the clock itself. From
        // 00:01, 23 hours lead to 23:01 on the same date and 24 hours to 00:01 on the next.
        w->world->GetWallClock().Shift(c.Later);
        EXPECT_EQ(P().CheckNewDay(), c.NewDay) << c.ClaimHour << ":" << c.ClaimMinute << " +" << c.Later;
    }
}

TEST_F(Progress, DailyGiftAcrossADaylightSavingChange) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv returned. Afterwards the old
    // pointer serves only to tell whether TZ was set at all.
    const std::string saved = old ? old : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // Central European rules
    // Makes the C library take up the new TZ value for its local-time conversions.
    tzset();
    // 2026-03-29 has 23 hours: a claim on it makes the gift available from the next midnight.
    const DateTime claim = DateTime::FromLocal(2026, 3, 29, 22, 30, 0);
    Start(claim);
    P().SetPreDailyGiftTime(claim.Date());
    // At 00:30 only 23.5 hours have passed since the stored midnight, because the date lost an
    // hour. A rule of 24 full hours would still refuse the gift here; comparing dates allows it.
    w->world->GetWallClock().Shift(2 * 3600);  // 00:30 on the 30th
    EXPECT_TRUE(P().CheckNewDay());
    // And the fresh-install default is yesterday's local midnight even across the change.
    w.reset();
    TempFolder other;
    DataWorld fresh(other.path, DateTime::FromLocal(2026, 3, 30, 0, 30, 0));
    ASSERT_TRUE(fresh.Load());
    // Taking 24 hours from 00:30 on the 30th would give 23:30 on the 28th, and so the wrong date.
    // The default has to step back by calendar day.
    EXPECT_EQ(fresh.dynamic->PreDailyGiftTime(), DateTime::FromLocal(2026, 3, 29));
    // The time zone belongs to the whole process, so tests that run later would inherit it.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(Progress, UpdateCoinNumSavesAtOnceButTheBarHearsOnlyFromUpdateCoinText) {
    Start();
    std::vector<int> heard;
    P().OnNumCoinChange.Add([&](int v) { heard.push_back(v); });
    P().UpdateCoinNum(50);
    EXPECT_EQ(w->Store().GetInt("NumCoin"), 350);
    EXPECT_TRUE(heard.empty());
    P().UpdateCoinText();
    // The listener gets the new total, not the change: 300 + 50, and once only, for the call to
    // UpdateCoinText.
    EXPECT_EQ(heard, std::vector<int>{350});
    P().SetNumGem(5);
    EXPECT_EQ(w->Store().GetInt("NumGem"), 5);
}

TEST_F(Progress, TotalsSaturateInsteadOfWrapping) {
    Start();
    P().SetNumCoin(INT_MAX - 10);
    P().UpdateCoinNum(100);
    EXPECT_EQ(P().NumCoin(), INT_MAX);
    // Gems start at 0, so this lands exactly on INT_MIN and the next -5 has no room left. Totals
    // may go below zero while playing; a negative number is brought to 0 only when it is loaded.
    P().UpdateGemNum(INT_MIN);
    P().UpdateGemNum(-5);
    EXPECT_EQ(P().NumGem(), INT_MIN);
    EXPECT_EQ(w->Store().GetInt("NumCoin"), INT_MAX);
}

TEST_F(Progress, BrokenModeRecordsKeepWhatIsSoundAndAreRebuilt) {
    struct Case {
        const char* Mode;
        const char* Stored;
        bool DefaultUnlock;
        ModeSaveData Expected;
    };
    // The records fail in different ways. Pumpkin Farm's text breaks off before its closing brace,
    // yet its Unlock is recovered. Moon Base loses only its Unlock, which falls back to the
    // default, and keeps 3 wins and 1 loss. Haunted Manor's 2.5 is no whole number, so its wins
    // become 0 while its 4 losses stay.
    const Case cases[] = {
        {"Sunny Park", "{not json", true, {true, 0, 0}},                             // default-unlocked mode
        {"Toy Factory", "[1,2,3]", false, {false, 0, 0}},                            // JSON of the wrong shape
        {"Pumpkin Farm", "{\"Unlock\":true,\"NumWin\":\"x\"", false, {true, 0, 0}},  // broken, but it said unlocked
        {"Snowy Village", "{\"Unlock\":\"yes\",\"NumWin\":0,\"NumLose\":0}", false, {false, 0, 0}},
        // A field of the wrong type costs that field only: the wins stay.
        {"Moon Base", "{\"Unlock\":7,\"NumWin\":3,\"NumLose\":1}", false, {false, 3, 1}},
        {"Haunted Manor", "{\"Unlock\":true,\"NumWin\":2.5,\"NumLose\":4}", false, {true, 0, 4}},
    };
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir.path));
        for (const Case& c : cases) store.SetString(c.Mode, c.Stored);
    }
    // Has to exist before Start, as the errors are logged while the progress loads.
    LogCapture log;
    Start();
    const auto& modes = w->statics->ModeData->Data;
    for (const Case& c : cases) {
        size_t i = 0;
        while (modes[i].ModeName != c.Mode) ++i;
        // Guards the table itself: where Unlock cannot be read, the expected record rests on this
        // catalogue default.
        EXPECT_EQ(modes[i].DefaultUnlock, c.DefaultUnlock);
        EXPECT_EQ(P().ModeSaveData[i], c.Expected) << c.Mode;
        EXPECT_EQ(w->Store().GetString(c.Mode), c.Expected.ToJson());
        EXPECT_TRUE(log.ContainsError(std::string("\"") + c.Mode + "\" is broken")) << c.Mode;
    }
}

TEST_F(Progress, SavedNumbersOutOfRangeAreBroughtIntoItNamedAndWrittenBack) {
    struct Case {
        const char* Key;
        // Store plants the damaged value before the world loads, and Loaded reads what the manager
        // made of it.
        std::function<void(KeyValueStore&)> Store;
        std::function<int(DynamicDataManagerZuro&)> Loaded;
        int Expected;
    };
    // The returned lambda outlives this call, so it copies its captures. The key is copied as a
    // pointer, which holds for string literals.
    auto setInt = [](const char* key, int v) { return [=](KeyValueStore& s) { s.SetInt(key, v); }; };
    // The repaired value depends on the damage. A negative coin count becomes 0, text that reads
    // as a number is converted (1500), and text that does not gives the fresh-install 300. An
    // unlock mark of 7 becomes 0 for skin 1 but 1 for box 0, since row 0 is owned by default.
    const Case cases[] = {
        {"NumCoin", setInt("NumCoin", -50), [](auto& p) { return p.NumCoin(); }, 0},
        {"NumGem", setInt("NumGem", -3), [](auto& p) { return p.NumGem(); }, 0},
        {"CurNumSpin", setInt("CurNumSpin", -1), [](auto& p) { return p.CurNumSpin(); }, 0},
        {"CurDailyGift", setInt("CurDailyGift", 999), [](auto& p) { return p.CurDailyGift(); }, 0},
        {"CurDailyGift", setInt("CurDailyGift", -1), [](auto& p) { return p.CurDailyGift(); }, 0},
        {"CurCameraSizeId", setInt("CurCameraSizeId", 999), [](auto& p) { return p.CurCameraSizeId(); }, 0},
        {"CurCameraSizeId", setInt("CurCameraSizeId", -1), [](auto& p) { return p.CurCameraSizeId(); }, 0},
        {"Classic Red", setInt("Classic Red", -1), [](auto& p) { return p.SkinUnlockData[0]; }, 1},
        {"Hunter Gray", setInt("Hunter Gray", 7), [](auto& p) { return p.SkinUnlockData[1]; }, 0},
        {"Cardboard Box", setInt("Cardboard Box", 7), [](auto& p) { return p.BoxUnlockData[0]; }, 1},
        {"Hunter Gray_VideoNum", setInt("Hunter Gray_VideoNum", -2), [](auto& p) { return p.VideoSkinUnlockData[1]; },
         0},
        {"LuckySpinExtraGift_0", setInt("LuckySpinExtraGift_0", 5),
         [](auto& p) { return p.LuckySpinExtraPrizeData[0]; }, 0},
        {"TotalWinNum", setInt("TotalWinNum", -4), [](auto& p) { return p.TotalWinNum(); }, 0},
        {"Tutorial", setInt("Tutorial", -1), [](auto& p) { return p.TutorialStep(); }, 0},
        {"NumLevelPlay", setInt("NumLevelPlay", -9), [](auto& p) { return p.NumLevelPlay(); }, 0},
        {"NumCoin", [](KeyValueStore& s) { s.SetString("NumCoin", "1500"); }, [](auto& p) { return p.NumCoin(); },
         1500},
        {"NumCoin", [](KeyValueStore& s) { s.SetString("NumCoin", "lots"); }, [](auto& p) { return p.NumCoin(); }, 300},
        {"NumGem", [](KeyValueStore& s) { s.SetFloat("NumGem", 2.5f); }, [](auto& p) { return p.NumGem(); }, 0},
        {"Sunny Park",
         [](KeyValueStore& s) { s.SetString("Sunny Park", R"({"Unlock":true,"NumWin":-3,"NumLose":2})"); },
         [](auto& p) { return p.ModeSaveData[0].NumWin; }, 0},
    };
    // The keys name rows of the shipped catalogues: skin 1 "Hunter Gray", mode 0 "Sunny Park".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        // Each case gets its own folder, because several of them damage the same key and a repair
        // is written back.
        TempFolder fresh;
        {
            KeyValueStore store;
            ASSERT_TRUE(store.Open(fresh.path));
            c.Store(store);
        }
        LogCapture log;
        w.reset();
        w = std::make_unique<DataWorld>(fresh.path, kNoon);
        ASSERT_TRUE(w->Load());
        EXPECT_EQ(c.Loaded(P()), c.Expected);
        EXPECT_TRUE(log.ContainsError(std::string("\"") + c.Key + "\"")) << "the line names the key";
        // Written back: a second start reads it clean, with no line.
        LogCapture second;
        // Closes the first world's store, so the second load reads what the repair left in the
        // folder.
        w.reset();
        w = std::make_unique<DataWorld>(fresh.path, kNoon);
        ASSERT_TRUE(w->Load());
        EXPECT_EQ(c.Loaded(P()), c.Expected);
        EXPECT_FALSE(second.ContainsError(std::string("\"") + c.Key + "\""));
    }
}

TEST_F(Progress, ASavedNameThatIsNotUtf8IsRepairedAndWrittenBack) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir.path));
        // The byte FF cannot occur in UTF-8. The repair puts the replacement character U+FFFD in
        // its place, three bytes long, and keeps the valid letters before it.
        store.SetString("UserName", "Bob\xFF");
    }
    LogCapture log;
    Start();
    EXPECT_EQ(P().UserName(), "Bob\xEF\xBF\xBD");
    EXPECT_EQ(w->Store().GetString("UserName"), "Bob\xEF\xBF\xBD");
    EXPECT_TRUE(log.ContainsError("Saved \"UserName\" is not valid UTF-8"));
    EXPECT_NO_THROW(DumpCompact(P().ToState()));
}

TEST_F(Progress, AStoredTimeThatDoesNotParseCountsAsAbsent) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir.path));
        store.SetString("PreDailyGiftTime", "yesterday-ish");
        store.SetInt("NextSpinTime", 5);  // another type reads as absent too
    }
    LogCapture log;
    Start();
    EXPECT_TRUE(log.ContainsError("PreDailyGiftTime"));
    // Both times fall back to their fresh-install defaults, so the gift and the free spin are
    // available at once.
    EXPECT_TRUE(P().CheckNewDay());
    EXPECT_LE(P().NextSpinTime(), w->world->GetWallClock().Now());
}

TEST_F(Progress, CheatUnlocksEverythingInMemoryOnly) {
    Start(kNoon, true);
    EXPECT_EQ(P().NumCoin(), 999999);
    EXPECT_EQ(P().SkinUnlockData.back(), 1);
    for (const auto& m : P().ModeSaveData) EXPECT_TRUE(m.Unlock);
    // The cheat amounts live in the manager only; even the in-memory copy of the store gets no
    // coin key from loading.
    EXPECT_FALSE(w->Store().HasKey("NumCoin"));
}

TEST_F(Progress, ACheatRunLeavesTheSavedProgressAsItWas) {
    // What a player owns, by part; each row reads it from a loaded store.
    struct Holding {
        const char* Name;
        std::function<std::string(DynamicDataManagerZuro&)> Read;
    };
    // Turns a list into text, so that holdings of different types can be compared as strings.
    auto list = [](const std::vector<int32_t>& v) { return ::testing::PrintToString(v); };
    const Holding parts[] = {
        {"coins", [](DynamicDataManagerZuro& p) { return std::to_string(p.NumCoin()); }},
        {"gems", [](DynamicDataManagerZuro& p) { return std::to_string(p.NumGem()); }},
        {"worn skin and box",
         [](DynamicDataManagerZuro& p) { return std::to_string(p.CurSkin()) + "/" + std::to_string(p.CurBox()); }},
        {"skins", [&](DynamicDataManagerZuro& p) { return list(p.SkinUnlockData) + list(p.VideoSkinUnlockData); }},
        {"boxes", [&](DynamicDataManagerZuro& p) { return list(p.BoxUnlockData); }},
        {"modes",
         [](DynamicDataManagerZuro& p) {
             std::string s;
             for (const auto& m : p.ModeSaveData) s += m.ToJson();
             return s;
         }},
    };
    std::vector<std::string> fresh;
    {
        TempFolder other;
        // This local world hides the fixture's w inside the block. It is a plain run in a folder
        // of its own and gives the values to compare with.
        DataWorld w(other.path, kNoon);
        ASSERT_TRUE(w.Load());
        for (const Holding& part : parts) fresh.push_back(part.Read(*w.dynamic));
    }

    // A cheat run that spends, earns, unlocks, wears and plays.
    Start(kNoon, true);
    P().UpdateCoinNum(-2000);
    P().UpdateGemNum(50);
    P().UnlockSkin(5);
    P().VideoWatchToUnlockSkin(6);
    P().SetCurSkin(5);
    P().UnlockBox(3);
    P().SetCurBox(3);
    P().UnlockPlayModeData(2);
    P().OnPlayModeWin(0);
    P().OnPlayModeLose(1);
    // Shows that the cheat run really changed its progress; otherwise the comparison below would
    // prove nothing.
    EXPECT_EQ(P().NumCoin(), 999999 - 2000);

    // Start drops the cheat world and opens the folder normally. Since the cheat run wrote to a
    // copy, every part must match the untouched run.
    Start();  // a plain run on the same folder
    for (size_t i = 0; i < std::size(parts); ++i) EXPECT_EQ(parts[i].Read(P()), fresh[i]) << parts[i].Name;
}

TEST_F(Progress, ShopActionsReportEventsWithParametersFirst) {
    Start();
    // The overload taking a row number reports two events, a general one with the skin as a
    // parameter and one with the skin in its name. The overload taking a name, used further down,
    // reports none.
    P().UnlockSkin(2);
    P().SetCurSkin(2);
    P().UnlockPlayModeData(1);
    P().UnlockSkin(std::string("Ocean Bean"));  // a prize: no events
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"Zuro_Unlock_Skin", "Unlock_Skin_Mint Bean", "Zuro_Equip_Skin",
                                        "Equip_Skin_Mint Bean", "Zuro_Unlock_Mode", "Unlock_Toy Factory"}));
    const auto& first = w->world->Service<AnalyticsLogHub>().Recorder().Events().front();
    ASSERT_EQ(first.Params.size(), 1u);
    EXPECT_EQ(first.Params[0].Name, "skin_name");
    // The parameter has an underscore for the space, while the event name keeps "Mint Bean" as it
    // is.
    EXPECT_EQ(std::get<std::string>(first.Params[0].Value), "Mint_Bean");
    EXPECT_TRUE(P().IsSkinUnlock("Ocean Bean"));
    EXPECT_EQ(w->Store().GetInt("Ocean Bean"), 1);
    // Despite its name this call writes: it marks extra prize 1 as taken.
    P().GetLuckySpinExtraPrizeData(1);
    EXPECT_EQ(w->Store().GetInt("LuckySpinExtraGift_1"), 1);
}
