// The guide arrow: it leads to the nearest free item, to the nearest drop-off point once none lies
// free (or while the tutorial's override is on), and back to an item as soon as one is free again;
// it lies flat a few metres ahead of the player along the walking path; and the item it points at
// is the player's: a bot walking over it leaves it there.
#include <cmath>

#include "SurvivalFixture.h"
#include "gameplay/survival/ArrowControllerZuro.h"
#include "gameplay/survival/BotCollectorControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"

namespace hideout::test {
namespace {

class GuideArrow : public SurvivalFixture {
public:
    ArrowControllerZuro& Arrow() { return *Player().arrow.Get(); }
    // Every item lying free now.
    std::vector<PickUpItemControllerZuro*> FreeItems() {
        std::vector<PickUpItemControllerZuro*> free;
        for (const auto& h : match->PickupItems())
            if (PickUpItemControllerZuro* item = h.Get(); item && item->State == PickUpItemState::NotPickedUp)
                free.push_back(item);
        return free;
    }
};

TEST_F(GuideArrow, ItLeadsToTheNearestFreeItemThenToADropOffPointAndBack) {
    HoldMonsters();
    ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
    ASSERT_TRUE(Arrow().IsSetup());
    const Vector3 here{0.f, 0.f, -3.f};
    PutPlayer(here);
    Frames(1);

    PickUpItemControllerZuro* nearest = match->GetItemClosestToCollect(here);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(Arrow().TargetItem(), nearest);
    EXPECT_EQ(Arrow().TargetPosition(), nearest->GetTransform().Position());
    // Flat on the ground ahead of the player, 6 m out and 0.5 up, turned along the path.
    const Vector3 at = Arrow().GetTransform().Position();
    EXPECT_NEAR(std::hypot(at.x - here.x, at.z - here.z), ArrowControllerZuro::Ahead, 0.05f);
    EXPECT_NEAR(at.y - Player().GetTransform().Position().y, ArrowControllerZuro::Height, 0.05f);
    const Vector3 ahead = glm::normalize(Vector3{at.x - here.x, 0.f, at.z - here.z});
    EXPECT_GT(glm::dot(Arrow().GetTransform().Forward(), ahead), 0.999f);

    // Nothing lies free: the player holds everything. The arrow leads to the nearest point.
    for (PickUpItemControllerZuro* item : FreeItems()) Player().CollectItem(*item);
    ASSERT_TRUE(FreeItems().empty());
    Frames(1);
    const DropOffPosControllerZuro* point = match->GetClosestDropOffPos(Player().GetTransform().Position());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(Arrow().TargetItem(), nullptr);
    EXPECT_EQ(Arrow().GetTargetItemId(), -1);
    EXPECT_EQ(Arrow().TargetPosition(), point->WayIn());

    // Caught, the player drops them all: the nearest item is led to again.
    Player().DropItem();
    Seconds(1.5);  // they have come to rest
    PickUpItemControllerZuro* again = match->GetItemClosestToCollect(Player().GetTransform().Position());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Arrow().TargetItem(), again);

    // The tutorial's "Drop here": the point, whatever lies free.
    Arrow().SetOverrideDropOff(true);
    Frames(1);
    EXPECT_EQ(Arrow().TargetPosition(), point->WayIn());
    Arrow().SetOverrideDropOff(false);
    Frames(1);
    EXPECT_EQ(Arrow().TargetItem(), again);
}

TEST_F(GuideArrow, ABotWalkingOverTheItemTheArrowPointsAtLeavesIt) {
    HoldMonsters();
    ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
    PutPlayer({0.f, 0.f, -3.f});
    Frames(1);
    PickUpItemControllerZuro* mine = Arrow().TargetItem();
    ASSERT_NE(mine, nullptr);
    BotCollectorControllerZuro* bot = nullptr;
    for (const auto& h : match->Collectors())
        if ((bot = dynamic_cast<BotCollectorControllerZuro*>(h.Get()))) break;
    ASSERT_NE(bot, nullptr);
    const int before = bot->NumHoldItems();
    bot->GetComponent<NavMeshAgent>()->Warp(mine->GetTransform().Position());
    Frames(3);
    EXPECT_EQ(mine->State, PickUpItemState::NotPickedUp);
    EXPECT_EQ(bot->NumHoldItems(), before);
    EXPECT_NE(bot->TargetItem(), mine) << "never its choice either";
}

}  // namespace
}  // namespace hideout::test
