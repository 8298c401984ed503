// Monsters at work in a match: a box standing still is passed by, the same box walking close is
// chased and struck; one strike catches two collectors side by side, and a caught bot says
// goodbye, drops what it carries, is counted out and returns to the pool after its death fade.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "SurvivalFixture.h"
#include "data/GameplayConstantZuro.h"
#include "gameplay/common/AutoStick.h"
#include "gameplay/models/CharacterModelControllerZuro.h"
#include "gameplay/survival/BotCollectorControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/WorldText.h"

namespace hideout::test {
namespace {

float Dist2D(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class Monsters : public SurvivalFixture {
public:
    // The park's match under way with its monster out and hunting; the bots sent off to the far
    // east side and kept out of the way (they only wander there), so the pen is left to the test.
    BotSeekerControllerZuro* Start() {
        EXPECT_TRUE(Play(0, SurvivalPhase::Playing));
        EXPECT_TRUE(
            RunUntil([this] { return !match->SeekerBots().empty() && match->SeekerBots().front()->IsPlaying(); }, 8));
        world.AddPhaseHook(
            Phase::Update,
            [this] {
                for (const auto& h : match->Collectors())
                    if (auto* bot = dynamic_cast<BotCollectorControllerZuro*>(h.Get()); bot && !held.count(bot))
                        bot->EndGame(false);
            },
            -1000);
        int k = 0;
        for (BotCollectorControllerZuro* bot : Bots()) Put(*bot, {34.f, 0.f, -30.f + 5.f * k++});
        return match->SeekerBots().empty() ? nullptr : match->SeekerBots().front().Get();
    }

    std::vector<BotCollectorControllerZuro*> Bots() {
        std::vector<BotCollectorControllerZuro*> bots;
        for (const auto& h : match->Collectors())
            if (auto* bot = dynamic_cast<BotCollectorControllerZuro*>(h.Get())) bots.push_back(bot);
        return bots;
    }

    // Moves `who` there at once (its agent with it), facing `yaw` degrees.
    static void Put(Component& who, const Vector3& at, float yaw = 0.f) {
        if (NavMeshAgent* agent = who.GetComponent<NavMeshAgent>()) agent->Warp(at);
        who.GetTransform().SetPositionAndRotation(at, math::Euler(0.f, yaw, 0.f));
    }

    bool Clear(const Vector3& a, const Vector3& b) {
        NavMeshHit hit;
        return !NavWorld::Of(world).Raycast(a, b, NavArea::AllAreas, hit);
    }

    std::set<const BotCollectorControllerZuro*> held;  // bots the test keeps in play
};

TEST_F(Monsters, AStillBoxIsPassedByAndTheSameBoxWalkingCloseIsChasedAndStruck) {
    BotSeekerControllerZuro* monster = Start();
    ASSERT_NE(monster, nullptr);
    PlayerControllerSurvivalZuro& p = Player();
    const Vector3 hideAt{-4.f, 0.f, -3.f}, monsterAt{2.f, 0.f, -3.f};
    ASSERT_TRUE(Clear(hideAt, monsterAt)) << "the pen's floor is open between them";
    PutPlayer(hideAt);
    p.Transform();
    ASSERT_TRUE(p.IsBox());
    Put(*monster, monsterAt, -90.f);  // facing the box, 6 m off: within its fast reach
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(kFrame);
        ASSERT_NE(monster->NearestCollector(), &p) << "a box standing still is not seen (frame " << frame << ")";
    }
    EXPECT_FALSE(p.IsDead());

    // Walking (as a box, at 4.8) towards the monster: seen, chased at the fast speed, struck.
    AutoStick stick;
    bool chased = false, fast = false;
    for (int frame = 0; frame < 180 && !p.IsDead(); ++frame) {
        stick.Push(world, p.camFollowTarget.Get(), monster->GetTransform().Position() - p.GetTransform().Position());
        world.Step(kFrame);
        chased = chased || monster->NearestCollector() == &p;
        fast = fast || (monster->NearestCollector() == &p && monster->IsFastChase());
    }
    stick.Release(world);
    EXPECT_TRUE(chased);
    EXPECT_TRUE(fast) << "chased at " << GameplayConstantZuro::SeekerFastChaseMoveSpeed << " within the fast reach";
    ASSERT_TRUE(p.IsDead());
    EXPECT_FALSE(p.IsBox()) << "struck, it changed back before dying";
    EXPECT_EQ(match->Phase(), SurvivalPhase::Lost);
    EXPECT_EQ(match->LoseCause(), GameManagerSurvivorZuro::LoseCaught);
    EXPECT_EQ(monster->Catches(), 1);
}

// The player is caught by one monster while another's blow is on its way; revived, it is protected,
// and that blow lands on no one. A blow on its way when the match is decided lands on no one either.
TEST_F(Monsters, AStrikeUnderWaySparesARevivedPlayerAndStrikesNoOneAfterTheEnd) {
    BotSeekerControllerZuro* monster = Start();
    ASSERT_NE(monster, nullptr);
    PlayerControllerSurvivalZuro& p = Player();
    const struct {
        const char* Case;
        bool Revive;
    } rows[] = {{"revived during the wind-up", true}, {"the match lost during the wind-up", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        if (&row != rows) {  // a fresh match: the revived player is still protected
            match->OnLeaveGame();
            ASSERT_NE(monster = Start(), nullptr);
        }
        PutPlayer({-4.f, 0.f, -3.f});
        Put(*monster, {-4.f, 0.f, -4.6f});  // facing north, the player right in front
        ASSERT_TRUE(RunUntil([&] { return monster->CurState() == AnimationState::Attack; }, 1)) << "a wind-up";
        ASSERT_FALSE(p.IsDead());
        p.OnAttacked();  // another monster's blow
        ASSERT_EQ(match->Phase(), SurvivalPhase::Lost);
        if (row.Revive) {
            match->Revival();
            ASSERT_FALSE(p.IsDead());
        }
        ASSERT_TRUE(RunUntil([&] { return monster->CurState() != AnimationState::Attack; }, 3)) << "the blow ended";
        EXPECT_EQ(monster->Catches(), 0);
        if (row.Revive) {
            EXPECT_FALSE(p.IsDead());
            EXPECT_EQ(match->Phase(), SurvivalPhase::Playing);
        }
    }
}

TEST_F(Monsters, OneStrikeCatchesTwoBotsSideBySideAndACaughtBotDropsWhatItCarries) {
    BotSeekerControllerZuro* monster = Start();
    ASSERT_NE(monster, nullptr);
    PutPlayer({-5.f, 0.f, 5.f});
    std::vector<BotCollectorControllerZuro*> bots = Bots();
    ASSERT_GE(bots.size(), 2u);
    BotCollectorControllerZuro* left = bots[0];
    BotCollectorControllerZuro* right = bots[1];
    held = {left, right};
    // Two items on the left one's back (not the one the guide arrow leads the player to).
    std::vector<PickUpItemControllerZuro*> carried;
    for (const auto& h : match->PickupItems()) {
        PickUpItemControllerZuro* item = h.Get();
        if (carried.size() < 2 && item && item->State == PickUpItemState::NotPickedUp &&
            Player().CheckBotTargetableItem(*item))
            carried.push_back(item);
    }
    ASSERT_EQ(carried.size(), 2u);
    for (PickUpItemControllerZuro* item : carried) left->CollectItem(*item);
    ASSERT_EQ(left->NumHoldItems(), 2);

    std::vector<std::pair<int, int>> counted;
    match->OnCollectorDie.Add([&](int alive, int total) { counted.emplace_back(alive, total); });
    const int alive = match->NumCollecter();
    // The monster faces north; the two stand side by side 1.4 m in front of it.
    Put(*monster, {0.f, 0.f, -4.f});
    Put(*left, {-0.6f, 0.f, -2.6f});
    Put(*right, {0.6f, 0.f, -2.6f});
    ASSERT_TRUE(RunUntil([&] { return left->IsDead() && right->IsDead(); }, 3)) << "one strike";
    EXPECT_EQ(monster->Catches(), 2);
    EXPECT_EQ(match->NumCollecter(), alive - 2);
    EXPECT_EQ(counted, (std::vector<std::pair<int, int>>{{alive - 1, match->NumPlayerSpawn()},
                                                         {alive - 2, match->NumPlayerSpawn()}}));
    EXPECT_EQ(match->Phase(), SurvivalPhase::Playing) << "bots lost, the match goes on";
    for (BotCollectorControllerZuro* bot : {left, right}) {
        const auto& farewells = GameplayConstantZuro::CollectorBotDieText;
        const std::string said = bot->text->Text();
        EXPECT_NE(std::find(farewells.begin(), farewells.end(), said), farewells.end()) << "said: " << said;
    }
    for (PickUpItemControllerZuro* item : carried) {
        EXPECT_EQ(item->State, PickUpItemState::NotPickedUp) << "fallen, free for anyone";
        EXPECT_LT(Dist2D(item->GetTransform().Position(), {-0.6f, 0.f, -2.6f}), 2.5f);
    }
    EXPECT_EQ(left->NumHoldItems(), 0);

    // The body fades out after the model's death fade; then the bot is back in the pool, still
    // listed among the match's collectors.
    const float fade = CharacterModelControllerZuro::DieFadeDelay + CharacterModelControllerZuro::DieFadeDuration;
    Seconds(fade - 0.5f);
    EXPECT_FALSE(left->IsFree());
    Seconds(1.0);
    EXPECT_TRUE(left->IsFree());
    EXPECT_TRUE(right->IsFree());
    EXPECT_EQ(static_cast<int>(match->Collectors().size()), match->NumPlayerSpawn());
}

}  // namespace
}  // namespace hideout::test
