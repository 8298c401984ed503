/*
 * Checks how the data catalogues load, what a bad one does to the start, how random object ids are
 * drawn, and a few text helpers. The loading tests build a world on a temporary folder, step it
 * frame by frame and read the flags and the error text the manager leaves behind. Bad data must
 * show in four places together: the loaded flag stays false, the error text names the problem, the
 * application is asked to quit with the bad-data code, and the log holds the error. Tests that
 * need broken files work on their own copy, so the shipped assets stay as they are.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DataFixture.h"
#include "data/GameplayConstantZuro.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

using namespace hideout;
using test::DataWorld;
using test::TempFolder;

namespace {
const DateTime kNoon = DateTime::FromLocal(2026, 12, 23, 12, 0, 0);

// A copy of the shipped data folder that a test may break.
std::filesystem::path CopyAssets(const std::filesystem::path& to) {
    // The "data" level is kept because callers pass the parent folder on as the asset root. The
    // recursive option brings nested folders along too.
    std::filesystem::copy(test::ShippedAssets() / "data", to / "data", std::filesystem::copy_options::recursive);
    return to;
}
}  // namespace

TEST(StaticData, LoadsTheTenCataloguesOneAFrameAndOnlyThenReportsLoaded) {
    TempFolder dir;
    DataWorld w(dir.path, kNoon);
    // One request in flight at a time, each done on the frame after it was made.
    for (int frame = 1; frame <= 10; ++frame) {
        w.world->Step(1.0 / 60);
        EXPECT_FALSE(w.statics->IsDataLoaded) << frame;
    }
    EXPECT_FALSE(w.statics->ObjectData);
    // Ten requests that each finish one frame after they were made need eleven frames: the first
    // goes out on frame 1 and is done on frame 2, the tenth on frame 11.
    w.world->Step(1.0 / 60);
    EXPECT_TRUE(w.statics->IsDataLoaded);
    ASSERT_TRUE(w.statics->ObjectData);
    EXPECT_EQ(w.statics->SkinData->Data[0].Name, "Classic Red");
    EXPECT_TRUE(w.statics->LoadError.empty());
}

TEST(StaticData, AMissingOrBrokenCatalogueStopsTheGameWithTheBadDataCode) {
    // The rows cover four kinds of failure: no file, text that does not parse, a field of the
    // wrong type, and valid JSON without rows. Message is a fragment that must occur in the longer
    // error text.
    struct Case {
        const char* File;
        const char* Content;  // null: delete the file
        const char* Message;
    };
    const Case cases[] = {
        {"GunDatabase.json", nullptr, "\"GunDatabase\" is missing"},
        {"BoxDatabase.json", "{ not json", "\"BoxDatabase\" cannot be read"},
        {"ModeDatabase.json", R"({"Data":[{"ModeName":3}]})", "ModeDatabase.json: Data[0].ModeName"},
        {"SkinDatabase.json", R"({"Data":[]})", "\"SkinDatabase\" has no rows"},
    };
    for (const Case& c : cases) {
        TempFolder data, assets;
        CopyAssets(assets.path);
        const auto file = assets.path / "data" / c.File;
        // Opening the stream empties the copied file, and the temporary stream closes at the end
        // of its statement. The content is therefore on disk before the world below starts to
        // read.
        if (c.Content)
            std::ofstream(file) << c.Content;
        else
            std::filesystem::remove(file);
        LogCapture log;
        DataWorld w(data.path, kNoon, assets.path);
        w.Advance(1.0);
        EXPECT_FALSE(w.statics->IsDataLoaded) << c.File;
        EXPECT_NE(w.statics->LoadError.find(c.Message), std::string::npos) << w.statics->LoadError;
        const auto& app = w.world->Service<Application>();
        EXPECT_TRUE(app.IsQuitRequested());
        EXPECT_EQ(app.ExitCode(), StaticDataManagerZuro::BadDataExitCode);
        EXPECT_TRUE(log.ContainsError(c.Message));
        EXPECT_FALSE(w.dynamic->IsDataLoaded);  // the progress store never reads with bad catalogues
    }
}

TEST(StaticData, ASideFileWithProblemsStopsTheStartLikeABadCatalogue) {
    for (bool sound : {true, false}) {
        World world(WorldOptions{7});
        world.GetResources().SetRoot(test::ShippedAssets());
        GameObject* go = world.CreateGameObject("Data");
        // The object stays inactive while the component is added, so the checks are in place
        // before activation lets it start loading.
        go->SetActive(false);
        auto* statics = go->AddComponent<StaticDataManagerZuro>();
        std::vector<std::string> seen;
        statics->SideFileChecks = {
            [&](const Catalogues& c) {
                seen.push_back("pools saw " + std::to_string(c.SkinData->Data.size()) + " skins");
                return std::vector<std::string>{};
            },
            [&](const Catalogues&) {
                seen.push_back("materials");
                return sound ? std::vector<std::string>{}
                             : std::vector<std::string>{"materials.json: missing", "materials.json: second"};
            },
        };
        go->SetActive(true);
        LogCapture log;
        for (int i = 0; i < 20; ++i) world.Step(1.0 / 60);
        // Exactly two entries prove that the second check runs after the first and that neither
        // runs again in the remaining frames. It is an ASSERT because seen[0] is read next.
        ASSERT_EQ(seen.size(), 2u) << "every check runs once the ten catalogues are in";
        EXPECT_EQ(seen[0].rfind("pools saw ", 0), 0u);
        EXPECT_EQ(statics->IsDataLoaded, sound);
        EXPECT_EQ(world.Service<Application>().IsQuitRequested(), !sound);
        if (sound) continue;
        // The error text quotes the first problem and counts the rest, here 2 - 1 = 1 more. The
        // log must still spell out the second one.
        EXPECT_EQ(statics->LoadError, "The game's data is not valid: materials.json: missing (and 1 more)");
        EXPECT_EQ(world.Service<Application>().ExitCode(), StaticDataManagerZuro::BadDataExitCode);
        EXPECT_TRUE(log.ContainsError("materials.json: second"));
    }
}

TEST(StaticData, RandomObjectIdsStayBelowTheBoxCount) {
    TempFolder dir;
    DataWorld w(dir.path, kNoon);
    ASSERT_TRUE(w.Load());
    const int boxes = static_cast<int>(w.statics->BoxData->Data.size());
    std::vector<int> seen(static_cast<size_t>(boxes), 0);
    // Enough draws that every id is expected to come up, which the check after the loop demands.
    for (int i = 0; i < 2000; ++i) {
        const BoxDataZuro* row = nullptr;
        const int id = w.statics->GetRandomObjectData(row);
        ASSERT_GE(id, 0);
        ASSERT_LT(id, boxes);
        // Comparing addresses shows that the row is the catalogue's own entry and not a copy. The
        // id is bounded by the box count but indexes the object rows.
        EXPECT_EQ(row, &w.statics->ObjectData->Data[static_cast<size_t>(id)]);
        ++seen[static_cast<size_t>(id)];
    }
    for (int n : seen) EXPECT_GT(n, 0);
    // With one box row every draw is 0.
    auto one = std::make_shared<BoxDatabaseZuro>(*w.statics->BoxData);
    // The table was copied first, so cutting it to one row leaves the loaded catalogue alone until
    // the pointer is swapped.
    one->Data.resize(1);
    w.statics->BoxData = one;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(w.statics->GetRandomObjectId(), 0);
}

TEST(GameplayConstants, TextsAndHelpers) {
    EXPECT_EQ(GameplayConstantZuro::CheckStringLogEvent("Forest Map"), "Forest_Map");
    EXPECT_EQ(GameplayConstantZuro::CheckStringLogEvent("Sunny"), "Sunny");
    EXPECT_EQ(MyAPIExtention::CheckCorrect("link\r"), "link");
    EXPECT_EQ(MyAPIExtention::CheckCorrect(static_cast<const char*>(nullptr)), "");
    // The escapes are the three UTF-8 bytes of the apostrophe. The last one ends at the m because
    // m is no hex digit; a letter from a to f there would be taken into the escape.
    EXPECT_EQ(GameplayConstantZuro::CollectorBotDieText[6], "I\xE2\x80\x99m outta here!");  // U+2019
    EXPECT_EQ(GameplayConstantZuro::CollectorBotDieText[2], "I'm off. ...");
    EXPECT_EQ(GameplayConstantZuro::GameplayText[1], "Let's DO THIS!");
}
