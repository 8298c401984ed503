// The Hunt pick-up item: it drops and lands, a hider takes it, anyone else leaves it, it goes back
// to the pool on its own.
#include "HuntFixture.h"
#include "gameplay/hunt/ItemControllerZuro.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace hideout::test {
namespace {

class Item : public HuntFixture {
public:
    static constexpr int ItemPool = 8;
    // A failed EXPECT does not end the test, and ASSERT cannot be used in a function that returns
    // a value. The helper therefore returns null and leaves it to its callers to assert.
    ItemControllerZuro* Drop(const Vector3& at, TeamZuro player = TeamZuro::Hider) {
        auto* item = pool->GetPoolObject<ItemControllerZuro>(ItemPool);
        EXPECT_NE(item, nullptr);
        if (!item) return nullptr;
        item->GetTransform().SetPosition(at + Vector3{0.f, 4.f, 0.f});  // as the spawner places it
        // Called after the position is set, so that the fall starts from 4 m above the landing
        // point.
        item->Setup(player);
        return item;
    }
};

TEST_F(Item, ItFallsToTheFloorAndTipsOverAsItLands) {
    ItemControllerZuro* item = Drop({3.f, 0.f, 3.f});
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsDropping());
    EXPECT_TRUE(item->itemRenderer->Enabled());
    EXPECT_TRUE(item->itemCollider->Enabled());
    Seconds(0.3);
    // With an in-quint curve the height is 4 * (1 - u^5), where u is the elapsed share of the
    // fall. It stays above 2 until u is about 0.87.
    EXPECT_GT(item->GetTransform().Position().y, 2.f) << "an in-quint fall is slow at first";
    Seconds(0.4);
    EXPECT_FLOAT_EQ(item->GetTransform().Position().y, 0.f);
    const Vector3 tip = item->cube->transform.LocalEulerAngles();
    // The angle may be read as -90 or as 270, which is the same rotation. Adding 360 and taking
    // the remainder turns both into 270.
    EXPECT_NEAR(std::fmod(tip.x + 360.f, 360.f), 270.f, 0.01f);
    EXPECT_FALSE(item->IsDropping());
}

TEST_F(Item, TheHintShowsForAHiderPlayerOnly) {
    const struct {
        TeamZuro Player;
        bool Hint;
    } rows[] = {{TeamZuro::Hider, true}, {TeamZuro::Seeker, false}};
    for (const auto& row : rows) {
        ItemControllerZuro* item = Drop({0.f, 0.f, 0.f}, row.Player);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->tutorial->ActiveSelf(), row.Hint);
        // Hands the item back, so the next row starts with none left lying from this one.
        item->TurnOffObject();
    }
}

TEST_F(Item, AHiderTakesItAndASeekerOrAPropLeavesIt) {
    const struct {
        const char* Who;
        bool Seeker;
        bool Takes;
    } rows[] = {{"hider", false, true}, {"seeker", true, false}};
    for (const auto& row : rows) {
        // The flag becomes 0 or 1, so the hider's row plays at x = 0 and the seeker's at x = 10,
        // out of each other's reach.
        const Vector3 at{10.f * static_cast<float>(row.Seeker), 0.f, 0.f};
        ItemControllerZuro* item = Drop(at);
        ASSERT_NE(item, nullptr);
        BaseObjectControllerZuro* taker = nullptr;
        item->OnTaken.Add([&](BaseObjectControllerZuro* who) { taker = who; });
        Seconds(0.6);
        // Taken as a baseline, because a burst from an earlier row may still be in use; only the
        // increase counts.
        const int bursts = pool->InUseCount(ItemControllerZuro::PickUpEffectPool);
        TestCharacter* c = Character(at, row.Seeker);
        Frames(2);
        // For a seeker, TestCharacter::CollectItem() returns false without counting, so the item
        // must stay untaken, visible and without a burst.
        EXPECT_EQ(item->IsTaken(), row.Takes) << row.Who;
        EXPECT_EQ(c->Taken, row.Takes ? 1 : 0) << row.Who;
        EXPECT_EQ(taker, row.Takes ? c : nullptr) << row.Who;
        EXPECT_EQ(pool->InUseCount(ItemControllerZuro::PickUpEffectPool), bursts + (row.Takes ? 1 : 0)) << row.Who;
        // A taken item disappears at once, although it goes back to the pool only later.
        EXPECT_EQ(item->itemRenderer->Enabled(), !row.Takes) << row.Who;
        Seconds(0.6);
        EXPECT_EQ(item->IsFree(), row.Takes) << row.Who << ": taken, it is back in the pool half a second later";
        c->GetGameObject().SetActive(false);
        // The item that the seeker left is still out, so it is handed back by hand.
        if (!item->IsFree()) item->TurnOffObject();
    }
    // A prop standing where an item lands does not take it either.
    auto* prop = pool->GetPoolObject<BaseObjectControllerZuro>(RoomControllerZuro::PropPoolId);
    prop->Setup(0, {20.f, 0.f, 0.f}, nullptr, {});
    ItemControllerZuro* item = Drop({20.f, 0.f, 0.f});
    // Longer than the 0.7 s within which the first test sees an item land, so the prop has had its
    // chance to touch it.
    Seconds(0.8);
    EXPECT_FALSE(item->IsTaken());
}

TEST_F(Item, AnItemNobodyTakesGoesBackAfterItsRecycleTime) {
    ItemControllerZuro* item = Drop({0.f, 0.f, 0.f});
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->RecycleTime(), 18.f) << "from assets/data/pools.json";
    // 17.5 s and then 18.5 s lie on either side of the 18 s limit.
    Seconds(17.5);
    EXPECT_FALSE(item->IsFree());
    Seconds(1.0);
    EXPECT_TRUE(item->IsFree());
    // Taken again from the pool: a fresh drop, a fresh 18 s.
    ItemControllerZuro* again = Drop({0.f, 0.f, 0.f});
    // The pool hands out the same object again, so what the first use left in it must be reset by
    // Setup().
    EXPECT_EQ(again, item);
    EXPECT_FALSE(again->IsTaken());
    // 28.5 s have passed since the first drop, so a timer that was not restarted would have run
    // out by now.
    Seconds(10.0);
    EXPECT_FALSE(again->IsFree());
}

}  // namespace
}  // namespace hideout::test
