// The Hunt house: its file read strictly, its rules checked at load, the shipped house walked.
#include <cmath>
#include <functional>

#include "HuntFixture.h"
#include "gameplay/hunt/HuntMapValidator.h"
#include "gameplay/hunt/MapViewCameraZuro.h"
#include "platform/core/Application.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/Camera.h"

namespace hideout::test {
namespace {

using HuntMap = HuntFixture;

// The first `n` entries of an array.
void Keep(OrderedJson& list, size_t n) {
    while (list.size() > n) list.erase(list.size() - 1);
}

// Matches a part of a line, so an expected text may leave out the file name or the end of a
// message. An empty list gives false.
bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The reference for the broken houses below: they are edits of this same JSON, so their refusals
// mean something only while the unedited house builds with no problems.
TEST_F(HuntMap, TheShippedHousePassesEveryCheck) {
    std::vector<std::string> problems;
    MapControllerHuntZuro* house = BuildHouse(ShippedJson(), problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(HuntMapValidator::CheckRoomRows(house->Rooms(), data->RoomData.get(), "maps/6.json").empty());
    // The same minimums that the refusal messages quote: 11 hider points and 2 seeker points.
    EXPECT_GE(house->SpawnHiderPos.size(), 11u);
    EXPECT_GE(house->SpawnSeekerPos.size(), 2u);
    EXPECT_GE(house->StartSeekerPos.size(), 2u);
    EXPECT_FALSE(house->ItemSpawnPos.empty());
    ASSERT_NE(house->GetStartRoom(), nullptr);
    EXPECT_EQ(house->GetPlayerStartRoom(), house->GetStartRoom());
    // Every room type of the catalogue's nine is used, each room on layer 14 with its volume.
    for (RoomControllerZuro* room : house->Rooms()) {
        EXPECT_EQ(room->GetGameObject().Layer(), GameLayers::Room);
        ASSERT_NE(room->Volume(), nullptr);
        EXPECT_TRUE(room->Volume()->IsTrigger());
    }
    EXPECT_EQ(house->Rooms().size(), 9u);
}

// A broken house stops with a line naming the file and the field; each row breaks one rule of a
// copy of the shipped house.
TEST_F(HuntMap, ABrokenHouseIsRefusedWithTheFieldNamed) {
    // Both helpers spell out a reference as return type. With plain auto they would return a copy,
    // and a row's edit would never reach the document.
    auto points = [](OrderedJson& d, const char* list) -> OrderedJson& { return d["points"][list]; };
    // Here i is the position in the rooms array, not the roomId. The expected messages count the
    // same way, so rooms[4] is named when its id is changed to 3.
    auto room = [](OrderedJson& d, int i) -> OrderedJson& { return d["rooms"][static_cast<size_t>(i)]; };
    const struct {
        const char* Rule;
        std::function<void(OrderedJson&)> Break;
        // Looked for inside the reported lines, so other problems caused by the same edit do not
        // fail the row.
        const char* Expected;
    } rows[] = {
        {"hider points missing", [&](OrderedJson& d) { d["points"].erase("SpawnHiderPos"); },
         "maps/6.json: points.SpawnHiderPos: missing"},
        {"hider points empty", [&](OrderedJson& d) { points(d, "SpawnHiderPos") = OrderedJson::array(); },
         "points.SpawnHiderPos: empty"},
        {"too few hider points", [&](OrderedJson& d) { Keep(points(d, "SpawnHiderPos"), 9); },
         "points.SpawnHiderPos: 9 points, a match needs at least 11"},
        {"one seeker point", [&](OrderedJson& d) { Keep(points(d, "SpawnSeekerPos"), 1); },
         "points.SpawnSeekerPos: 1 points, a match needs at least 2"},
        {"no item point", [&](OrderedJson& d) { d["points"].erase("ItemSpawnPos"); }, "points.ItemSpawnPos: missing"},
        {"a spot inside furniture",
         [&](OrderedJson& d) {
             // Messages print coordinates with two decimals, so -22.4 is expected as -22.40.
             room(d, 1)["spots"][1]["position"] = {-22.4, 0, 0.0};
         },
         "rooms[1].spots[1]: (-22.40, 0.00, 0.00) is not on the navigation mesh"},
        {"a spot outside the house",
         [&](OrderedJson& d) {
             room(d, 8)["spots"][0]["position"] = {19.0, 0, -30.0};
         },
         "rooms[8].spots[0]: (19.00, 0.00, -30.00) is outside the volumes of its room 'Garage'"},
        {"a spot in the booth",
         [&](OrderedJson& d) {
             // The added volume spans x -5..5 and z -31..-25, so the spot at (2, 0, -27) lies
             // inside its own room. Without it the spot would break the rule about room volumes,
             // and the row would not single out the check for a walkable route.
             room(d, 3)["volumes"].push_back({{"center", {0, 2.5, -28}}, {"size", {10, 5, 6}}});
             room(d, 3)["spots"][0]["position"] = {2.0, 0, -27.0};
         },
         "rooms[3].spots[0]: (2.00, 0.00, -27.00) cannot be reached on foot from the start room"},
        {"an open booth",
         [&](OrderedJson& d) {
             // The booth's north side and the house's south wall gone, a floor between them.
             OrderedJson kept = OrderedJson::array();
             // Walls are copied into a new array rather than erased from the one being walked,
             // which would upset the loop.
             for (const auto& w : d["walls"]) {
                 // Index 1 of a wall's end is its z, so this picks a wall running along z = -25
                 // whatever its x range.
                 const bool boothNorth = w["from"][1] == -25 && w["to"][1] == -25;
                 // Compares whole end points, so the wall is found only when it is listed from x =
                 // -7 to x = 7.
                 const bool diningSouth = w["from"] == OrderedJson{-7, -21} && w["to"] == OrderedJson{7, -21};
                 if (!boothNorth && !diningSouth) kept.push_back(w);
             }
             d["walls"] = kept;
             // The strip is centred at z = -23 and 4.2 deep, so it covers -25.1..-20.9. That
             // overlaps both removed walls, at -25 and -21, by 0.1 and leaves no gap in the floor.
             d["floors"].push_back({{"center", {0, 0, -23}}, {"size", {9, 4.2}}});
         },
         "points.SpawnSeekerPos[0]: (-3.00, 0.00, -28.00) can walk into the house"},
        {"a hider point outside the start room",
         [&](OrderedJson& d) {
             // Only the fifth point is moved; the index in the message shows that each point is
             // checked and not just the first.
             points(d, "SpawnHiderPos")[4] = {-15, 0, 0};
         },
         "points.SpawnHiderPos[4]: (-15.00, 0.00, 0.00) is outside the player's start room 'Hall'"},
        {"too few free spots",
         [&](OrderedJson& d) {
             // Two spots in each of nine rooms make at most 18. The message counts 9 still free
             // with the most props standing, which is short of the 11 that the bots need.
             for (auto& r : d["rooms"]) Keep(r["spots"], 2);
         },
         "rooms: with the most props every room can get, 9 spots stay free; the hider bots need 11"},
        {"a room type without a row", [&](OrderedJson& d) { room(d, 5)["roomType"] = 42; },
         "rooms[5].roomType: type 42 (room 'Bathroom') has no row in RoomDatabase"},
        {"an unknown start room", [&](OrderedJson& d) { d["hunt"]["startRoom"] = 12; },
         "hunt.startRoom: no room with id 12"},
        {"a misspelt field", [&](OrderedJson& d) { room(d, 2)["spotz"] = OrderedJson::array(); },
         "rooms[2].spotz: unknown field"},
        {"a room without spots", [&](OrderedJson& d) { room(d, 2)["spots"] = OrderedJson::array(); },
         "rooms[2].spots: empty"},
        {"two rooms with one id", [&](OrderedJson& d) { room(d, 4)["roomId"] = 3; },
         "rooms[4].roomId: room id 3 is used twice"},
    };
    for (const auto& row : rows) {
        // Read afresh for each row, so the breaks do not pile up and each message comes from one
        // edit.
        OrderedJson doc = ShippedJson();
        row.Break(doc);
        std::vector<std::string> problems;
        LogCapture log;
        // BuildHouse() returns null both when reading fails and when a check fails, so one
        // expectation serves misspelt fields as well as misplaced points.
        EXPECT_EQ(BuildHouse(doc, problems), nullptr) << row.Rule;
        EXPECT_TRUE(AnyContains(problems, row.Expected)) << row.Rule << ": got " << ::testing::PrintToString(problems);
        EXPECT_FALSE(world.Service<Application>().IsQuitRequested())
            << "Build with a problem list leaves it to the caller";
    }
}

TEST_F(HuntMap, ATextThatIsNotAMapStopsTheGameWithTheBadDataCode) {
    // The text breaks off inside an open array, so it is not valid JSON and the result is empty.
    auto map = HuntMapReader::Parse("{\"name\": \"Maple House\", \"floors\": [", "maps/6.json");
    EXPECT_FALSE(map.has_value());
    // Through the scene: the program is asked to quit with exit code 4 and the file named.
    world.GetResources().SetRoot(std::filesystem::temp_directory_path());
    // Has to exist before Load(), or the error line would be written with nobody capturing it.
    LogCapture log;
    // Load() is given no problem list, so it reports the failure itself by asking the application
    // to quit. Build() with a list leaves that decision to its caller.
    EXPECT_EQ(HuntMapLoader::Load(world, "no-such-house"), nullptr);
    const Application& app = world.Service<Application>();
    ASSERT_TRUE(app.IsQuitRequested());
    EXPECT_EQ(app.ExitCode(), 4);
    EXPECT_NE(app.Reason().find("maps/no-such-house.json"), std::string::npos);
    EXPECT_TRUE(log.ContainsError("maps/no-such-house.json: no such map"));
}

TEST_F(HuntMap, ARoomTypeWithoutARowFoundWhenTheCataloguesArriveStopsTheGame) {
    // The catalogues loaded after the house was built: the map checks its rows before it plays.
    OrderedJson doc = ShippedJson();
    // The same unknown type as in the refusal table, but there the catalogues are loaded and
    // Build() itself refuses it.
    doc["rooms"][6]["roomType"] = 42;
    auto map = HuntMapReader::Parse(doc.dump(), "maps/6.json");
    ASSERT_TRUE(map.has_value());
    // SetUp() has already loaded the catalogues, so the flag is lowered by hand to imitate a house
    // that is built first. Build() then skips the row check and returns a house.
    data->IsDataLoaded = false;
    std::vector<std::string> problems;
    MapControllerHuntZuro* house = HuntMapLoader::Build(world, *map, &problems);
    ASSERT_NE(house, nullptr) << "nothing to check the rows against yet";
    // Gives the house time to register; that it does not shows it is held back by the flag and not
    // just by a frame not yet stepped.
    Frames(2);
    EXPECT_FALSE(house->IsRegistered()) << "waits for the catalogues";
    data->IsDataLoaded = true;
    // Starts before the frames in which the delayed check runs, so its error line is captured.
    LogCapture log;
    Frames(2);
    EXPECT_FALSE(house->IsRegistered());
    EXPECT_TRUE(log.ContainsError("maps/6.json: rooms[6].roomType: type 42 (room 'Kids room') has no row"));
    // The delayed check ends with the same exit code 4 as a map that cannot be read.
    EXPECT_EQ(world.Service<Application>().ExitCode(), 4);
}

TEST_F(HuntMap, TheHouseAnnouncesItselfOnceWhenItIsReady) {
    int heard = 0;
    MapControllerHuntZuro* announced = nullptr;
    // Added before the house is built: ShippedHouse() steps two frames itself and the announcement
    // falls within them, so a later listener would miss it.
    MapControllerHuntZuro::Registered(world).Add([&](MapControllerHuntZuro* m) {
        ++heard;
        announced = m;
    });
    MapControllerHuntZuro* house = ShippedHouse();
    // Further frames after registration show that the announcement is not repeated.
    Frames(5);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(announced, house);
    EXPECT_EQ(MapControllerHuntZuro::Ins, house);
    // Loaded again while the first is still there (an unload under way): the new one plays.
    MapControllerHuntZuro* again = ShippedHouse();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(MapControllerHuntZuro::Ins, again);
    EXPECT_FALSE(house->IsDestroyed()) << "the older map is left to its unload";
    // Removes the newer house while the older one still exists. Ins becomes null afterwards, so it
    // does not fall back to the older house.
    world.Destroy(&again->GetGameObject());
    Frames(1);
    EXPECT_EQ(MapControllerHuntZuro::Ins, nullptr);
}

TEST_F(HuntMap, TheOverviewIsOnFromTheSetUpUntilTheHuntStartsAndFitsAnyWindow) {
    MapControllerHuntZuro* house = ShippedHouse();
    ASSERT_NE(house, nullptr);
    GameObject* cam = house->MapViewCam();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->ActiveSelf());
    house->SetupGame();
    EXPECT_TRUE(house->IsOverviewShown());
    house->StartGame();
    EXPECT_FALSE(house->IsOverviewShown());

    // From the fitted distance every corner of the ground plan (walls included) is in view.
    const auto* fit = cam->GetComponent<MapViewCameraZuro>();
    const auto* camera = cam->GetComponent<Camera>();
    ASSERT_NE(fit, nullptr);
    // Covers a portrait window (540 / 960 = 0.5625), a square one and a landscape one (about
    // 1.78). In a narrow window the width limits the view, in a wide one the height, so both
    // limits of the fit are exercised.
    for (const float aspect : {540.f / 960.f, 1.f, 1280.f / 720.f}) {
        const float d = fit->FitDistance(aspect, camera->FieldOfView);
        // Direction is normalised first, so d is the real distance from LookAt to the eye.
        const Vector3 eye = fit->LookAt + glm::normalize(fit->Direction) * d;
        const Quaternion q = math::LookRotation(fit->LookAt - eye, math::Up);
        // FieldOfView is the full vertical angle in degrees, so half of it gives the slope of the
        // upper and lower edges of the view. Multiplying by the aspect gives the slope of the side
        // edges.
        const float tanV = std::tan(camera->FieldOfView * 0.5f * math::Deg2Rad), tanH = tanV * aspect;
        for (int c = 0; c < 8; ++c) {
            // The bits of c choose the corner: bit 0 the x side, bit 1 floor or wall top, bit 2
            // the z side. The bounds are flat, so their y is the world's z. For c = 5 the corner
            // is BoundsMax.x, height 0, BoundsMax.y.
            const Vector3 p{c & 1 ? fit->BoundsMax.x : fit->BoundsMin.x, c & 2 ? fit->WallHeight : 0.f,
                            c & 4 ? fit->BoundsMax.y : fit->BoundsMin.y};
            // The inverse rotation moves the corner into the camera's own axes, where z is depth
            // and x and y are offsets from the line of sight.
            const Vector3 local = glm::inverse(q) * (p - eye);
            // Checked before dividing: a corner behind the camera would give a negative ratio and
            // pass both comparisons below.
            ASSERT_GT(local.z, 0.f);
            // The small factor allows for rounding when the fit puts a corner exactly on the edge
            // of the view.
            EXPECT_LE(std::fabs(local.x) / local.z, tanH * 1.0001f) << "aspect " << aspect << " corner " << c;
            EXPECT_LE(std::fabs(local.y) / local.z, tanV * 1.0001f) << "aspect " << aspect << " corner " << c;
        }
    }
}

// A bot walks from the hall to every spot of the shipped house, then, with a match's props
// standing, every free spot is still reachable.
TEST_F(HuntMap, AnAgentWalksFromTheHallToEverySpot) {
    MapControllerHuntZuro* house = ShippedHouse();
    ASSERT_NE(house, nullptr);
    GameObject* bot = world.CreateGameObject("Walker");
    const Vector3 hall = house->GetStartRoom()->GetTransform().Position();
    bot->transform.SetPosition(hall);
    auto* agent = bot->AddComponent<NavMeshAgent>();
    // Fast on purpose: the loop below allows 8 seconds for each spot, enough for up to 192 m at
    // this speed, and quick turning and acceleration lose little of it.
    agent->Speed = 24.f;
    agent->Acceleration = 200.f;
    agent->AngularSpeed = 2000.f;
    Frames(1);
    int reached = 0, total = 0;
    for (RoomControllerZuro* room : house->Rooms())
        for (size_t s = 0; s < room->Spots().size(); ++s) {
            ++total;
            const Vector3 spot = room->Spots()[s].Position;
            // Each walk starts again from the hall, so a spot where the agent got stuck does not
            // affect the next one.
            ASSERT_TRUE(agent->Warp(hall));
            ASSERT_TRUE(agent->SetDestination(spot));
            bool there = false;
            // 8 * 60 frames are 8 seconds at the fixture's 60 steps a second; the loop ends early
            // once the spot is reached.
            for (int f = 0; f < 8 * 60 && !there; ++f) {
                Frames(1);
                there = math::Distance(bot->transform.Position(), spot) < 0.7f;  // a hider holds a spot within 0.7
            }
            reached += there;
            EXPECT_TRUE(there) << room->DisplayName() << " spot " << s << " stopped at "
                               << ::testing::PrintToString(bot->transform.Position());
        }
    EXPECT_EQ(reached, total);

    NavWorld& nav = NavWorld::Of(world);
    // Fixed seeds make the prop layouts repeatable, so a failure can be reproduced. Each seed is
    // set before SetupGame(), which places the props.
    for (uint64_t seed : {11u, 12u, 13u}) {
        world.GetRandom().SetSeed(seed);
        // Takes back the props of the round before; otherwise they would still stand and block
        // spots that the new layout counts as free.
        pool->RecycleAll();
        house->SetupGame();
        Frames(2);  // the props carve their places out of the mesh
        for (RoomControllerZuro* room : house->Rooms())
            for (int id : room->AvalablePos()) {
                // The ids from AvalablePos() are indices into Spots(), so only spots left free by
                // this layout are tested.
                NavMeshPath path;
                const Vector3 spot = room->Spots()[static_cast<size_t>(id)].Position;
                ASSERT_TRUE(nav.CalculatePath(hall, spot, NavArea::AllAreas, path));
                // A path can be found and still stop short of its goal, so the status must be
                // Complete and the last corner must lie within the 0.7 at which a hider holds a
                // spot.
                EXPECT_EQ(path.Status, NavMeshPathStatus::Complete) << room->DisplayName() << " spot " << id;
                EXPECT_LT(math::Distance(path.Corners.back(), spot), 0.7f) << room->DisplayName() << " spot " << id;
            }
    }
}

}  // namespace
}  // namespace hideout::test
