/*
 * Covers logging, text resources and work posted from another thread. The log tests switch output
 * off and check which lines still reach a capture or a file. The resource tests build a small
 * asset folder on disk, point a world at it and load by name, either at once or through a request
 * that completes in the next step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace hideout;
namespace fs = std::filesystem;

TEST(Logging, ErrorLinesAreNeverSilencedAndCapturesSeeEveryLine) {
    LogCapture log;
    Log::SetConsole(false);
    Log::SetEnabled(false);
    Log::Info("InitAds");
    Log::Error("No Opened UI Name ShopUI");
    // These switches are static, so they are put back for the tests that run later in the same
    // process.
    Log::SetEnabled(true);
    Log::SetConsole(true);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(log.Lines()[0].IsError);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No Opened UI Name ShopUI"});
    EXPECT_EQ(Log::Recent(1).back().Text, "No Opened UI Name ShopUI");
}

TEST(Logging, FileSinkGetsErrorsEvenWhenOrdinaryLinesAreOff) {
    // The process id keeps test processes running side by side from sharing one file.
    const fs::path file = fs::temp_directory_path() / ("hideout-log-" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(Log::SetFile(file.string()));
    Log::SetEnabled(false);
    Log::Info("quiet line");
    Log::Error("loud line");
    Log::SetEnabled(true);
    Log::SetFile("");
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("quiet line"), std::string::npos);
    EXPECT_NE(text.find("loud line"), std::string::npos);
    fs::remove(file);
}

class ResourceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("hideout-res-" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test loads it.
        std::ofstream(root / "data" / "ModeDatabase.json") << "{\"rows\":[]}";
        world.GetResources().SetRoot(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    World world;
};

TEST_F(ResourceFiles, LoadsByNameWithTheJsonExtensionOptional) {
    EXPECT_EQ(world.GetResources().LoadText("data/ModeDatabase").value_or(""), "{\"rows\":[]}");
    EXPECT_TRUE(world.GetResources().LoadText("data/ModeDatabase.json"));
    EXPECT_FALSE(world.GetResources().LoadText("data/Missing"));
}

TEST_F(ResourceFiles, NamesThatLeaveTheAssetFolderAreRefused) {
    // A real file one level above the root, so the first refusal below cannot be explained by the
    // file being absent.
    std::ofstream(root.parent_path() / "outside.json") << "{}";
    EXPECT_FALSE(world.GetResources().LoadText("../outside"));
    EXPECT_FALSE(world.GetResources().LoadText("/etc/passwd"));
    fs::remove(root.parent_path() / "outside.json");
}

TEST_F(ResourceFiles, AsyncLoadIsDoneOnTheNextFrame) {
    LogCapture log;
    auto found = world.GetResources().LoadAsync("data/ModeDatabase");
    auto missing = world.GetResources().LoadAsync("data/Nope");
    EXPECT_FALSE(found->IsDone);
    world.Step(1.0 / 60);
    EXPECT_TRUE(found->IsDone);
    EXPECT_TRUE(found->Found);
    EXPECT_EQ(found->Text, "{\"rows\":[]}");
    EXPECT_TRUE(missing->IsDone);
    // A failed load still finishes: IsDone turns true, and Found tells the two outcomes apart.
    EXPECT_FALSE(missing->Found);
    EXPECT_TRUE(log.ContainsError("data/Nope"));
}

TEST(MainThreadQueue, PostedWorkRunsAtTheStartOfTheNextFrameInOrder) {
    World w;
    std::vector<int> got;
    std::thread t([&] {
        w.Post([&] { got.push_back(1); });
        w.Post([&] { got.push_back(2); });
    });
    t.join();
    // Both posts are complete after the join, so an empty list shows that Post queued the work
    // instead of running it on the calling thread.
    EXPECT_TRUE(got.empty());
    w.Step(1.0 / 60);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}
