// Hider and seeker bots in a match: taking a spot, fleeing a strike, and what a seeker sees.
#include "MatchFixture.h"

using namespace hideout;
using namespace hideout::test;

namespace {

class Bots : public MatchFixture {
public:
    // A hider bot doing `intent` during a hider player's hunt with the seekers stopped.
    HiderBotControllerZuro* HiderDoing(HuntBotIntent intent) {
        // The loop has no break, so when several hiders share the intent the last one in the list
        // is returned. If none gets there before the wait of 40 runs out, this stays null, which
        // is why callers assert on the result before using it.
        HiderBotControllerZuro* found = nullptr;
        Until(
            [&] {
                for (HiderBotControllerZuro* h : gm->Hiders())
                    if (h->Intent() == intent) found = h;
                return found != nullptr;
            },
            40);
        return found;
    }
    // Has to run before HiderDoing(), which looks for its bot among the hiders of the hunt that
    // this starts.
    void Hunt() {
        PlayUntilTheHunt(TeamZuro::Hider);
        StillSeekers();
    }
};

struct Reach {
    float Offset;
    bool Holds;
};
class SpotReach : public Bots, public ::testing::WithParamInterface<Reach> {};

// The bot is caught while walking and put at a known distance from its spot, so the result depends
// on that distance alone and not on the route it took.
TEST_P(SpotReach, ASpotIsTakenWithinSevenTenthsOfAMetre) {
    Hunt();
    HiderBotControllerZuro* bot = HiderDoing(HuntBotIntent::WalkToSpot);
    ASSERT_NE(bot, nullptr);
    const BotHiderMoveData spot = *bot->MoveData();
    // Towards the room's middle, away from the walls.
    const Vector3 centre = gm->CurMap()->GetRoom(spot.RoomId)->GetTransform().Position();
    // The height is zeroed before normalising, so Offset is a distance in metres measured along
    // the floor.
    const Vector3 in = math::Normalized(Vector3{centre.x - spot.Pos.x, 0.f, centre.z - spot.Pos.z});
    bot->Mover()->Teleport(spot.Pos + in * GetParam().Offset);
    // A single step lets the bot judge its new place. At 0.71 it is only a centimetre too far, so
    // more steps could let it walk into reach and turn the expected WalkToSpot into Hold.
    Frames(1);
    EXPECT_EQ(bot->IsTargetReach(), GetParam().Holds);
    EXPECT_EQ(bot->Intent(), GetParam().Holds ? HuntBotIntent::Hold : HuntBotIntent::WalkToSpot);
    if (GetParam().Holds) EXPECT_FALSE(gm->CheckPosStillAvalable(spot)) << "the spot is taken";
}

INSTANTIATE_TEST_SUITE_P(Distances, SpotReach, ::testing::Values(Reach{0.69f, true}, Reach{0.71f, false}),
                         [](const auto& info) { return info.param.Holds ? "Holds" : "WalksOn"; });

struct Strike {
    const char* Name;
    // The rows use only 0 and 1, which makes the outcome certain whatever the random draw gives.
    float RunChance;
    bool Disguised;
    bool Flees;
};
class StrikeAt : public Bots, public ::testing::WithParamInterface<Strike> {};

TEST_P(StrikeAt, ADisguisedHiderMayDropItsDisguiseAndRun) {
    const Strike& c = GetParam();
    Hunt();
    HiderBotControllerZuro* bot = HiderDoing(HuntBotIntent::Hold);
    ASSERT_NE(bot, nullptr);
    ASSERT_EQ(bot->Form(), CollectorFormZuro::Box);
    // Kept as a copy, because a bot that flees heads for another spot and the check below still
    // needs the old one.
    const BotHiderMoveData held = *bot->MoveData();
    // Transform() works as a switch: here it takes a Box back to its own shape, while in SightTest
    // it disguises a bot that stands in its own shape.
    if (!c.Disguised) bot->Transform();
    bot->runChance = c.RunChance;
    bot->OnTargetAttack();
    // Intent, reach and the claim on the spot must change together: a fleeing bot is walking, no
    // longer at its target, and its old spot is free for others.
    EXPECT_EQ(bot->Intent() == HuntBotIntent::WalkToSpot, c.Flees);
    EXPECT_EQ(bot->IsTargetReach(), !c.Flees);
    EXPECT_EQ(gm->CheckPosStillAvalable(held), c.Flees) << "a bot that flees gives its spot back";
    if (c.Flees) EXPECT_EQ(bot->Form(), CollectorFormZuro::Normal);
}

INSTANTIATE_TEST_SUITE_P(Table, StrikeAt,
                         ::testing::Values(Strike{"AlwaysRuns", 1.f, true, true}, Strike{"NeverRuns", 0.f, true, false},
                                           Strike{"InItsOwnShapeNothing", 1.f, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct Sight {
    const char* Name;
    Vector3 Seeker;
    Vector3 Hider;
    // Only disguise and stillness together hide a hider. The rows show such a bot unseen at
    // distance zero, yet seen 3 m away once it walks or stands in its own shape.
    bool Disguised;
    bool Walking;
    // Seeker (-2, 0, 4) and hider (-5, 0, 4) are 3 m apart, so a range of 10 finds the hider and
    // 2.9 does not.
    float Range;
    // On a tie the bot comes first: from (0, 0, 4), the bot at x = -3 and the player at x = 3 are
    // both 3 m away, and 1 is expected.
    int Seen;                         // 0 nobody, 1 the hider bot, 2 the player
    Vector3 Player{40.f, 0.f, 40.f};  // far off unless a case puts it near
};
class SightTest : public Bots, public ::testing::WithParamInterface<Sight> {};

TEST_P(SightTest, ASeekerSeesWhatGivesItselfAwayAndNoWallHides) {
    const Sight& c = GetParam();
    Hunt();
    ASSERT_TRUE(Until([this] { return gm->NumHiders() == 11; }));
    // One hider bot for the case; the others out of the way.
    const auto bots = gm->Hiders();
    HiderBotControllerZuro* bot = bots.front();
    // The list was copied above, so hits that change the manager's own list cannot upset this
    // loop.
    for (size_t i = 1; i < bots.size(); ++i) bots[i]->OnHit();
    bot->EndGame(false);  // stands still, in its own shape
    bot->Mover()->TurnOnOffMover(true);
    bot->Mover()->Teleport(c.Hider);
    // No frame is stepped between placing the characters and asking what is seen, so the transform
    // is set directly as well as through the mover. The player below gets the same treatment.
    bot->GetTransform().SetPosition(c.Hider);
    // Comes after EndGame(), which leaves the bot in its own shape; the other way round, the
    // disguise would be lost.
    if (c.Disguised) bot->Transform();
    bot->Mover()->OverrideIsMoving(c.Walking);
    player->TeleportToStartPos(c.Player);
    player->GetTransform().SetPosition(c.Player);
    BaseObjectControllerZuro* seen = gm->GetCanSeeHider(c.Seeker, c.Range);
    // The casts give the bot and the player one common pointer type, which the conditional
    // expression needs.
    const BaseObjectControllerZuro* expected = c.Seen == 1   ? static_cast<BaseObjectControllerZuro*>(bot)
                                               : c.Seen == 2 ? static_cast<BaseObjectControllerZuro*>(player)
                                                             : nullptr;
    EXPECT_EQ(seen, expected);
}

// The hall spans -7..7; the living room lies west of it behind a wall at x = -7 with a door
// for z in -1.5..1.5.
INSTANTIATE_TEST_SUITE_P(
    Table, SightTest,
    ::testing::Values(
        Sight{"DisguisedAndStillUnseenEvenAtZero", {2, 0, 4}, {2, 0, 4}, true, false, 10, 0},
        Sight{"DisguisedAndWalkingSeen", {-2, 0, 4}, {-5, 0, 4}, true, true, 10, 1},
        Sight{"OwnShapeStandingSeen", {-2, 0, 4}, {-5, 0, 4}, false, false, 10, 1},
        Sight{"BehindAWallUnseen", {-4, 0, 4}, {-10, 0, 4}, false, true, 10, 0},
        Sight{"ThroughTheDoorSeen", {-4, 0, 0}, {-10, 0, 0}, false, true, 10, 1},
        Sight{"BeyondTheRangeUnseen", {-2, 0, 4}, {-5, 0, 4}, false, true, 2.9f, 0},
        Sight{"ThePlayerInItsOwnShapeSeen", {2, 0, 4}, {2, 0, 4}, true, false, 10, 2, {4, 0, 4}},
        Sight{"ABotBeforeThePlayerAtTheSameDistance", {0, 0, 4}, {-3, 0, 4}, false, false, 10, 1, {3, 0, 4}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
