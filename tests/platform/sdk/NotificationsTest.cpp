/*
 * Checks that scheduled notifications persist in the data folder, come due by the world's wall
 * clock and are listed by the tool. Tests build a GameRun on the fixture's folder, schedule
 * through it, and then step its world or let a second run or the tool read the same folder. A
 * restart is one run leaving its scope and another starting at a chosen time. Flush comes before
 * the folder is read back, so the reader finds what the run had scheduled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/sdk/NotificationFile.h"
#include "platform/sdk/NotificationsTool.h"
#include "platform/sdk/PersistedNotifications.h"

using namespace hideout;
using namespace hideout::test;

namespace {

// Delays passed to Show are in milliseconds, so an hour is 3,600,000.
constexpr int64_t kHour = 3600 * 1000;

// One "run" of the game: a world whose wall clock starts at `start`, and the stand-in on it.
struct GameRun {
    // The clock is set before the notifications are created, so entries read from dataDir are
    // judged against `start` and not against the real time.
    GameRun(const std::filesystem::path& dataDir, const DateTime& start) {
        world.GetWallClock().Simulate(start);
        notifications = std::make_unique<PersistedNotifications>(world, PersistedNotificationsOptions{dataDir});
        notifications->Delivered.Add([this](const LocalNotification& n) {
            delivered.push_back(n.Id);
            journal.Note(n.Title);
        });
    }
    // Checked as the run ends, while its members still exist, so a delivery off the main thread
    // fails whichever test made it.
    ~GameRun() { EXPECT_EQ(journal.OffMainThread(), 0); }

    // Declared first, so it is built before the notifications that refer to it and destroyed after
    // them.
    World world;
    std::unique_ptr<PersistedNotifications> notifications;
    std::vector<int32_t> delivered;
    Journal journal;
};

// Keeps the order of the list, so comparing ids also checks the due order.
std::vector<int32_t> Ids(const std::vector<LocalNotification>& list) {
    std::vector<int32_t> ids;
    for (const auto& n : list) ids.push_back(n.Id);
    return ids;
}

class NotificationsTest : public ::testing::Test {
protected:
    struct ToolRun {
        int Code;
        std::string Out, Err;
    };
    // Runs the tool in this process with string streams for its two outputs, so a test can check
    // the exit code, the listing and the error text apart.
    ToolRun Tool(const std::filesystem::path& dataDir) {
        std::ostringstream out, err;
        const int code = RunNotificationsTool(dataDir, out, err);
        return {code, out.str(), err.str()};
    }

    TempDir dir;
    const DateTime start = DateTime::FromLocal(2026, 12, 23, 15, 0, 0);
};

TEST_F(NotificationsTest, PendingNotificationsSurviveARestart) {
    {
        GameRun first(dir.Path(), start);
        first.notifications->Show(4, 5 * kHour, "Hideout", "⭐ Come back ⭐", false);
        first.notifications->Show(1, 29 * kHour, "Hideout", "⏰ Seekers wait ⏰", true);
        first.notifications->Flush();
    }
    // One hour later id 4 has 4 hours left and id 1 has 28. Due is kept as a point in time, so it
    // must still be start + 5 h, not 5 h after the restart.
    GameRun second(dir.Path(), start.AddHours(1));
    const auto pending = second.notifications->Pending();
    ASSERT_EQ(Ids(pending), (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(pending[0].Due, start.AddHours(5));
    EXPECT_EQ(pending[0].Message, "⭐ Come back ⭐");
    EXPECT_FALSE(pending[0].Sound);
    EXPECT_EQ(pending[1].Due.ToRoundTrip(), start.AddHours(29).ToRoundTrip());
    EXPECT_TRUE(pending[1].Sound);
}

TEST_F(NotificationsTest, CancellingOneOrAllIsPersisted) {
    {
        GameRun run(dir.Path(), start);
        // Ids 0, 1 and 2 are due after 1, 2 and 3 hours. Moving id 1 to 10 hours and cancelling id
        // 0 leaves 2 (3 h) before 1 (10 h).
        for (int32_t id = 0; id < 3; ++id) run.notifications->Show(id, (id + 1) * kHour, "T", "M", false);
        run.notifications->Show(1, 10 * kHour, "T", "replaced", false);  // same id: replaces
        run.notifications->Cancel(0);
        run.notifications->Cancel(99);  // not pending: fine
        run.notifications->Flush();
    }
    {
        GameRun run(dir.Path(), start);
        EXPECT_EQ(Ids(run.notifications->Pending()), (std::vector<int32_t>{2, 1}));
        EXPECT_EQ(run.notifications->Pending()[1].Message, "replaced");
        run.notifications->CancelAll();
        run.notifications->Flush();
    }
    GameRun run(dir.Path(), start);
    EXPECT_TRUE(run.notifications->Pending().empty());
}

TEST_F(NotificationsTest, ANotificationDueWhileTheGameRunsIsDeliveredOnTheMainThreadAndLeavesTheList) {
    GameRun run(dir.Path(), start);
    run.notifications->Show(7, 1000, "Toast", "now", false);
    run.notifications->Show(8, 3 * kHour, "Later", "later", false);
    run.notifications->Show(9, 2 * kHour, "Sooner", "sooner", false);
    // 1000 ms is 60 frames of 1/60 s, so after 59 frames nothing is due and the 60th delivers id
    // 7.
    StepFrames(run.world, 59);
    EXPECT_TRUE(run.delivered.empty());
    StepFrames(run.world, 1);
    EXPECT_EQ(run.delivered, (std::vector<int32_t>{7}));

    // Shift takes seconds. One jump makes ids 9 (2 h) and 8 (3 h) due in the same frame; they were
    // scheduled the other way round, so the result shows sorting by due time.
    run.world.GetWallClock().Shift(4 * 3600);  // `clock +4h` passes both others
    StepFrames(run.world, 1);
    EXPECT_EQ(run.delivered, (std::vector<int32_t>{7, 9, 8})) << "in due order";
    EXPECT_EQ(run.journal.Entries(), (std::vector<std::string>{"Toast", "Sooner", "Later"}));
    run.notifications->Flush();
    EXPECT_EQ(Tool(dir.Path()).Out, "");
}

TEST_F(NotificationsTest, NotificationsThatCameDueWhileTheGameWasClosedAreDroppedQuietly) {
    {
        GameRun first(dir.Path(), start);
        first.notifications->Show(1, kHour, "Missed", "m", false);
        first.notifications->Show(2, 48 * kHour, "Ahead", "a", false);
        first.notifications->Flush();
    }
    // 24 hours on, id 1 is 23 hours late and id 2 still has 24 to go. The missed one is neither
    // delivered nor kept.
    GameRun second(dir.Path(), start.AddDays(1));
    StepFrames(second.world, 1);
    EXPECT_TRUE(second.delivered.empty());
    EXPECT_EQ(Ids(second.notifications->Pending()), (std::vector<int32_t>{2}));
}

TEST_F(NotificationsTest, TheToolListsPendingNotificationsInDueOrderOneALine) {
    {
        GameRun run(dir.Path(), start);
        run.notifications->Show(3, 30 * kHour, "Hideout", "third", false);
        run.notifications->Show(5, 6 * kHour, "Hideout", "first \"quoted\"", true);
        run.notifications->Show(0, 7 * kHour, "Hideout", "second", false);
        run.notifications->Flush();
    }
    const ToolRun r = Tool(dir.Path());
    EXPECT_EQ(r.Code, NotificationsToolOk) << r.Err;
    // In these raw strings a backslash stands for itself, so the quotes in the message must come
    // out escaped as JSON. Entries scheduled at 30, 6 and 7 hours are listed as ids 5, 0, 3.
    EXPECT_EQ(r.Out, R"({"due":")" + start.AddHours(6).ToRoundTrip() +
                         R"(","id":5,"title":"Hideout","message":"first \"quoted\"","sound":true})" + "\n" +
                         R"({"due":")" + start.AddHours(7).ToRoundTrip() +
                         R"(","id":0,"title":"Hideout","message":"second","sound":false})" + "\n" + R"({"due":")" +
                         start.AddHours(30).ToRoundTrip() +
                         R"(","id":3,"title":"Hideout","message":"third","sound":false})" + "\n");
    EXPECT_EQ(r.Err, "");
}

TEST_F(NotificationsTest, TheToolReportsMissingFoldersAndBrokenFiles) {
    struct Case {
        const char* Name;
        std::string Content;  // empty: no file
        int Code;
        const char* Err;
    };
    const Case cases[] = {
        {"no file yet", "", NotificationsToolOk, ""},
        {"not json", "{\"notifications\": [", NotificationsToolUnreadable, "notifications.json: parse error at line 1"},
        {"bad date", R"({"notifications": [{"id": 1, "due": "tomorrow"}]})", NotificationsToolUnreadable,
         "notifications[0].due: not a date-time"},
        {"no id", R"({"notifications": [{"due": "2026-12-24T10:00:00+00:00"}]})", NotificationsToolUnreadable,
         "notifications[0].id: missing field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir data;
        if (!c.Content.empty()) data.Write("notifications.json", c.Content);
        const ToolRun r = Tool(data.Path());
        EXPECT_EQ(r.Code, c.Code);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(c.Err), std::string::npos) << r.Err;
    }
    EXPECT_EQ(Tool("").Code, NotificationsToolBadArguments);
    // A missing folder is an error, unlike an existing folder with no file in it, which the first
    // case accepts.
    EXPECT_EQ(Tool(dir / "no-such-folder").Code, NotificationsToolUnreadable);
}

TEST_F(NotificationsTest, OneBadEntryCostsThatEntryOnlyInTheGameAndInTheTool) {
    const DateTime due = start.AddHours(5);
    // Entry 0 is good. Entry 1 has a five-digit year, entry 2 has both a text id and a bad date,
    // and entry 3 has no id: four problems, but three entries dropped.
    dir.Write("notifications.json", R"({"notifications": [)"
                                    R"({"id": 1, "due": ")" +
                                        due.ToRoundTrip() +
                                        R"(", "title": "Hideout", "message": "kept"},)"
                                        R"({"id": 2, "due": "10050-03-17T12:00:00.0000000+00:00"},)"
                                        R"({"id": "three", "due": "never"},)"
                                        R"({"due": ")" +
                                        due.ToRoundTrip() + R"("}]})");
    {
        LogCapture log;
        GameRun run(dir.Path(), start);
        EXPECT_EQ(Ids(run.notifications->Pending()), (std::vector<int32_t>{1}));
        EXPECT_TRUE(log.ContainsError("notifications[1].due: not a date-time"));
        EXPECT_TRUE(log.ContainsError("notifications[2].due: not a date-time: 'never'"));
        EXPECT_TRUE(log.ContainsError("notifications[3].id: missing field"));
        EXPECT_TRUE(log.ContainsError("3 pending entries could not be read and are dropped; 1 kept"))
            << "an entry with two problems is one entry";
    }
    dir.Write("notifications.json", R"({"notifications": [{"id": 1, "due": ")" + due.ToRoundTrip() +
                                        R"(", "title": "Hideout", "message": "kept"}, {"id": 2, "due": "never"}]})");
    // The tool still prints the entry it can read but returns the unreadable code. That entry
    // gives no sound, so it is listed as false.
    const ToolRun r = Tool(dir.Path());
    EXPECT_EQ(r.Code, NotificationsToolUnreadable) << "the file has a bad entry";
    EXPECT_EQ(r.Out, R"({"due":")" + due.ToRoundTrip() +
                         R"(","id":1,"title":"Hideout","message":"kept","sound":false})" + "\n");
    EXPECT_NE(r.Err.find("notifications[1].due: not a date-time: 'never'"), std::string::npos) << r.Err;
}

TEST_F(NotificationsTest, ABrokenFileStartsEmptyAndANegativeDelayIsRefused) {
    dir.Write("notifications.json", "not json");
    LogCapture log;
    GameRun run(dir.Path(), start);
    EXPECT_TRUE(run.notifications->Pending().empty());
    EXPECT_TRUE(log.ContainsError("notifications.json"));
    run.notifications->Show(1, -5, "T", "M", false);
    EXPECT_TRUE(run.notifications->Pending().empty());
    EXPECT_TRUE(log.ContainsError("negative delay"));
}

}  // namespace
