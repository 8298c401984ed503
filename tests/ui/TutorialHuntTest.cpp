// The strike hint of the Hunt tutorial: it stops the game while it shows, lets only the attack
// button through, and the strike closes it and moves the stored step on.
#include <gtest/gtest.h>

#include "GameScreensFixture.h"
#include "data/UIConfigKesto.h"
#include "gameplay/common/BotMoveControllerZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"

using namespace hideout;
using namespace hideout::test;

namespace {

using TutorialHint = GameScreensFixture;

TEST_F(TutorialHint, PausesTheGameUntilTheStrikeThenAdvancesTheStep) {
    BuildMatch();
    store->SetTutorialStep(GameManagerHuntZuro::HuntTutorialStep);
    gm->StartMatch(TeamZuro::Hider);  // the tutorial makes the player seek
    ASSERT_TRUE(Until([this] { return gm->Phase() == HuntPhase::Playing; }, 40));
    ASSERT_EQ(gm->CurPlayerTeam(), TeamZuro::Seeker);
    for (auto* s : gm->Seekers()) s->EndGame(false);
    EXPECT_FALSE(Shown(UIConfigKesto::Tutorial));
    // A hider within reach.
    PlayerControllerHuntZuro* p = gm->Player();
    HiderBotControllerZuro* bot = gm->Hiders().front();
    bot->EndGame(false);
    bot->Mover()->TurnOnOffMover(true);
    bot->Mover()->Teleport(p->GetTransform().Position() + p->Facing() * 2.f);
    ASSERT_TRUE(Until([this] { return Shown(UIConfigKesto::Tutorial); }, 2));
    EXPECT_EQ(world->GetTime().TimeScale(), 0.f);
    const int clock = gm->SecondsLeft();
    Seconds(2.0);
    EXPECT_EQ(gm->SecondsLeft(), clock);
    EXPECT_EQ(store->TutorialStep(), GameManagerHuntZuro::HuntTutorialStep);
    // Only the attack button takes a touch through the hint.
    EXPECT_EQ(Tap("GameplayHuntUI/Safe/Actions/jumpButton"), TapStatus::Hidden);
    ASSERT_EQ(Tap("GameplayHuntUI/Safe/Actions/attackButton"), TapStatus::Ok);
    Frames(1);
    EXPECT_FALSE(Shown(UIConfigKesto::Tutorial));
    EXPECT_EQ(world->GetTime().TimeScale(), 1.f);
    EXPECT_EQ(store->TutorialStep(), GameManagerHuntZuro::HuntTutorialStep + 1);
    EXPECT_EQ(Saved(DynamicDataManagerZuro::TutorialKey), GameManagerHuntZuro::HuntTutorialStep + 1);
    Seconds(1.5);
    EXPECT_FALSE(Shown(UIConfigKesto::Tutorial));  // the step is over: not again
}

}  // namespace
