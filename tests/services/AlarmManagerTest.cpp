// The daily reminders: 31 days of notifications per reminder, ids, messages, rebuilt at every
// start, the reminder list from remote configuration or the store, and the registry underneath.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/sdk/NotificationFile.h"
#include "platform/sdk/PersistedNotifications.h"
#include "platform/storage/KeyValueStore.h"
#include "services/Alarm.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Only the reminders: the ad service gives the remote key, remote configuration may complete.
void RemindersOnly(GameObject& go, const ServicesSettings& s) {
    go.AddComponent<AdManager>(s.Ads);
    go.AddComponent<RemoteConfigManager>();
    // Set before the first frame, in which Start begins the schedule, so the manager already has
    // its list by then.
    go.AddComponent<AlarmManager>()->NotificationSettings = s.NotificationSettings;
}

// Every game made by Game() uses the same directory, so building a second one after the first is
// gone acts as the next start of the same installation, with its stored keys and notifications.
class AlarmManagerTest : public ::testing::Test {
protected:
    // Add and the remote file are overwritten whatever the caller passes; the other options are
    // kept. The fixture writes no server.json, so the reminder list comes from the settings or the
    // store.
    std::unique_ptr<ServicesGame> Game(GameOptions o = {}) {
        o.Add = RemindersOnly;
        o.Sdk.RemoteConfigFile = dir / "server.json";
        return std::make_unique<ServicesGame>(dir.Path(), o);
    }
    // Says only that nothing is being built right now, which can hold before the schedule has
    // begun as well as after it is done. That is why Built runs a frame before it waits on this.
    static bool Scheduled() { return AlarmManager::Ins && !AlarmManager::Ins->IsScheduling(); }
    // The first frame starts the schedule (Start); then it is built one reminder a frame.
    static bool Built(ServicesGame& g) {
        g.Frames(1);
        return g.Until(Scheduled, 3);
    }

    TempDir dir;
    LogCapture log;
};

// Two reminders over 31 days make 62, less today's 12:00, which has passed by 15:00: 61.
TEST_F(AlarmManagerTest, TwoRemindersAtThreeInTheAfternoonGive61NotificationsWithIds0To60) {
    auto g = Game();  // 12:00 and 20:30, started at 15:00
    ASSERT_TRUE(Built(*g));
    const auto pending = g->Sdk().Notifications().Pending();
    ASSERT_EQ(pending.size(), 61u);
    std::vector<int32_t> ids;
    for (const LocalNotification& n : pending) ids.push_back(n.Id);
    // Sorted so that the check asks only for each id from 0 to 60 exactly once, whatever the order
    // of the pending list.
    std::sort(ids.begin(), ids.end());
    for (int32_t i = 0; i < 61; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], i);
    // Today only the evening one, due at 20:30.
    const DateTime first = pending.front().Due;
    EXPECT_EQ(first.LocalDate(), DefaultNow().LocalDate());
    EXPECT_EQ(first, DateTime::FromLocal(2026, 12, 23, 20, 30));
    // Today is day 0, so the 31st day is today plus 30: 22 January 2027.
    EXPECT_EQ(pending.back().Due.LocalDate(), DefaultNow().LocalDate().AddDays(30));
    EXPECT_EQ(pending.front().Title, "Hideout");
    EXPECT_FALSE(pending.front().Sound);
    EXPECT_EQ(g->world->Service<Alarm>().AlarmCount(), 61);
    // The key is made of day, hour and minute without padding, and its value is the notification's
    // id. Today's 12:00 was never registered, so it has no key.
    EXPECT_EQ(g->Store().GetInt("DailyAlarm_0_20_30", -1), 0);
    EXPECT_FALSE(g->Store().HasKey("DailyAlarm_0_12_0"));
}

// The schedule is built a reminder a frame, but stored whole: the alarm keys and the pending list
// in one store transaction and the device's file in one write, once both routines are done.
TEST_F(AlarmManagerTest, TheScheduleIsStoredInOneTransactionAndOneWriteOfTheFile) {
    auto g = Game();
    PersistedNotifications& device = *g->Sdk().LocalNotificationCenter();
    // Earlier writes are taken as the base, so the test counts only those the schedule causes.
    const int writesBefore = device.FileWrites();
    // Stops partway through the 31 days, so the checks up to the next Until see a schedule half
    // built.
    g->Frames(20);
    ASSERT_TRUE(AlarmManager::Ins->IsScheduling());
    EXPECT_GT(device.Pending().size(), 10u) << "the device has them as they are scheduled";
    EXPECT_FALSE(g->Store().HasKey("DailyAlarm_1_12_0")) << "stored only when the schedule is whole";
    EXPECT_FALSE(g->Store().HasKey(Alarm::StoreKey));
    EXPECT_EQ(device.FileWrites(), writesBefore);
    ASSERT_TRUE(g->Until(Scheduled, 3));
    EXPECT_EQ(device.FileWrites(), writesBefore + 1);
    EXPECT_TRUE(g->Store().HasKey("DailyAlarm_1_12_0"));
    EXPECT_EQ(g->world->Service<Alarm>().AlarmCount(), 61);
    // Makes sure the write counted above has reached the disk before the file is read back.
    device.Flush();
    std::string error;
    std::vector<std::string> dropped;
    const auto file = NotificationFile::Read(device.File(), error, dropped);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(file->size(), 61u);
    // The stored list reads back as the schedule.
    World next;
    ASSERT_TRUE(next.Service<PlayerPrefs>().Open(dir.Path() / "copy"));
    // Only the list is copied, into a store of its own, so the 61 alarms counted below can come
    // from nothing but Init reading that text.
    next.Service<PlayerPrefs>().Store().SetString(Alarm::StoreKey, g->Store().GetString(Alarm::StoreKey));
    next.Service<Sdks>().Start(SdksOptions::Instant());
    next.Service<Alarm>().Init();
    EXPECT_EQ(next.Service<Alarm>().AlarmCount(), 61);
}

TEST_F(AlarmManagerTest, RemindersFallOnWholeSecondsWhateverTheFractionOfTheStart) {
    // Started a fraction of a second past the minute, and scheduled a few frames later.
    struct Case {
        int64_t StartFractionTicks;
        int Hour, Minute;
    };
    // With ten million ticks to a second these are starts at 0.4 s, one tick short of the next
    // second, a single tick, and 0.5 s past 15:00. Any of them left in a due time would show in
    // the round-trip text compared below.
    const Case cases[] = {{4'000'000, 20, 30}, {9'999'999, 21, 0}, {1, 23, 59}, {5'000'000, 16, 45}};
    for (const Case& c : cases) {
        // A new directory for each case, so no alarm keys or notifications carry over from the
        // last one.
        TempDir fresh;
        GameOptions o;
        o.Add = RemindersOnly;
        o.Now = DateTime::FromLocal(2026, 12, 23, 15, 0, 0, c.StartFractionTicks);
        // One reminder, later than 15:00 in every case, so today counts too: 31 notifications, and
        // the index in the pending list is the day.
        o.Settings.NotificationSettings.settings = {{"evening", c.Hour, c.Minute}};
        ServicesGame g(fresh.Path(), o);
        g.Frames(1);
        ASSERT_TRUE(g.Until(Scheduled, 3));
        const auto pending = g.Sdk().Notifications().Pending();
        ASSERT_EQ(pending.size(), 31u);
        for (int day = 0; day < 31; day += 10) {
            // The expected time is built from a calendar date and a local hour, not by adding 24
            // hours at a time. Day 10 is already 2 January 2027, so the steps cross the end of the
            // year.
            const CivilDate d = CivilDate{2026, 12, 23}.AddDays(day);
            EXPECT_EQ(pending[static_cast<size_t>(day)].Due.ToRoundTrip(),
                      DateTime::FromLocal(d.Year, d.Month, d.Day, c.Hour, c.Minute).ToRoundTrip())
                << c.Hour << ":" << c.Minute << " day " << day;
        }
    }
}

TEST_F(AlarmManagerTest, MessagesAreFramedByStarsThenClocks) {
    GameOptions o;
    // All three are still to come at 15:00, so the first three pending are today's in list order,
    // and the frame can be seen to alternate: stars, clocks, stars.
    o.Settings.NotificationSettings.settings = {{"one", 21, 0}, {"two", 22, 0}, {"three", 23, 0}};
    auto g = Game(o);
    ASSERT_TRUE(Built(*g));
    const auto pending = g->Sdk().Notifications().Pending();
    ASSERT_GE(pending.size(), 3u);
    EXPECT_EQ(pending[0].Message, "\u2b50 one \u2b50");
    EXPECT_EQ(pending[1].Message, "\u23f0 two \u23f0");
    EXPECT_EQ(pending[2].Message, "\u2b50 three \u2b50");
}

TEST_F(AlarmManagerTest, EveryReminderIsScheduledAgainAtTheNextStart) {
    {
        // The inner block ends this game before another opens the same directory and takes over
        // the static AlarmManager::Ins.
        auto g = Game();
        ASSERT_TRUE(Built(*g));
        // A key left by a reminder list no longer in force.
        g->Store().SetInt("DailyAlarm_5_9_15", 3);
    }
    for (int start = 0; start < 3; ++start) {
        auto g = Game();
        ASSERT_TRUE(Built(*g));
        // Still 61 after every start: the new schedule takes the place of the old one, where
        // adding to it would give 122.
        EXPECT_EQ(g->Sdk().Notifications().Pending().size(), 61u) << "start " << start;
        // Begins at day 1 because today's 12:00 has passed and gets no key.
        for (int day = 1; day < AlarmManager::Days; ++day)
            for (const NotificationSetting& s : TestSettings().NotificationSettings.settings)
                EXPECT_TRUE(g->Store().HasKey(AlarmManager::AlarmKey(day, s))) << day;
        EXPECT_FALSE(g->Store().HasKey("DailyAlarm_5_9_15"));
    }
}

TEST_F(AlarmManagerTest, TheReminderListComesFromRemoteConfigurationOrTheStore) {
    const std::string remoteList = R"({"settings":[{"NotificationString":"Morning","Hour":9,"Minute":15}]})";
    const std::string storedList = R"({"settings":[{"NotificationString":"Night","Hour":23,"Minute":0}]})";
    // The list from the settings as the manager writes it, so it can be compared as text with what
    // ends up in the store.
    const std::string editorList = AlarmManager::ToJson(TestSettings().NotificationSettings);
    struct Case {
        const char* Name;
        std::string Server;  // the remote value ("" = no server file: the default "O")
        std::string Stored;  // "AlarmSetting" before ("" = none)
        const char* FirstText;
        std::string StoredAfter;
        const char* Error;
    };
    // The remote list wins and is stored; without one the stored list is used; with neither, the
    // settings' own list, which begins with Lunch, is used and stored. Broken text does not fall
    // through to the next source: a bad remote value gives Lunch even though a good list is
    // stored, and in both broken cases the stored text is left as it was.
    const Case cases[] = {
        {"remote list", remoteList, storedList, "Morning", remoteList, nullptr},
        {"remote none, stored list", "", storedList, "Night", storedList, nullptr},
        {"remote none, nothing stored", "", "", "Lunch", editorList, nullptr},
        {"remote not JSON", "{x", storedList, "Lunch", storedList, "not valid JSON"},
        {"stored not JSON", "", "[broken", "Lunch", "[broken", "not valid JSON"},
    };
    for (const Case& c : cases) {
        TempDir fresh;
        if (!c.Stored.empty()) {
            // Local to this block, so the store is closed again before the game opens the same
            // directory.
            KeyValueStore s;
            ASSERT_TRUE(s.Open(fresh.Path()));
            s.SetString("AlarmSetting", c.Stored);
        }
        if (!c.Server.empty()) {
            OrderedJson server;
            // The value is served with a carriage return at its end, while the remote case expects
            // the stored text without it, so it must be stripped on the way in.
            server["test_android_notification_setting"] = c.Server + "\r";
            fresh.Write("server.json", DumpCompact(server));
        }
        GameOptions o;
        o.Add = RemindersOnly;
        o.Sdk.RemoteConfigFile = fresh / "server.json";
        log.Clear();
        ServicesGame g(fresh.Path(), o);
        // The fetch can still bring a list, so it is awaited first and the schedule after it.
        ASSERT_TRUE(g.UntilFetched()) << c.Name;
        ASSERT_TRUE(Built(g)) << c.Name;
        const auto& list = AlarmManager::Ins->NotificationSettings.settings;
        ASSERT_FALSE(list.empty()) << c.Name;
        EXPECT_EQ(list.front().NotificationString, c.FirstText) << c.Name;
        EXPECT_EQ(g.Store().GetString("AlarmSetting"), c.StoredAfter) << c.Name;
        const auto pending = g.Sdk().Notifications().Pending();
        EXPECT_TRUE(std::any_of(pending.begin(), pending.end(), [&](const LocalNotification& n) {
            return n.Message.find(c.FirstText) != std::string::npos;
        })) << c.Name;
        if (c.Error) EXPECT_TRUE(log.ContainsError(c.Error)) << c.Name;
    }
}

TEST_F(AlarmManagerTest, ALongListKeepsItsFirstRemindersAndAClockNearTheEndSchedulesOnlyWhatFits) {
    // One reminder a minute, as a broken remote list could ask.
    std::string everyMinute = R"({"settings":[)";
    // Minute m of the day becomes hour m / 60 and minute m % 60, so 1439 is 23:59. The comma goes
    // before every entry but the first, which keeps the text valid JSON.
    for (int m = 0; m < 1440; ++m)
        everyMinute += (m ? "," : "") + std::string(R"({"NotificationString":"x","Hour":)") + std::to_string(m / 60) +
                       R"(,"Minute":)" + std::to_string(m % 60) + "}";
    everyMinute += "]}";
    const auto list = AlarmManager::FromJson(everyMinute, "remote notification setting");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->settings.size(), AlarmManager::MaxReminders);
    // The eight kept are the first in the list, 0:00 to 0:07, so the last one has minute 7.
    EXPECT_EQ(list->settings.back().Minute, 7);
    EXPECT_TRUE(log.ContainsError("the reminder list has 1440 reminders; only the first 8 are scheduled"));

    // Started five days before the clock's last day: only the days up to it are scheduled, and
    // every due time reads back.
    GameOptions o;
    o.Now = DateTime::FromUtcTicks(DateTime::MaxUtcTicks()).AddDays(-5);
    auto g = Game(o);
    ASSERT_TRUE(Built(*g));
    const auto pending = g->Sdk().Notifications().Pending();
    // Today and the five days after it are six dates, with two reminders each: at most 12. It is
    // an upper bound because a reminder may already have passed at the start or fall beyond the
    // clock's end.
    EXPECT_LE(pending.size(), 12u);
    EXPECT_FALSE(pending.empty());
    for (const LocalNotification& n : pending) EXPECT_EQ(DateTime::ParseRoundTrip(n.Due.ToRoundTrip()), n.Due);
}

TEST_F(AlarmManagerTest, AnEmptyListSchedulesNothingAndEndsAfter31Frames) {
    GameOptions o;
    o.Settings.NotificationSettings.settings.clear();
    auto g = Game(o);
    // An empty list still takes one step for each of the 31 days, so the schedule is open after
    // frame 31 and closes in frame 32.
    g->Frames(31);  // the first step ran inside Start, in frame 1
    EXPECT_TRUE(AlarmManager::Ins->IsScheduling());
    g->Frames(1);
    EXPECT_FALSE(AlarmManager::Ins->IsScheduling());
    EXPECT_TRUE(g->Sdk().Notifications().Pending().empty());
}

TEST_F(AlarmManagerTest, TheRegistryHandsOutTheSmallestFreeIdAndKeepsItsListInTheStore) {
    World world;
    // The clock is set before anything is registered, because Register compares each due time with
    // the present to ignore those already past.
    world.GetWallClock().Simulate(DefaultNow());
    ASSERT_TRUE(world.Service<PlayerPrefs>().Open(dir.Path()));
    world.Service<Sdks>().Start(SdksOptions::Instant());
    Alarm& alarm = world.Service<Alarm>();
    const DateTime now = DefaultNow();
    alarm.Register("a", "T", "first", now.AddHours(1), false);
    alarm.Register("b", "T", "second", now.AddHours(2), false);
    alarm.Register("c", "T", "third", now.AddHours(3), false);
    alarm.Register("past", "T", "never", now.AddSeconds(-1), false);  // ignored
    EXPECT_EQ(alarm.AlarmCount(), 3);
    alarm.Unregister("b");
    // a, b and c took 0, 1 and 2, so with b gone the smallest free id is 1, not the next unused 3.
    alarm.Register("d", "T", "fourth", now.AddHours(4), false);
    KeyValueStore& store = world.Service<PlayerPrefs>().Store();
    EXPECT_EQ(store.GetInt("d", -1), 1);  // b's id, free again
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("past"));
    alarm.Register("a", "T", "first again", now.AddHours(5), false);  // replaces a's notification
    // a, c and d: registering a key that is in use does not add a fourth.
    EXPECT_EQ(world.Service<Sdks>().Notifications().Pending().size(), 3u);

    // Another run reads the list back.
    World next;
    ASSERT_TRUE(next.Service<PlayerPrefs>().Open(dir.Path() / "copy"));
    next.Service<PlayerPrefs>().Store().SetString("Alarm", store.GetString("Alarm"));
    next.Service<Sdks>().Start(SdksOptions::Instant());
    next.Service<Alarm>().Init();
    EXPECT_EQ(next.Service<Alarm>().AlarmCount(), 3);
    // Init starts from the stored text alone. When that cannot be parsed the list ends up empty,
    // and the three alarms read a moment ago are not kept.
    next.Service<PlayerPrefs>().Store().SetString("Alarm", "{oops");
    next.Service<Alarm>().Init();
    EXPECT_EQ(next.Service<Alarm>().AlarmCount(), 0);
    EXPECT_TRUE(log.ContainsError("stored \"Alarm\": the pending reminder list is not valid JSON"));

    // Back to the first world, whose alarms the second one did not touch. Clearing them stores an
    // empty list and does not remove the key.
    alarm.AllUnregister();
    EXPECT_EQ(alarm.AlarmCount(), 0);
    EXPECT_TRUE(world.Service<Sdks>().Notifications().Pending().empty());
    EXPECT_EQ(store.GetString("Alarm"), "[]");
}

}  // namespace
