// Items and drop-off points: picked up by touch into the stack, delivered on a point's slots (past
// the last slot they stack up), dropped by a dying collector, delivered at once when taken inside a
// point, and the points of the mode's kind set up with their decorative items.
#include <cmath>

#include "SurvivalFixture.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "platform/physics/Rigidbody.h"

namespace hideout::test {
namespace {

class PickUpDropOff : public SurvivalFixture {
public:
    // A free item of the mode's kind lying at `at`.
    PickUpItemControllerZuro* Item(const Vector3& at) {
        auto* item = pool->GetPoolObject<PickUpItemControllerZuro>(10);
        EXPECT_NE(item, nullptr);
        if (!item) return nullptr;
        item->Setup();
        item->GetTransform().SetPosition(at);
        return item;
    }
    // Where a collector standing by the point is inside its trigger.
    Vector3 AtPoint(const DropOffPosControllerZuro& point) {
        return point.GetTransform().Position() + point.GetTransform().Forward() * 2.4f;
    }
};

TEST_F(PickUpDropOff, AnItemTouchedIsCarriedAndDeliveredOnTheNextSlot) {
    // During the countdown the bots are shut in the pen; the player is put outside.
    ASSERT_TRUE(Play(0));
    std::vector<std::pair<int, int>> delivered;
    match->OnItemDropOff.Add([&](int d, int n) { delivered.emplace_back(d, n); });
    PickUpItemControllerZuro* item = match->PickupItems().front().Get();
    Seconds(1);  // it settles
    EXPECT_LT(item->GetTransform().Position().y, 0.45f);
    PutPlayer(item->GetTransform().Position());
    EXPECT_EQ(item->State, PickUpItemState::PickedUp);
    ASSERT_EQ(Player().NumHoldItems(), 1);
    EXPECT_EQ(item->GetTransform().Parent(), &Player().HoldItemParent());
    EXPECT_FALSE(item->collider->Enabled());

    DropOffPosControllerZuro* point = Map().DropOffPoints().front();
    PutPlayer(AtPoint(*point));
    EXPECT_EQ(Player().NumHoldItems(), 0);
    EXPECT_EQ(item->State, PickUpItemState::Collected);
    EXPECT_EQ(point->NumCollectedItem(), 1);
    EXPECT_LT(math::Distance(item->GetTransform().Position(), point->SlotPose(0).Position), 0.001f);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered.front(), std::make_pair(1, Mode(0).NumItemCollect));
}

// One touch of a point delivers the whole stack, each item on its own slot and each counted; with
// the last needed item among them the match is won during that touch.
TEST_F(PickUpDropOff, ACarriedStackIsDeliveredInOneTouchAndCanWinTheMatch) {
    HoldMonsters();
    ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
    PutPlayer({30.f, 0.f, 30.f});
    std::vector<PickUpItemControllerZuro*> stack;
    for (int i = 0; i < 3; ++i) {
        stack.push_back(Item({30.f, 5.f, 30.f}));
        Player().CollectItem(*stack.back());
    }
    DropOffPosControllerZuro* point = Map().DropOffPoints().front();
    const int needed = Mode(0).NumItemCollect;
    for (int i = 0; i < needed - 2; ++i) match->OnItemCollected();  // the bots' share so far
    std::vector<int> counted;
    match->OnItemDropOff.Add([&](int d, int) { counted.push_back(d); });
    PutPlayer(AtPoint(*point));
    EXPECT_EQ(Player().NumHoldItems(), 0);
    EXPECT_EQ(counted, (std::vector<int>{needed - 1, needed, needed + 1}));
    EXPECT_EQ(match->Phase(), SurvivalPhase::Won);
    EXPECT_EQ(Player().Delivered(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stack[static_cast<size_t>(i)]->State, PickUpItemState::Collected);
        EXPECT_LT(math::Distance(stack[static_cast<size_t>(i)]->GetTransform().Position(), point->SlotPose(i).Position),
                  0.001f)
            << "item " << i << " on slot " << i;
    }
}

TEST_F(PickUpDropOff, FiveItemsStackTwoWideTwoHighAndBackwards) {
    ASSERT_TRUE(Play(0));
    const Vector3 expected[] = {
        {-0.5f, 0.f, 0.f}, {0.5f, 0.f, 0.f}, {-0.5f, 1.f, 0.f}, {0.5f, 1.f, 0.f}, {0.f, 0.f, -1.f}};
    std::vector<PickUpItemControllerZuro*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(Item({30.f, 0.5f, 30.f}));
        Player().CollectItem(*items.back());
    }
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_LT(math::Distance(items[i]->GetTransform().LocalPosition(), expected[i]), 1e-4f) << "item " << i;
}

TEST_F(PickUpDropOff, DeliveriesPastTheLastSlotStillCountAndStackOnIt) {
    ASSERT_TRUE(Play(0));
    DropOffPosControllerZuro* point = Map().DropOffPoints().front();
    const int slots = static_cast<int>(point->collectedItemPos.size());
    ASSERT_EQ(slots, DropOffShape::SlotCount);
    std::vector<Pose> poses;
    for (int i = 0; i < slots + 2; ++i) poses.push_back(point->GetItemPos());
    EXPECT_EQ(point->NumCollectedItem(), slots + 2);
    EXPECT_EQ(match->NumItemCollected(), slots + 2);
    const Vector3 last = point->SlotPose(slots - 1).Position;
    const struct {
        int Delivery;
        float Above;
    } rows[] = {{slots - 1, 0.f},
                {slots, DropOffPosControllerZuro::OverflowStep},
                {slots + 1, 2.f * DropOffPosControllerZuro::OverflowStep}};
    for (const auto& row : rows) {
        const Vector3 p = poses[static_cast<size_t>(row.Delivery)].Position;
        EXPECT_NEAR(p.x, last.x, 1e-4f);
        EXPECT_NEAR(p.z, last.z, 1e-4f);
        EXPECT_NEAR(p.y, last.y + row.Above, 1e-4f) << "delivery " << row.Delivery;
    }
}

TEST_F(PickUpDropOff, AnItemTakenInsideAPointIsDeliveredAtOnce) {
    ASSERT_TRUE(Play(0));
    DropOffPosControllerZuro* point = Map().DropOffPoints().front();
    PutPlayer(AtPoint(*point));
    PickUpItemControllerZuro* item = Item(Player().GetTransform().Position() + Vector3{0.3f, 0.5f, 0.f});
    Frames(3);
    EXPECT_EQ(item->State, PickUpItemState::Collected);
    EXPECT_EQ(point->NumCollectedItem(), 1);
    EXPECT_EQ(Player().NumHoldItems(), 0);
}

TEST_F(PickUpDropOff, ADyingCollectorDropsItsItemsToTheGroundForAnyone) {
    ASSERT_TRUE(Play(0));
    PutPlayer({30.f, 0.f, 30.f});
    PickUpItemControllerZuro* a = match->PickupItems()[0].Get();
    PickUpItemControllerZuro* b = match->PickupItems()[1].Get();
    Player().CollectItem(*a);
    Player().CollectItem(*b);
    Player().OnAttacked();
    for (PickUpItemControllerZuro* item : {a, b}) {
        EXPECT_EQ(item->State, PickUpItemState::NotPickedUp);
        EXPECT_EQ(item->GetTransform().Parent(), &pool->GetTransform());
        EXPECT_FALSE(item->rigi->IsKinematic());
    }
    Seconds(1.5);
    for (PickUpItemControllerZuro* item : {a, b}) {
        EXPECT_LT(item->GetTransform().Position().y, 1.0f) << "fallen from the carrying height";
        EXPECT_LT(math::Distance(item->GetTransform().Position(), {30.f, 0.4f, 30.f}), 2.5f);
    }
    PickUpItemControllerZuro* nearest = match->GetItemClosestToCollect({30.f, 0.f, 30.f});
    EXPECT_TRUE(nearest == a || nearest == b) << "free again, the nearest of the match's items";
}

// A caught collector's items fall round it. One that comes to rest where no collector can touch
// it (bounced into the duck pond, cut out of the walkable ground, or onto the slide tower) or falls
// through the ground is put back on the walkable ground where its carrier stood; one that lands on
// open ground stays where it fell. Either way a collector walking up to it picks it up.
TEST_F(PickUpDropOff, AnItemLetGoOutOfReachIsPutBackWithinReach) {
    HoldMonsters();
    ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
    const Vector3 open{10.f, 0.f, -20.f};
    const struct {
        const char* Case;
        Vector3 Carrier;  // where its carrier stood, on walkable ground
        Vector3 LandsAt;  // where it is thrown on its fall
        int PutBack;      // times it is put back
    } rows[] = {{"on open ground", open, open + Vector3{0.5f, 2.f, 0.f}, 0},
                {"into the duck pond", {-14.5f, 0.f, -26.f}, {-20.f, 0.5f, -26.f}, 1},
                {"onto the slide tower", {26.f, 0.f, 28.f}, {22.f, 3.7f, 28.f}, 1},
                {"through the ground", open, open - Vector3{0.f, 20.f, 0.f}, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        PutPlayer({-30.f, 0.f, 30.f});
        PickUpItemControllerZuro* item = Item({0.f, 0.5f, 0.f});
        GameObject* carrier = world.CreateGameObject("Carrier");
        carrier->transform.SetPosition(row.Carrier);
        item->Collect(carrier->transform, {0.f, 2.3f, 0.f});
        item->Drop();
        world.Destroy(carrier);
        item->GetTransform().SetPosition(row.LandsAt);
        Seconds(3);
        EXPECT_EQ(item->PutBackCount(), row.PutBack);
        EXPECT_EQ(item->State, PickUpItemState::NotPickedUp);
        const Vector3 at = item->GetTransform().Position();
        const Vector3 near = row.PutBack ? row.Carrier : row.LandsAt;
        EXPECT_LT(std::hypot(at.x - near.x, at.z - near.z), 1.f);
        ASSERT_TRUE(item->InReach()) << "at " << at.x << ", " << at.y << ", " << at.z;
        PutPlayer(at);
        EXPECT_EQ(item->State, PickUpItemState::PickedUp) << "a collector walking up to it takes it";
        Player().DropItem();
        item->TurnOffObject();
    }
}

TEST_F(PickUpDropOff, TheModesKindOfPointsIsSetUpAndTheOtherSwitchedOff) {
    const struct {
        int Mode;
        DropOffType Used;
    } rows[] = {{0, DropOffType::Tower}, {1, DropOffType::Rack}};
    for (const auto& row : rows) {
        SCOPED_TRACE(Mode(row.Mode).ModeName);
        ASSERT_TRUE(Play(row.Mode));
        const MapControllerZuro& map = Map();
        const auto& used = row.Used == DropOffType::Rack ? map.rackDropOffPos : map.towerDropOffPos;
        const auto& other = row.Used == DropOffType::Rack ? map.towerDropOffPos : map.rackDropOffPos;
        EXPECT_EQ(map.DropOffPoints().size(), used.size());
        for (const auto& p : used) {
            EXPECT_TRUE(p->GetGameObject().ActiveSelf());
            EXPECT_EQ(p->NumCollectedItem(), 0);
        }
        for (const auto& p : other) EXPECT_FALSE(p->GetGameObject().ActiveSelf());
        int decorative = 0;
        for (const auto& h : pool->Instances(Mode(row.Mode).ItemCollectPoolId))
            if (h && !h->IsFree() &&
                static_cast<PickUpItemControllerZuro*>(h.Get())->State == PickUpItemState::Collected)
                ++decorative;
        EXPECT_EQ(decorative, static_cast<int>(used.size()) * DropOffShape::ExtraCount);
        match->OnLeaveGame();
    }
}

}  // namespace
}  // namespace hideout::test
