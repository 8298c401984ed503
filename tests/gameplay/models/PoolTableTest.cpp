// The pool settings as data, the id coverage check and the template registry.
#include "ModelsFixture.h"
#include "gameplay/models/AutoRecycleObjectZuro.h"

namespace hideout::test {
namespace {

// Follows pool settings from JSON text to the templates a pool is built from. PoolTable::Parse
// gives a table or a list of errors, and CheckIds holds the table's rows against the pool ids that
// the code and the catalogues ask for. PrefabRegistry::BuildSettings then joins each row with the
// template registered under its name. The registry is looked up by world, and a name must be
// registered there before its template can be had.
class Table : public ModelsFixture {};

TEST_F(Table, ABrokenTableIsRefusedNamingTheField) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    // Each text breaks one rule, and Error is a part of the first message expected for it. Ids
    // must match the place in the array, so Id 1 in the first row is refused, and a quoted "4" is
    // not taken as a number.
    const Case cases[] = {
        {"{\"Pools\": [", "line"},
        {"[]", "expected an object"},
        {"{\"Pools\": [{\"Id\": 1, \"Prefab\": \"A\", \"InitNum\": 1}]}", "Pools[0].Id: expected pool id 0"},
        {"{\"Pools\": [{\"Id\": 0, \"InitNum\": 1}]}", "Pools[0].Prefab"},
        {"{\"Pools\": [{\"Id\": 0, \"Prefab\": \"A\", \"InitNum\": -2}]}", "Pools[0].InitNum: must be 0 or more"},
        {"{\"Pools\": [{\"Id\": 0, \"Prefab\": \"A\", \"InitNum\": \"4\"}]}", "Pools[0].InitNum"},
        {"{\"Pools\": [{\"Id\": 0, \"Prefab\": \"A\", \"InitNum\": 1, \"RecycleTime\": -1}]}", "RecycleTime"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::vector<std::string> errors;
        EXPECT_FALSE(PoolTable::Parse(c.Text, errors).has_value()) << c.Text;
        ASSERT_FALSE(errors.empty()) << c.Text;
        EXPECT_NE(errors.front().find(c.Error), std::string::npos) << errors.front();
        EXPECT_FALSE(log.Errors().empty()) << c.Text;
    }
}

TEST_F(Table, ReadsRowsWithTheirRecycleTimes) {
    std::vector<std::string> errors;
    auto t = PoolTable::Parse(
        R"({"Pools": [{"Id": 0, "Prefab": "A", "InitNum": 3},
                       {"Id": 1, "Prefab": "B", "InitNum": 0, "RecycleTime": 0.3, "About": "b"}]})",
        errors);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->Count(), 2);
    EXPECT_EQ(t->Row(0)->InitNum, 3);
    // A row without RecycleTime has no value here rather than 0, so the two can be told apart.
    EXPECT_FALSE(t->Row(0)->RecycleTime.has_value());
    EXPECT_FLOAT_EQ(*t->Row(1)->RecycleTime, 0.3f);
    EXPECT_EQ(t->Row(2), nullptr);
}

TEST_F(Table, CheckIdsNamesEveryIdWithoutARow) {
    // Every row says Id 0, yet skin row 0 below finds its pool 3: the place of a row counts here,
    // not its Id.
    PoolTable t(std::vector<PoolTableRow>(6, PoolTableRow{0, "Spare", 0, std::nullopt, ""}));  // ids 0..5
    Catalogues c;
    auto skins = std::make_shared<SkinDatabaseZuro>();
    skins->Data.resize(2);
    skins->Data[0].PoolObjectId = 3;
    skins->Data[1].PoolObjectId = 31;
    c.SkinData = skins;
    auto guns = std::make_shared<GunDatabaseZuro>();
    guns->Data.resize(1);
    guns->Data[0].BulletPoolId = 20;
    c.GunData = guns;
    const std::vector<std::string> problems = t.CheckIds(c);
    // The order is compared too: ids needed by the code come first, then skins, then guns, which
    // is why 31 stands before 20. Skin row 0 asks for a pool that exists and so adds no line.
    const std::vector<std::string> expected = {
        "pools.json: no pool 6, needed by the game's code",
        "pools.json: no pool 7, needed by the game's code",
        "pools.json: no pool 8, needed by the game's code",
        "pools.json: no pool 25, needed by the game's code",
        "pools.json: no pool 26, needed by the game's code",
        "pools.json: no pool 27, needed by the game's code",
        "pools.json: no pool 31, needed by SkinDatabase row 1 (PoolObjectId)",
        "pools.json: no pool 20, needed by GunDatabase row 0 (BulletPoolId)",
    };
    EXPECT_EQ(problems, expected);
}

TEST_F(Table, SettingsComeFromTheRegistryWithTheRowsRecycleTimes) {
    std::vector<std::string> errors;
    auto t = PoolTable::Parse(R"({"Pools": [{"Id": 0, "Prefab": "Afterimage", "InitNum": 4, "RecycleTime": 0.7},
                                             {"Id": 1, "Prefab": "NotYetWritten", "InitNum": 2},
                                             {"Id": 2, "Prefab": "Spare", "InitNum": 0, "RecycleTime": 1}]})",
                              errors);
    ASSERT_TRUE(t.has_value());
    LogCapture log;
    std::vector<std::string> missing;
    // With a list to fill, an unknown name goes there and not to the log, so the one error line
    // checked below is left to Spare.
    const auto settings = PrefabRegistry::Of(world).BuildSettings(*t, &missing);
    // The row without a template keeps its place with an empty Prefab; dropping it would shift the
    // ids of the rows after it.
    ASSERT_EQ(settings.size(), 3u);
    auto* shadow = dynamic_cast<AutoRecycleObjectZuro*>(settings[0].Prefab.Get());
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(shadow->RecycleTime(), 0.7f);
    EXPECT_EQ(settings[0].InitNum, 4);
    EXPECT_FALSE(settings[1].Prefab);
    EXPECT_EQ(missing, std::vector<std::string>{"NotYetWritten"});
    // A recycle time for a template that does not return itself is a data mistake.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("does not return itself"), std::string::npos);

    // Without a list for the missing names, each is an error line.
    LogCapture again;
    PrefabRegistry::Of(world).BuildSettings(*t);
    EXPECT_TRUE(again.ContainsError("'NotYetWritten', which nothing registered"));
}

TEST_F(Table, LaterCodeRegistersItsOwnTemplates) {
    auto& registry = PrefabRegistry::Of(world);
    EXPECT_FALSE(registry.Has("Bullet"));
    registry.Register("Bullet", [](World& w) {
        GameObject* t = w.CreateTemplate("Bullet");
        t->AddComponent<AutoRecycleObjectZuro>(2.f);
        return t;
    });
    GameObject* t = registry.Template("Bullet");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsTemplate());
    EXPECT_EQ(registry.Template("Bullet"), t);  // built once
    LogCapture log;
    // An unknown name gives null and an error line, so a caller has to check the result.
    EXPECT_EQ(registry.Template("Nothing"), nullptr);
    EXPECT_TRUE(log.ContainsError("no template named 'Nothing'"));
}

}  // namespace
}  // namespace hideout::test
