// The target queries the bots, the monsters and the guide arrow ask: who qualifies, and the
// earlier entry winning a tie.
#include <set>

#include "SurvivalFixture.h"
#include "gameplay/survival/ArrowControllerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/DropOffPosControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"

namespace hideout::test {
namespace {

// Puts monsters, collectors and items at known places in a running match and checks which one each
// query returns. Every test calls Play first, then sets positions and asks straight away, since a
// frame in between could let something move. Scatter clears the surroundings of the origin, so
// that a collector placed there afterwards is the only candidate. The expected answers rest on
// distances chosen so that a candidate that doesn't qualify would win if it were not left out.
class TargetQueries : public SurvivalFixture {
public:
    // Every collector far off on the park's east side, so one can be placed alone by the origin.
    void Scatter() {
        // The collectors stand at z = -30, -25, -20 and so on, at x = 35. That is at least 35 m
        // from the origin, well beyond the sight range of 16 used below.
        int k = 0;
        for (const auto& c : match->Collectors()) c->GetTransform().SetPosition({35.f, 0.f, -30.f + 5.f * k++});
    }
};

TEST_F(TargetQueries, TheNearestMonsterAndTheEarlierOneOnATie) {
    ASSERT_TRUE(Play(1, SurvivalPhase::Playing));  // two monsters
    // Both monsters must be there before the list is indexed.
    ASSERT_TRUE(RunUntil([this] { return match->SeekerBots().size() == 2; }, 8));
    BotSeekerControllerZuro* first = match->SeekerBots()[0].Get();
    BotSeekerControllerZuro* second = match->SeekerBots()[1].Get();
    first->GetTransform().SetPosition({10.f, 0.f, 0.f});
    second->GetTransform().SetPosition({-10.f, 0.f, 0.f});
    // Both are exactly 10 m away, so the list order decides. With the second moved to 9 m it wins,
    // which shows that order settles ties only.
    EXPECT_EQ(match->GetClosestSeeker(Vector3{0.f}), first);
    second->GetTransform().SetPosition({-9.f, 0.f, 0.f});
    EXPECT_EQ(match->GetClosestSeeker(Vector3{0.f}), second);
}

TEST_F(TargetQueries, AMonsterSeesACollectorByItsFormDistanceAndMotion) {
    ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
    ASSERT_TRUE(
        RunUntil([this] { return static_cast<int>(match->Collectors().size()) == match->NumPlayerSpawn(); }, 5));
    // A collector in normal form is seen within 16 m whether it moves or not. A box is seen only
    // if it moves and is within 7 m: seen at 6, not at 10.
    constexpr float see = 16.f, fast = 7.f;
    const struct {
        const char* Case;
        float Distance;
        bool Box;
        bool Moving;
        bool Seen;
    } rows[] = {{"normal within sight", 15.f, false, false, true},
                {"normal out of sight", 17.f, false, true, false},
                {"moving box close by", 6.f, true, true, true},
                {"still box close by", 6.f, true, false, false},
                {"moving box farther off", 10.f, true, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        PlayerControllerSurvivalZuro& p = Player();
        // Transform switches between the two forms, so it is called only when the form is not yet
        // the wanted one.
        if (p.IsBox() != row.Box) p.Transform();
        UserInputZuro::UpdateMove.Invoke(row.Moving ? Vector2{0.f, 1.f} : Vector2{0.f});
        // The order matters: the frame lets the new input take effect, and the positions are set
        // after it because the frame may move the player and the bots.
        Frames(1);
        Scatter();
        p.GetTransform().SetPosition({row.Distance, 0.f, 0.f});
        EXPECT_EQ(match->GetClosestCanSeeCollector(Vector3{0.f}, see, fast) == &p, row.Seen);
    }
    // Back to standing still in normal form. At 1 m such a collector would be seen, so being
    // caught is the only reason left for the null result.
    UserInputZuro::UpdateMove.Invoke(Vector2{0.f});
    Frames(1);
    if (Player().IsBox()) Player().Transform();
    Player().OnAttacked();
    Scatter();
    Player().GetTransform().SetPosition({1.f, 0.f, 0.f});
    EXPECT_EQ(match->GetClosestCanSeeCollector(Vector3{0.f}, see, fast), nullptr) << "a caught collector";
    match->Revival();
    // Asked with no frame in between, so the protection that follows the revival can't have run
    // out.
    EXPECT_EQ(match->GetClosestCanSeeCollector(Vector3{0.f}, see, fast), nullptr) << "a protected player";
}

TEST_F(TargetQueries, ItemsByStateAndTheArrowsItemLeftToThePlayer) {
    // During the countdown the bots stay in the pen, away from these items.
    ASSERT_TRUE(Play(0));
    const auto& items = match->PickupItems();
    PickUpItemControllerZuro* carried = items[0].Get();
    PickUpItemControllerZuro* delivered = items[1].Get();
    PickUpItemControllerZuro* lying = items[2].Get();
    const Vector3 here{20.f, 0.f, 20.f};
    // The remaining items are at least 50 m from `here` along x alone, however many the mode has.
    for (size_t i = 3; i < items.size(); ++i) items[i]->GetTransform().SetPosition({-30.f, 0.5f, -30.f + i});
    // Seen from `here`, the delivered item is nearest at 0.5 m, then the player with the carried
    // one at 1 m, then the lying one at about 3 m. Each query therefore has to pass over nearer
    // items to reach its answer.
    Player().CollectItem(*carried);
    Player().GetTransform().SetPosition(here + Vector3{1.f, 0.f, 0.f});
    delivered->DropOff({here + Vector3{0.5f, 0.f, 0.f}, math::Identity});
    lying->GetTransform().SetPosition(here + Vector3{3.f, 0.5f, 0.f});
    EXPECT_EQ(match->GetItemClosestToCollect(here), lying) << "only what lies free";
    EXPECT_EQ(match->GetItemClosestToChase(here), carried) << "lying or carried, never delivered";

    ArrowControllerZuro* arrow = Player().arrow.Get();
    arrow->Setup(Player().GetTransform());
    Frames(1);  // the arrow picks the nearest free item
    ASSERT_NE(arrow->TargetItem(), nullptr);
    // The item the arrow points the player to is closed to bots, both in this check and in the
    // random draw below.
    EXPECT_FALSE(Player().CheckBotTargetableItem(*arrow->TargetItem()));
    std::set<PickUpItemControllerZuro*> drawn;
    // The draw is random, so the number of rounds must stay large compared with the number of
    // items; with too few, a free item might not turn up and the size check would fail by chance.
    for (int i = 0; i < 300; ++i) drawn.insert(match->GetRandomItemToCollect());
    EXPECT_EQ(drawn.count(arrow->TargetItem()), 0u);
    EXPECT_EQ(drawn.count(carried), 0u);
    EXPECT_EQ(drawn.count(delivered), 0u);
    EXPECT_EQ(drawn.size(), items.size() - 3) << "every other free item can be drawn";
}

TEST_F(TargetQueries, TheNearestDropOffPointOfTheModesKind) {
    ASSERT_TRUE(Play(0));
    const auto points = Map().DropOffPoints();
    ASSERT_EQ(points.size(), 2u);
    for (DropOffPosControllerZuro* p : points)
        EXPECT_EQ(match->GetClosestDropOffPos(p->GetTransform().Position() + Vector3{1.f, 0.f, 0.f}), p);
    // Asked from the rack's own position, at distance zero, so only its kind can keep it from
    // being the answer.
    for (const auto& rack : Map().rackDropOffPos)
        EXPECT_NE(match->GetClosestDropOffPos(rack->GetTransform().Position()), rack.Get());
}

}  // namespace
}  // namespace hideout::test
