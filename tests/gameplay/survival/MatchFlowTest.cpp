// The Survival match from a mode button to its end: the set-up from a used pool, the countdown and
// the gates, the win at the needed count, the loss on the clock or by capture, the second chances,
// the first match's rules, leaving, and the modes that cannot be played.
#include "SurvivalFixture.h"
#include "gameplay/survival/BotCollectorControllerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/PickUpItemControllerZuro.h"
#include "platform/nav/NavWorld.h"

namespace hideout::test {
namespace {

using MatchFlow = SurvivalFixture;

TEST_F(MatchFlow, TheSetUpStartsFromAnEmptiedPool) {
    // A previous match's leftovers: items lying about, a bot and a monster in use.
    for (int i = 0; i < 5; ++i) pool->GetPoolObject(10);
    pool->GetPoolObject(GameManagerSurvivorZuro::BotCollectorPool);
    pool->GetPoolObject(GameManagerSurvivorZuro::MonsterPool);
    ASSERT_TRUE(Play(0));
    const ModeDataZuro& mode = Mode(0);
    const int decorative = static_cast<int>(Map().DropOffPoints().size()) * DropOffShape::ExtraCount;
    EXPECT_EQ(pool->InUseCount(mode.ItemCollectPoolId), mode.NumItemCollect + decorative)
        << "only the match's items (and the decorative ones on the towers) are out";
    EXPECT_EQ(pool->InUseCount(GameManagerSurvivorZuro::MonsterPool), 0);
    EXPECT_EQ(static_cast<int>(match->PickupItems().size()), mode.NumItemCollect);
    ASSERT_TRUE(
        RunUntil([this] { return static_cast<int>(match->Collectors().size()) == match->NumPlayerSpawn(); }, 15));
    EXPECT_EQ(pool->InUseCount(GameManagerSurvivorZuro::BotCollectorPool), mode.NumCollector - 1);
    EXPECT_EQ(match->NumCollecter(), mode.NumCollector);
}

TEST_F(MatchFlow, TheGatesStayShutThroughTheCountdownAndOpenWhenItEnds) {
    ASSERT_TRUE(Play(0));
    NavWorld& nav = NavWorld::Of(world);
    const Vector3 outside = Map().DropOffPoints().front()->GetTransform().Position();
    NavMeshPath path;
    auto walkOut = [&] {
        return nav.CalculatePath(Vector3{0.f}, outside, NavArea::AllAreas, path) &&
               path.Status == NavMeshPathStatus::Complete;
    };
    EXPECT_FALSE(Map().AreGatesOpen());
    EXPECT_FALSE(walkOut()) << "the closed gates seal the pen";
    const int countdown = match->CountdownLeft();
    EXPECT_GE(countdown, GameManagerSurvivorZuro::CountdownBase - (Mode(0).NumCollector - 3));
    EXPECT_LE(countdown, GameManagerSurvivorZuro::CountdownBase - GameManagerSurvivorZuro::PlayerSlotMin);
    ASSERT_TRUE(RunUntil([this] { return match->Phase() == SurvivalPhase::Playing; }, countdown + 1.0));
    Seconds(0.4);
    EXPECT_TRUE(Map().AreGatesOpen());
    for (const GateDataZuro& gate : Map().gateDatas)
        EXPECT_LT(math::Angle(gate.GateObject->transform.LocalRotation(), math::Euler(gate.EndRotate)), 0.5f);
    EXPECT_TRUE(walkOut());
}

TEST_F(MatchFlow, AMoveGateSlidesAwayAndHides) {
    ASSERT_TRUE(Play(1, SurvivalPhase::Playing));  // the factory's roller shutter
    Seconds(0.4);
    ASSERT_EQ(Map().gateDatas.size(), 1u);
    const GateDataZuro& shutter = Map().gateDatas.front();
    EXPECT_EQ(shutter.GateObject->transform.LocalPosition(), shutter.EndPos);
    EXPECT_FALSE(shutter.GateObject->ActiveSelf());
    // A replay closes it again.
    match->OnLeaveGame();
    ASSERT_TRUE(Play(1));
    EXPECT_TRUE(shutter.GateObject->ActiveSelf());
    EXPECT_EQ(shutter.GateObject->transform.LocalPosition(), shutter.StartPos);
}

TEST_F(MatchFlow, TheMatchIsWonAtTheNeededCountAndOnlyOnce) {
    ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
    std::vector<std::pair<int, int>> raised;
    match->OnItemDropOff.Add([&](int delivered, int needed) { raised.emplace_back(delivered, needed); });
    const int needed = Mode(0).NumItemCollect;
    for (int i = 0; i < needed - 1; ++i) match->OnItemCollected();
    EXPECT_EQ(match->Phase(), SurvivalPhase::Playing);
    match->OnItemCollected();
    EXPECT_EQ(match->Phase(), SurvivalPhase::Won);
    EXPECT_EQ(match->CurState(), GameStateZuro::End);
    ASSERT_EQ(static_cast<int>(raised.size()), needed);
    EXPECT_EQ(raised.back(), std::make_pair(needed, needed));
    EXPECT_EQ(progress->ModeSaveData[0].NumWin, 1);
    EXPECT_EQ(Player().CurState(), AnimationState::Win);
    // Later results change nothing: a capture, the clock, another delivery.
    Player().OnAttacked();
    match->OnItemCollected();
    EXPECT_EQ(match->Phase(), SurvivalPhase::Won);
    EXPECT_EQ(progress->ModeSaveData[0].NumWin, 1);
    const int left = match->GameplayTime();
    Seconds(3);
    EXPECT_EQ(match->GameplayTime(), left) << "the timer stopped at the win";
}

TEST_F(MatchFlow, TheMatchIsLostWhenTheTimeRunsOutAndExtraTimeGoesOn) {
    HoldMonsters();
    ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
    int lastTick = -1;
    match->GameplayCountDown.Add([&](int s) { lastTick = s; });
    ASSERT_TRUE(RunUntil([this] { return match->Phase() == SurvivalPhase::Lost; }, Mode(0).PlayTime + 2.0));
    EXPECT_EQ(match->LoseCause(), GameManagerSurvivorZuro::LoseTimeUp);
    EXPECT_EQ(lastTick, 0);
    EXPECT_FALSE(Player().IsPlaying());
    // The lose screen reaches the match through the registry of the mode's controllers.
    IMatchController* registered = world.Service<MatchControllers>().For(GameMode::Survival);
    ASSERT_EQ(registered, static_cast<IMatchController*>(match));
    registered->AddTime(GameManagerSurvivorZuro::AddTimeSeconds);
    EXPECT_EQ(match->Phase(), SurvivalPhase::Playing);
    EXPECT_EQ(match->GameplayTime(), 20);
    EXPECT_TRUE(Player().IsPlaying());
    Seconds(5);
    EXPECT_EQ(match->GameplayTime(), 15) << "one timer, counting down once a second";
    // Time added while the match runs is only added: no second timer.
    match->AddTime(10, true);
    Seconds(2);
    EXPECT_EQ(match->GameplayTime(), 23);
    EXPECT_EQ(match->ExtraTimes(), 1);
}

TEST_F(MatchFlow, ACaughtPlayerLosesAndARevivalBringsItBackProtected) {
    ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
    const int total = match->NumPlayerSpawn();
    std::vector<int> alive;
    match->OnCollectorDie.Add([&](int a, int n) {
        alive.push_back(a);
        EXPECT_EQ(n, total);
    });
    Player().OnAttacked();
    EXPECT_EQ(match->Phase(), SurvivalPhase::Lost);
    EXPECT_EQ(match->LoseCause(), GameManagerSurvivorZuro::LoseCaught);
    EXPECT_TRUE(Player().IsDead());
    const int left = match->GameplayTime();
    Seconds(2);
    EXPECT_EQ(match->GameplayTime(), left) << "the clock stopped at the capture";
    match->Revival();
    EXPECT_EQ(match->Phase(), SurvivalPhase::Playing);
    EXPECT_EQ(alive, (std::vector<int>{total - 1, total}));
    EXPECT_FALSE(Player().IsDead());
    EXPECT_FALSE(Player().CanBeAttack()) << "protected after the revival";
    Player().ShowText("Phew!");  // a speech bubble must not end the protection early
    Seconds(2.5);
    EXPECT_FALSE(Player().CanBeAttack());
    Seconds(1);
    EXPECT_TRUE(Player().CanBeAttack());
    EXPECT_LT(match->GameplayTime(), left) << "the clock goes on from where it stopped";
    // A revival is for a capture only.
    match->Revival();
    EXPECT_EQ(match->Revivals(), 1);
}

TEST_F(MatchFlow, TheFirstMatchPlacesTheTutorialItemsAndHasThreeCollectorsFewer) {
    const struct {
        int StepAtSetUp;
        int TutorialItems;
        int FewerCollectors;
        int StepAfter;
    } rows[] = {{1, 3, 0, 1}, {2, 0, 3, 3}, {5, 0, 0, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE("tutorial step " + std::to_string(row.StepAtSetUp));
        progress->SetTutorialStep(row.StepAtSetUp);
        ASSERT_TRUE(Play(0));
        int onTutorialPoints = 0;
        for (const auto& h : match->PickupItems())
            for (const Pose& p : Map().TutorialSpawnItemPos)
                if (math::Distance(h->GetTransform().Position(), p.Position) < 0.6f) ++onTutorialPoints;
        EXPECT_EQ(onTutorialPoints, row.TutorialItems);
        EXPECT_EQ(static_cast<int>(match->PickupItems().size()), Mode(0).NumItemCollect);
        EXPECT_EQ(match->NumPlayerSpawn(), Mode(0).NumCollector - row.FewerCollectors);
        EXPECT_EQ(progress->TutorialStep(), row.StepAfter);
        if (row.TutorialItems > 0) {
            const GameObject& hint = match->worldTutorial->GetGameObject();
            EXPECT_TRUE(hint.ActiveSelf());
            const Vector3 last = Map().TutorialSpawnItemPos.back().Position;
            EXPECT_NEAR(math::Distance(hint.transform.Position(), {last.x, 3.583f, last.z}), 0.f, 0.01f)
                << "the hint ends over the last tutorial point";
        }
        match->OnLeaveGame();
    }
}

// The player is set up afresh for every match, and until then it takes nothing: standing where the
// last match left it, on a point where the next match lays an item, it must not pick that item up
// before its set-up (which would forget it on the player's back, and the match could not be won).
TEST_F(MatchFlow, AnItemLaidWhereThePlayerStoodIsLeftForTheNewMatch) {
    HoldMonsters();
    ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
    const struct {
        const char* Case;
        bool Leave;  // left the match (else: won it and played again from the end)
    } rows[] = {{"left, then played again", true}, {"played again after a win", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        PutPlayer(Map().TutorialSpawnItemPos.front().Position - Vector3{0.f, 0.5f, 0.f});
        if (row.Leave) {
            match->OnLeaveGame();
        } else {
            for (int i = 0; i < Mode(0).NumItemCollect; ++i) match->OnItemCollected();
            ASSERT_EQ(match->Phase(), SurvivalPhase::Won);
        }
        progress->SetTutorialStep(1);  // the tutorial's items lie on their fixed points
        ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
        Frames(2);
        EXPECT_EQ(Player().NumHoldItems(), 0);
        for (const auto& h : match->PickupItems()) {
            EXPECT_EQ(h->State, PickUpItemState::NotPickedUp);
            EXPECT_TRUE(h->GetGameObject().ActiveInHierarchy()) << "lying in the world, not on a pooled body";
        }
    }
}

TEST_F(MatchFlow, LeavingReturnsEverythingAndStopsTheClock) {
    ASSERT_TRUE(Play(0, SurvivalPhase::Playing));
    Seconds(6);  // the monster is out
    ASSERT_EQ(match->SeekerBots().size(), 1u);
    match->OnLeaveGame();
    EXPECT_EQ(match->Phase(), SurvivalPhase::Idle);
    EXPECT_EQ(match->CurState(), GameStateZuro::End);
    for (int id : {0, 1, 10, 25, 26}) EXPECT_EQ(pool->InUseCount(id), 0) << "pool " << id;
    EXPECT_TRUE(match->homeCamView->ActiveSelf());
    const int left = match->GameplayTime();
    Seconds(2);
    EXPECT_EQ(match->GameplayTime(), left);
}

TEST_F(MatchFlow, PlayingTheSameMapAgainReusesItAndAnotherMapReplacesIt) {
    ASSERT_TRUE(Play(0));
    MapControllerZuro* first = match->CurMap();
    match->OnLeaveGame();
    ASSERT_TRUE(Play(0));
    EXPECT_EQ(match->CurMap(), first) << "no second load of the same scene";
    match->OnLeaveGame();
    ASSERT_TRUE(Play(2));
    EXPECT_EQ(match->CurMapId(), 3);
    EXPECT_FALSE(world.GetScenes().IsLoaded(1)) << "the park was unloaded";
    EXPECT_TRUE(world.GetScenes().IsLoaded(0));
}

TEST_F(MatchFlow, SwitchingTheModeOffDuringAPreloadUnloadsTheMapWhenItArrives) {
    match->TurnOnOffMode(true);
    match->PreloadMap(0);
    match->TurnOnOffMode(false);
    Frames(5);
    EXPECT_FALSE(world.GetScenes().IsLoaded(1));
    EXPECT_TRUE(world.GetScenes().IsLoaded(0)) << "the main scene is never a map to unload";
    EXPECT_EQ(match->CurMap(), nullptr);
    // Tapping a mode while its map is still on its way waits for it.
    match->TurnOnOffMode(true);
    match->PreloadMap(0);
    match->OnPlayButtonClick(0);
    EXPECT_TRUE(RunUntil([this] { return match->Phase() == SurvivalPhase::Countdown; }, 15));
}

TEST_F(MatchFlow, AMapThatNeverRegistersIsWaitedForWithOneErrorLine) {
    LogCapture log;
    // Scene 4 builds nothing at all here.
    world.GetScenes().Register(4, "empty", [](World&, Scene&) {});
    match->TurnOnOffMode(true);
    match->OnPlayButtonClick(3);
    Seconds(GameManagerSurvivorZuro::MapWaitWarnSeconds + 2);
    EXPECT_EQ(match->Phase(), SurvivalPhase::Loading);
    int lines = 0;
    for (const std::string& e : log.Errors()) lines += e.find("has not registered after 10 s") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(MatchFlow, AModeWithAMissingSceneOrPoolCannotBePlayed) {
    // Catalogue rows that point nowhere.
    auto modes = std::make_shared<ModeDatabaseZuro>(*data->ModeData);
    modes->Data[1].MapId = 9;
    modes->Data[2].ItemCollectPoolId = 99;
    data->ModeData = modes;
    LogCapture log;
    const struct {
        int Row;
        const char* Why;
    } rows[] = {{1, "Data[1] 'Toy Factory': scene 9 does not exist"},
                {2, "Data[2] 'Pumpkin Farm': item pool 99 does not exist"},
                {7, "Data[7]: there is no row 7"}};
    for (const auto& row : rows) {
        EXPECT_FALSE(match->IsModeAvailable(row.Row));
        match->OnPlayButtonClick(row.Row);
        EXPECT_EQ(match->Phase(), SurvivalPhase::Idle);
        EXPECT_TRUE(log.ContainsError(row.Why)) << row.Why;
    }
    EXPECT_TRUE(match->IsModeAvailable(0));
}

}  // namespace
}  // namespace hideout::test
