// The five shipped maps against every mode row that plays on them, the start pen sealed by its
// gates on every map, and the broken maps the checks refuse with a line naming file and point.
#include <set>

#include "SurvivalFixture.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/SurvivalMapLoader.h"
#include "gameplay/survival/SurvivalMapReader.h"
#include "gameplay/survival/SurvivalMapValidator.h"
#include "platform/nav/NavWorld.h"
#include "platform/storage/Json.h"

namespace hideout::test {
namespace {

using SurvivalMap = SurvivalFixture;

// Takes maps through three stages: SurvivalMapReader turns text into a map, SurvivalMapLoader
// builds it in the world, and SurvivalMapValidator compares its point counts with the mode rows.
// Complaints travel as a list of strings, which Joined makes into one text for failure messages
// and for substring searches. Two tests use the maps as shipped, one loading and counting them,
// the other playing matches and asking the navigation mesh for ways out of the pen. The other two
// start from a good map or good counts, spoil one thing at a time and look for the exact line that
// names it.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST_F(SurvivalMap, EveryShippedMapServesEveryModeThatPlaysOnIt) {
    // Holds row indexes, so a row counts once. The size check at the end catches a mode row whose
    // MapId lies outside the range of scenes, which the loop by itself would pass over.
    std::set<int> served;
    for (int scene = SurvivalMapLoader::FirstScene; scene <= SurvivalMapLoader::LastScene; ++scene) {
        SCOPED_TRACE("maps/" + std::to_string(scene) + ".json");
        std::vector<std::string> problems;
        auto map = SurvivalMapReader::Read(world, std::to_string(scene), &problems);
        // Must be an ASSERT: the map is dereferenced on the next line.
        ASSERT_TRUE(map.has_value()) << Joined(problems);
        MapControllerZuro* built = SurvivalMapLoader::Build(world, *map, scene, &problems);
        EXPECT_NE(built, nullptr);
        EXPECT_TRUE(problems.empty()) << Joined(problems);
        const auto counts = SurvivalMapValidator::Counts(*map);
        EXPECT_TRUE(SurvivalMapValidator::CheckModes(counts, scene, map->Map.Source, data->All()).empty());
        for (size_t row = 0; row < data->ModeData->Data.size(); ++row)
            if (data->ModeData->Data[row].MapId == scene) served.insert(static_cast<int>(row));
        // The built map goes before the next scene is read, so that the maps don't pile up in the
        // one world the whole test shares.
        if (built) world.Destroy(&built->GetGameObject());
        Frames(1);
    }
    EXPECT_EQ(served.size(), data->ModeData->Data.size()) << "every mode row plays on a shipped map";
}

TEST_F(SurvivalMap, OnEveryMapTheClosedGatesSealThePenAndTheOpenOnesLetEveryoneOut) {
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(Mode(row).ModeName);
        ASSERT_TRUE(Play(row));
        NavWorld& nav = NavWorld::Of(world);
        // Asks for a path from the origin, inside the pen. Only a Complete path counts as a way
        // out, so a path that is found but stops short of `to` still means the pen is sealed.
        auto leave = [&](const Vector3& to) {
            NavMeshPath path;
            return nav.CalculatePath(Vector3{0.f}, to, NavArea::AllAreas, path) &&
                   path.Status == NavMeshPathStatus::Complete;
        };
        // Has to run before the match reaches Playing, while the gates are still closed.
        for (const DropOffPosControllerZuro* d : Map().DropOffPoints())
            EXPECT_FALSE(leave(d->GetTransform().Position())) << "out to " << d->DisplayName() << " while closed";
        ASSERT_TRUE(RunUntil([this] { return match->Phase() == SurvivalPhase::Playing; }, 16));
        // The change of phase alone is not enough: the extra second gives the gates time to clear
        // the way before the paths are asked for again.
        Seconds(1);
        for (const DropOffPosControllerZuro* d : Map().DropOffPoints())
            EXPECT_TRUE(leave(d->GetTransform().Position() + d->GetTransform().Forward() * 2.6f)) << d->DisplayName();
        // Ends this row's match before the next turn of the loop starts another.
        match->OnLeaveGame();
    }
}

TEST_F(SurvivalMap, ABrokenMapIsRefusedNamingTheFileAndThePoint) {
    std::string error;
    const auto text = world.GetResources().LoadText("maps/1");
    ASSERT_TRUE(text.has_value());
    const auto shipped = ParseJson(*text, error, "maps/1.json");
    ASSERT_TRUE(shipped.has_value()) << error;
    // Break spoils a parsed copy of the map in place. Line needs only to occur somewhere in the
    // collected problems, so further complaints caused by the same damage don't fail the case.
    const struct {
        const char* Case;
        std::function<void(OrderedJson&)> Break;
        const char* Line;
    } rows[] = {
        {"an item point by a tower",
         [](OrderedJson& m) {
             // The same coordinates come back in the expected line, printed with two decimals, so
             // a change here needs the same change there.
             m["points"]["SpawnItemPos"][0] = {-22.f, 0.5f, 20.f};
         },
         "maps/1.json: points.SpawnItemPos[0]: (-22.00, 0.50, 20.00) lies within 2.5 m of the trigger of dropOffs[0] "
         "'West tower': an item picked up there would never be delivered"},
        {"an item point in a hedge",
         [](OrderedJson& m) {
             m["points"]["SpawnItemPos"][1] = {-20.f, 0.5f, 6.f};
         },
         "maps/1.json: points.SpawnItemPos[1]: (-20.00, 0.50, 6.00) is not on the navigation mesh"},
        {"no player start", [](OrderedJson& m) { m["points"].erase("PlayerPos"); },
         "maps/1.json: points.PlayerPos: missing"},
        {"no drop-off point", [](OrderedJson& m) { m["dropOffs"] = OrderedJson::array(); },
         "maps/1.json: dropOffs: empty"},
        {"a gate of no kind", [](OrderedJson& m) { m["gates"][0]["openType"] = "Swing"; },
         "maps/1.json: gates[0].openType: expected one of \"Move\", \"Rotate\""},
        {"a turning gate given a slide",
         [](OrderedJson& m) {
             // Relies on gate 1 of the shipped map being a Rotate gate. If the gates in the file
             // are reordered, this index has to follow.
             m["gates"][1]["startPos"] = {0, 0, 0};
         },
         "maps/1.json: gates[1].startPos: a Rotate gate turns"},
        {"a rack styled as a tower", [](OrderedJson& m) { m["dropOffs"][2]["style"] = "Silo"; },
         "maps/1.json: dropOffs[2].style: style 'Silo' is not a Rack"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        // Each case spoils a fresh copy; otherwise the damage of earlier rows would add up and
        // hide which one was caught.
        OrderedJson doc = *shipped;
        row.Break(doc);
        std::vector<std::string> problems;
        // A fault may show up at either stage. Parse may refuse the document and return no map, or
        // it may accept it and leave the refusal to Build, which must then return null. Both write
        // to the same list, so the search below needn't know which one spoke.
        if (auto map = SurvivalMapReader::Parse(doc.dump(), "maps/1.json", &problems)) {
            MapControllerZuro* built = SurvivalMapLoader::Build(world, *map, 1, &problems);
            EXPECT_EQ(built, nullptr);
        }
        const std::string all = Joined(problems);
        EXPECT_NE(all.find(row.Line), std::string::npos) << all;
    }
}

TEST_F(SurvivalMap, AMapIsCheckedAgainstEveryModeRowThatPlaysOnIt) {
    auto catalogues = data->All();
    // The mode table is copied and only the local catalogues point to the copy, so the fixture's
    // own data keeps its collector number.
    auto modes = std::make_shared<ModeDatabaseZuro>(*catalogues.ModeData);
    modes->Data[0].NumCollector = 6;  // Sunny Park is unlocked on a fresh install
    catalogues.ModeData = modes;
    // The baseline that satisfies the modes, as the last check shows for scene 4. The rows lower
    // one count each, mostly to just below the need, such as 35 items where 36 are wanted. The
    // last row changes nothing, because its fault is in the mode table.
    const SurvivalMapCounts enough{12, 40, 3, 8, 2, 2, DropOffShape::SlotCount};
    const struct {
        const char* Case;
        int Scene;
        std::function<void(SurvivalMapCounts&)> Change;
        const char* Line;
    } rows[] = {
        {"too few monster points", 2, [](SurvivalMapCounts& c) { c.Monsters = 1; },
         "maps/x.json: points.SpawnMonsterPos: 1 point, mode 'Toy Factory' (ModeDatabase row 1) needs 2"},
        {"no rack for a rack mode", 2, [](SurvivalMapCounts& c) { c.Racks = 0; },
         "maps/x.json: dropOffs: no Rack point, mode 'Toy Factory' (ModeDatabase row 1) delivers to one"},
        {"too few item points", 5, [](SurvivalMapCounts& c) { c.Items = 35; },
         "points.SpawnItemPos: 35 points, mode 'Moon Base' (ModeDatabase row 5) needs 36"},
        {"too few collector points", 3, [](SurvivalMapCounts& c) { c.Collectors = 8; },
         "points.SpawnCollectorPos: 8 points, mode 'Pumpkin Farm' (ModeDatabase row 2) needs 9"},
        {"a first mode with too few collectors", 1, [](SurvivalMapCounts&) {},
         "mode 'Sunny Park' (ModeDatabase row 0) has 6 collectors; it needs at least 8"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        SurvivalMapCounts counts = enough;
        row.Change(counts);
        const std::string all = Joined(SurvivalMapValidator::CheckModes(counts, row.Scene, "maps/x.json", catalogues));
        EXPECT_NE(all.find(row.Line), std::string::npos) << all;
    }
    // Scene 4 with full counts gives no complaint, although row 0 is still spoiled: a mode row is
    // held only against the map it plays on.
    EXPECT_TRUE(SurvivalMapValidator::CheckModes(enough, 4, "maps/x.json", catalogues).empty());
}

}  // namespace
}  // namespace hideout::test
