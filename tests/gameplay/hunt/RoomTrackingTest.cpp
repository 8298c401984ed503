// Room tracking: an object counts in the nearest room among the room volumes it is inside.
#include <vector>

#include "HuntFixture.h"
#include "platform/physics/BoxCollider.h"

namespace hideout::test {
namespace {

// Two rooms side by side whose volumes overlap by a metre round the door at x = 0, as a door
// frame's volumes may: room A west (centre x = -5), room B east (centre x = 5).
class RoomTracking : public HuntFixture {
public:
    // Volume A runs from x = -10 to 0.5 and volume B from -0.5 to 10, so a metre round the door
    // lies in both. The room objects stand at -5 and 5, which puts the point where the nearer room
    // changes at x = 0.
    void SetUp() override {
        HuntFixture::SetUp();
        a = MakeRoom(1, {-5.f, 0.f, 0.f}, {-4.75f, 2.5f, 0.f}, {10.5f, 5.f, 10.f});
        b = MakeRoom(2, {5.f, 0.f, 0.f}, {4.75f, 2.5f, 0.f}, {10.5f, 5.f, 10.f});
    }
    RoomControllerZuro* MakeRoom(int id, const Vector3& centre, const Vector3& volume, const Vector3& size) {
        GameObject* go = world.CreateGameObject("Room " + std::to_string(id));
        go->SetLayer(GameLayers::Room);
        go->transform.SetPosition(centre);
        // The collider's centre is relative to the room object, so the volume's world position is
        // turned into an offset: for room A, -4.75 - (-5) = 0.25 along x.
        go->AddComponent<BoxCollider>(volume - centre, size)->SetTrigger(true);
        auto* room = go->AddComponent<RoomControllerZuro>();
        room->Configure(id, 0, "Room " + std::to_string(id), {});
        return room;
    }
    // Counts entries instead of asking whether the object is listed, so that a double entry shows
    // up as 2.
    static int Count(const RoomControllerZuro& room, const BaseObjectControllerZuro* ob) {
        int n = 0;
        for (const InRoomObjectData& e : room.InRoomCharacter()) n += e.ObjectController.Get() == ob;
        return n;
    }
    RoomControllerZuro* a = nullptr;
    RoomControllerZuro* b = nullptr;
};

TEST_F(RoomTracking, WalkingThroughTheDoorMovesTheObjectFromOneRoomToTheOtherOnce) {
    TestCharacter* walker = Character({-3.f, 0.f, 0.f});
    walker->OnStartPlay();
    Frames(2);
    ASSERT_EQ(walker->CurRoomId(), 1);
    EXPECT_EQ(Count(*a, walker), 1);
    std::vector<int> rooms{walker->CurRoomId()};
    float changedAt = 0.f;
    // One frame per 0.1 m keeps the walker in the overlap for about ten frames, long enough for a
    // wavering choice between the two rooms to add extra entries to `rooms`.
    for (float x = -3.f; x <= 3.f; x += 0.1f) {
        walker->GetTransform().SetPosition({x, 0.f, 0.f});
        Frames(1);
        if (walker->CurRoomId() != rooms.back()) {
            rooms.push_back(walker->CurRoomId());
            changedAt = x;
        }
        EXPECT_EQ(Count(*a, walker) + Count(*b, walker), 1) << "listed in exactly one room at x " << x;
    }
    EXPECT_EQ(rooms, (std::vector<int>{1, 2})) << "one move, no flapping in the overlap";
    EXPECT_GT(changedAt, 0.f) << "inside both volumes the room with the nearer centre counts";
    // About two steps of slack past the midpoint. Volume A ends only at 0.5, so a change caused
    // merely by leaving A would come too late to pass.
    EXPECT_LT(changedAt, 0.25f);
    EXPECT_EQ(Count(*a, walker), 0);
    EXPECT_EQ(Count(*b, walker), 1);
}

TEST_F(RoomTracking, LeavingEveryVolumeLeavesTheRoom) {
    TestCharacter* walker = Character({4.f, 0.f, 1.f});
    walker->OnStartPlay();
    Frames(2);
    ASSERT_EQ(walker->CurRoomId(), 2);
    // Volume B ends at x = 10, so this jump leaves it without entering another.
    walker->GetTransform().SetPosition({40.f, 0.f, 1.f});
    Frames(2);
    EXPECT_EQ(walker->CurRoomId(), -1);
    EXPECT_EQ(walker->CurInRoom(), nullptr);
    EXPECT_EQ(Count(*b, walker), 0);
    EXPECT_EQ(walker->InRoomVolumeCount(), 0u);
}

TEST_F(RoomTracking, AnObjectThatIsNotPlayingKeepsItsRoomUntilItPlays) {
    TestCharacter* walker = Character({-4.f, 0.f, 0.f});
    Frames(2);
    EXPECT_EQ(walker->CurRoomId(), -1) << "not playing: not tracked";
    EXPECT_EQ(walker->InRoomVolumeCount(), 1u) << "the volumes it is inside are still noted";
    // The walker stands still, so it enters nothing new from here on: its room has to come from
    // the volume noted before play.
    walker->OnStartPlay();
    Frames(1);
    EXPECT_EQ(walker->CurRoomId(), 1);
}

TEST_F(RoomTracking, AnObjectSetUpInAStartRoomCountsThereWithoutWaitingForTheVolumes) {
    auto* prop = pool->GetPoolObject<BaseObjectControllerZuro>(RoomControllerZuro::PropPoolId);
    ASSERT_NE(prop, nullptr);
    prop->Setup(0, {-6.f, 0.f, 2.f}, a, {});
    // No frame has been stepped since Setup, so the room and its volume come from the start room
    // passed in, not from a physics contact.
    EXPECT_EQ(prop->CurInRoom(), a);
    EXPECT_EQ(prop->InRoomVolumeCount(), 1u) << "the start room's own volume";
    prop->OnStartPlay();
    Frames(3);
    EXPECT_EQ(prop->CurInRoom(), a);
    EXPECT_EQ(prop->InRoomVolumeCount(), 1u) << "entering the same volume again adds nothing";
}

}  // namespace
}  // namespace hideout::test
