// Rooms and the map's services: props on spots, free spots handed out and given back, the next
// room for a seeker, and the mended faults (no endless loops, a room type without a row, a second
// return of a free prop).
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "HuntFixture.h"
#include "gameplay/models/BoxModelControllerZuro.h"
#include "platform/physics/BoxCollider.h"

namespace hideout::test {
namespace {

// Tests that need exact spots build small rooms with Room and join them with Map. Those about
// placing over a whole house or about shares of draws use the shipped house.
class Rooms : public HuntFixture {
public:
    // A room with one box volume at `centre` (on the floor) and spots given relative to it.
    RoomControllerZuro* Room(int id, const Vector3& centre, const std::vector<Vector3>& spots, int type = 0,
                             const Vector3& size = {10.f, 5.f, 10.f}) {
        GameObject* go = world.CreateGameObject("Room " + std::to_string(id));
        go->SetLayer(GameLayers::Room);
        go->transform.SetPosition(centre);
        // An offset of 2.5 is half the height of 5, so the default volume stands on the floor from
        // y = 0 to 5.
        go->AddComponent<BoxCollider>(Vector3{0.f, 2.5f, 0.f}, size)->SetTrigger(true);
        auto* room = go->AddComponent<RoomControllerZuro>();
        std::vector<RoomSpot> s;
        // Spots are kept in world coordinates: {-1, 0, 2} in a room at x = 20 becomes {19, 0, 2}.
        for (const Vector3& p : spots) s.push_back({centre + p, math::Identity});
        room->Configure(id, type, "Room " + std::to_string(id), std::move(s));
        return room;
    }
    MapControllerHuntZuro* Map(const std::vector<RoomControllerZuro*>& rooms) {
        auto* map = world.CreateGameObject("Map")->AddComponent<MapControllerHuntZuro>();
        // The first room doubles as the start room. An empty list is allowed and gives a map
        // without one.
        map->Configure(rooms, rooms.empty() ? nullptr : rooms.front(), nullptr, nullptr, "test");
        return map;
    }
    // Every prop of the pool in use, by the room it stands in.
    static std::vector<const BaseObjectControllerZuro*> PropsOf(const RoomControllerZuro& room) {
        std::vector<const BaseObjectControllerZuro*> out;
        for (const InRoomObjectData& e : room.InRoomCharacter()) out.push_back(e.ObjectController.Get());
        return out;
    }
};

TEST_F(Rooms, PropsStandOnlyOnTheirRoomsSpotsAndNeverTwoOnOne) {
    MapControllerHuntZuro* house = ShippedHouse();
    ASSERT_NE(house, nullptr);
    // Placing is random, so several fixed seeds cover different layouts while a failing one can be
    // repeated.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        world.GetRandom().SetSeed(seed);
        // Props of the previous seed must leave their rooms first, or they would be counted with
        // the new ones.
        pool->RecycleAll();
        house->SetupGame();
        Frames(3);  // the props play: room tracking must keep each where it was put
        int placed = 0;
        for (RoomControllerZuro* room : house->Rooms()) {
            const int n = static_cast<int>(room->Spots().size());
            std::set<int> used;
            for (const BaseObjectControllerZuro* prop : PropsOf(*room)) {
                ASSERT_NE(prop, nullptr);
                EXPECT_EQ(prop->CurInRoom(), room) << room->DisplayName();
                // Finds the spot by position, within a millimetre, because the prop is not asked
                // for its index. -1 stays when the prop stands on none of them.
                int spot = -1;
                for (int s = 0; s < n; ++s)
                    if (math::Distance(prop->GetTransform().Position(),
                                       room->Spots()[static_cast<size_t>(s)].Position) < 1e-3f)
                        spot = s;
                EXPECT_GE(spot, 0) << room->DisplayName() << ": a prop off the room's spots";
                // insert reports false when the index is already in the set, which is how a second
                // prop on one spot is caught.
                EXPECT_TRUE(used.insert(spot).second) << room->DisplayName() << ": two props on spot " << spot;
                EXPECT_GE(prop->CurObjectId(), 0);
                EXPECT_LT(prop->CurObjectId(), 16);
                ASSERT_NE(prop->ObjectModel(), nullptr);
                EXPECT_FLOAT_EQ(prop->ObjectModel()->GetTransform().LocalScale().x, 10.f);
            }
            const int count = static_cast<int>(used.size());
            // Both bounds use whole-number division: a room of 7 spots may hold 7 / 2 = 3 to 14 /
            // 3 = 4 props.
            EXPECT_GE(count, n / 2) << room->DisplayName();
            EXPECT_LE(count, (2 * n) / 3) << room->DisplayName();
            // The free spots are exactly the others.
            std::set<int> free(room->AvalablePos().begin(), room->AvalablePos().end());
            EXPECT_EQ(free.size(), room->AvalablePos().size());
            // Each count is 0 or 1, so being unequal means that the spot is in exactly one of the
            // two sets: used or free, never both and never neither.
            for (int s = 0; s < n; ++s) EXPECT_NE(free.count(s), used.count(s)) << room->DisplayName() << " spot " << s;
            placed += count;
        }
        // The sum over the rooms must match the pool, so a prop taken from the pool but listed in
        // no room would be noticed here.
        EXPECT_EQ(placed, pool->InUseCount(RoomControllerZuro::PropPoolId));
    }
}

TEST_F(Rooms, ThePropCountIsAFlooredDrawBetweenHalfAndTwoThirdsOfTheSpots) {
    // The bounds before flooring are n / 2 and 2n / 3. For 9 spots that is 4.5 to 6: a draw below
    // 5 gives 4, one from 5 up gives 5, and 6 needs the very top of the range. One spot gives 0.5
    // to 0.67, so always 0.
    const struct {
        int Spots;
        std::set<int> Allowed;
        int Usual;  // what almost every draw gives
    } rows[] = {{1, {0}, 0}, {2, {1}, 1}, {3, {1, 2}, 1}, {6, {3, 4}, 3}, {9, {4, 5, 6}, 5}};
    for (const auto& row : rows) {
        std::vector<Vector3> spots;
        for (int i = 0; i < row.Spots; ++i) spots.push_back({-4.f + static_cast<float>(i), 0.f, 0.f});
        // The spot count serves as the room id and also sets the rooms 100 m or more apart, so
        // that their 10 m volumes cannot overlap.
        RoomControllerZuro* room = Room(row.Spots, {100.f * static_cast<float>(row.Spots), 0.f, 0.f}, spots);
        std::map<int, int> seen;
        for (int k = 0; k < 60; ++k) {
            pool->RecycleAll();
            room->Setup();
            ++seen[static_cast<int>(room->InRoomCharacter().size())];
        }
        for (const auto& [count, times] : seen)
            EXPECT_TRUE(row.Allowed.count(count)) << row.Spots << " spots gave " << count << " props";
        // Half of the 60 draws is a loose bound. Even for 9 spots, an even draw gives 5 about two
        // times in three, or some 40 times.
        EXPECT_GE(seen[row.Usual], 30) << row.Spots << " spots";
    }
}

TEST_F(Rooms, FreeSpotsAreHandedOutAndGivenBack) {
    // Two rooms of one spot each: one spot gives no prop, so both start free.
    RoomControllerZuro* a = Room(0, {0.f, 0.f, 0.f}, {{1.f, 0.f, 1.f}});
    RoomControllerZuro* b = Room(1, {20.f, 0.f, 0.f}, {{-1.f, 0.f, 2.f}});
    MapControllerHuntZuro* map = Map({a, b});
    // Room id, spot index, then the spot in world coordinates, which must agree with the two rooms
    // above: 20 - 1 = 19 for room 1.
    const BotHiderMoveData spotA{0, 0, {1.f, 0.f, 1.f}}, spotB{1, 0, {19.f, 0.f, 2.f}};
    // The rows run in order and each starts from the free spots the one before left. In the double
    // return both spots are taken at first; two returns less one arrival leave spot A on offer,
    // and the next arrival uses it up.
    const struct {
        const char* Name;
        std::function<void()> Act;
        std::optional<BotHiderMoveData> Next;  // what a hider bot asking now gets
    } rows[] = {
        {"all taken", [&] { map->OnHiderBotReachPos(spotA), map->OnHiderBotReachPos(spotB); }, std::nullopt},
        {"one freed", [&] { map->SetPosAvalable(spotB); }, spotB},
        {"taken again", [&] { map->OnHiderBotReachPos(spotB); }, std::nullopt},
        {"the same spot freed twice, taken once",
         [&] { map->SetPosAvalable(spotA), map->SetPosAvalable(spotA), map->OnHiderBotReachPos(spotA); }, spotA},
        {"and taken a second time", [&] { map->OnHiderBotReachPos(spotA); }, std::nullopt},
    };
    map->SetupGame();
    ASSERT_EQ(a->AvalablePos(), std::vector<int>{0});
    for (const auto& row : rows) {
        row.Act();
        // Asking does not reserve a spot, so five asks in a row must give the same answer.
        for (int ask = 0; ask < 5; ++ask) {
            const auto got = map->GetRandomHiderBotPos();
            ASSERT_EQ(got.has_value(), row.Next.has_value()) << row.Name;
            if (!got) continue;
            EXPECT_EQ(*got, *row.Next) << row.Name;
            EXPECT_EQ(got->Pos, row.Next->Pos) << row.Name;
            EXPECT_TRUE(map->CheckPosStillAvalable(*got)) << row.Name << ": handed out, still free until reached";
        }
    }
}

TEST_F(Rooms, WithNoFreeSpotAnywhereTheAskerGetsNoneAndOneErrorLine) {
    RoomControllerZuro* a = Room(0, {0.f, 0.f, 0.f}, {{1.f, 0.f, 1.f}});
    RoomControllerZuro* b = Room(1, {20.f, 0.f, 0.f}, {{-1.f, 0.f, 2.f}});
    MapControllerHuntZuro* map = Map({a, b});
    map->SetupGame();
    // Takes each room's single spot directly, leaving the map nothing to hand out.
    a->OnCharacterGetToRandomPos(0);
    b->OnCharacterGetToRandomPos(0);
    LogCapture log;
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(map->GetRandomHiderBotPos().has_value());
    EXPECT_EQ(log.Errors().size(), 1u) << "said once, not once per ask";
    // A successful ask is what arms the message again: the 200 failures gave one line, this spot
    // is found, and the failure after it gives the second.
    b->SetPosAvalable(0);
    const auto got = map->GetRandomHiderBotPos();
    ASSERT_TRUE(got.has_value()) << "the last free spot is always found";
    EXPECT_EQ(got->RoomId, 1);
    b->OnCharacterGetToRandomPos(0);
    EXPECT_FALSE(map->GetRandomHiderBotPos().has_value());
    EXPECT_EQ(log.Errors().size(), 2u) << "said again after a spot had been found";
}

// The only room is both empty and just searched, so a redraw that insisted on something better
// would loop for ever. The draw has to settle for that room, and a map without rooms has to answer
// null.
TEST_F(Rooms, TheNextRoomRedrawEndsWhenNoRoomOffersAnythingElse) {
    RoomControllerZuro* only = Room(3, {0.f, 0.f, 0.f}, {{1.f, 0.f, 1.f}});
    MapControllerHuntZuro* one = Map({only});
    EXPECT_EQ(one->GetRandomTargetRoom(TeamZuro::Hider, 3, -1), only) << "one empty room, just searched";
    EXPECT_EQ(one->GetRandomTargetRoom(TeamZuro::Hider, 3, 3), only) << "the player's room, just searched";
    EXPECT_EQ(one->GetRandomTargetRoom(TeamZuro::Seeker, 3, -1), only);
    EXPECT_EQ(Map({})->GetRandomTargetRoom(TeamZuro::Hider, -1, -1), nullptr);
}

TEST_F(Rooms, AHiderPlayersRoomIsTheNextRoomAboutHalfTheTime) {
    MapControllerHuntZuro* house = ShippedHouse();
    ASSERT_NE(house, nullptr);
    house->SetupGame();  // every room holds props: nothing to redraw for
    const int n = static_cast<int>(house->Rooms().size());
    // A fair draw gives each of the n rooms 1 / n. With ten rooms, say, half the draws plus a fair
    // tenth of the other half make 0.55, inside the first row's 0.5 to 0.65.
    const struct {
        TeamZuro Team;
        int PreRoom, PlayerRoom;
        double Low, High;  // share of draws that give the player's room
    } rows[] = {
        {TeamZuro::Hider, 0, 4, 0.5, 0.5 + 1.0 / n + 0.05},       // half the time, plus a fair draw
        {TeamZuro::Hider, 4, 4, 1.0 / n - 0.04, 1.0 / n + 0.04},  // just left it: a fair draw only
        {TeamZuro::Seeker, 0, 4, 1.0 / n - 0.04, 1.0 / n + 0.04},
        {TeamZuro::Hider, 0, -1, 1.0 / n - 0.04, 1.0 / n + 0.04},  // the player is in no room
    };
    for (const auto& row : rows) {
        int hits = 0;
        // With 3000 draws the standard deviation of a share is at most about 0.009, so the margin
        // of 0.04 is more than four of them and chance alone rarely breaks a row.
        const int draws = 3000;
        for (int i = 0; i < draws; ++i) {
            RoomControllerZuro* r = house->GetRandomTargetRoom(row.Team, row.PreRoom, row.PlayerRoom);
            ASSERT_NE(r, nullptr);
            // Room 4 is the one counted in each row, also where the player is in no room, so that
            // the last row measures its plain fair share.
            hits += r->RoomId() == 4;
        }
        const double share = static_cast<double>(hits) / draws;
        EXPECT_GE(share, row.Low) << "pre " << row.PreRoom << " player " << row.PlayerRoom;
        EXPECT_LE(share, row.High) << "pre " << row.PreRoom << " player " << row.PlayerRoom;
    }
}

TEST_F(Rooms, ARoomTypeWithoutARowPlaysWithMatchValuesOfZero) {
    // Three spots guarantee at least 3 / 2 = 1 prop, which the check of the match rates below
    // needs. Type 42 is the one without a row.
    RoomControllerZuro* odd = Room(5, {0.f, 0.f, 0.f}, {{-3.f, 0.f, -3.f}, {3.f, 0.f, -3.f}, {0.f, 0.f, 3.f}}, 42);
    LogCapture log;
    odd->Setup();
    EXPECT_TRUE(log.ContainsError("no row for room type 42"));
    // One zero for each of the 16 object ids, so looking up a prop's value by its id stays within
    // the list.
    EXPECT_EQ(odd->ObjectMatchData(), std::vector<int>(16, 0));
    ASSERT_FALSE(odd->InRoomCharacter().empty()) << "the room still places its props";
    for (const InRoomObjectData& e : odd->InRoomCharacter()) EXPECT_EQ(e.MatchRate, 0);
    // A room whose type has a row takes that row's values.
    RoomControllerZuro* kitchen = Room(6, {30.f, 0.f, 0.f}, {{0.f, 0.f, 0.f}}, 2);
    // A single spot gives no prop, so only the row's values are compared here.
    kitchen->Setup();
    EXPECT_EQ(kitchen->ObjectMatchData(), data->RoomData->Data[2].ObjectMatchValue);
}

// A returned prop must let go of its model, since the pool may hand that model to another user
// while the prop is still free. The test returns the prop again in two such situations.
TEST_F(Rooms, ReturningAPropThatIsAlreadyBackChangesNothing) {
    RoomControllerZuro* room = Room(0, {0.f, 0.f, 0.f}, {{1.f, 0.f, 1.f}});
    auto* prop = pool->GetPoolObject<BaseObjectControllerZuro>(RoomControllerZuro::PropPoolId);
    ASSERT_NE(prop, nullptr);
    prop->Setup(3, {1.f, 0.f, 1.f}, room, {});
    room->AddObject(prop);
    BoxModelControllerZuro* model = prop->ObjectModel();
    ASSERT_NE(model, nullptr);
    prop->TurnOffObject();
    EXPECT_TRUE(prop->IsFree());
    EXPECT_TRUE(model->IsFree()) << "its model went back with it";
    EXPECT_FALSE(room->Contains(prop));
    EXPECT_EQ(prop->CurInRoom(), nullptr);
    // The model is handed to someone else; the free prop is returned again (RecycleAll does).
    auto* other = pool->GetPoolObject<BoxModelControllerZuro>(9);
    // Getting the very same model back is the precondition: with a different one, the returns
    // below would prove nothing.
    ASSERT_EQ(other, model) << "the first free box model";
    LogCapture log;
    prop->TurnOffObject();
    pool->RecycleAll();  // returns `other` too, as it is in use
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(prop->IsFree());
    EXPECT_EQ(prop->ObjectModel(), nullptr);
    auto* again = pool->GetPoolObject<BoxModelControllerZuro>(9);
    EXPECT_EQ(again, model);
    // This time no RecycleAll follows, so if the model were free afterwards, only the prop's own
    // return could have freed it.
    prop->TurnOffObject();
    EXPECT_FALSE(again->IsFree()) << "a free prop's return never takes back a model that is someone else's";
}

// Two spots give exactly one prop (2 / 2 = 1 and 4 / 3 = 1), so the list is prop, hider, seeker
// and the targets are prop, hider.
TEST_F(Rooms, AStrikeTargetListLeavesOutSeekers) {
    RoomControllerZuro* room = Room(0, {0.f, 0.f, 0.f}, {{-3.f, 0.f, -3.f}, {3.f, 0.f, -3.f}});
    room->Setup();
    TestCharacter* hider = Character({1.f, 0.f, 2.f});
    TestCharacter* seeker = Character({-1.f, 0.f, 2.f}, true);
    room->AddObject(hider);
    room->AddObject(seeker);
    const auto targets = room->GetObjectPos();
    // The seeker was added last, so leaving it out makes the hider the last target, while the last
    // entry of the room's own list is still the seeker.
    ASSERT_EQ(targets.size(), room->InRoomCharacter().size() - 1);
    EXPECT_EQ(targets.back().Get(), &hider->GetGameObject()) << "in list order, the seeker left out";
    EXPECT_EQ(room->InRoomCharacter().back().MatchRate, 100) << "a character in its own shape";
}

}  // namespace
}  // namespace hideout::test
