// The match's road: the mode, loading, set-up, the countdown, the role and the timer. The services of the match
// (spawning, spots, sight, items, boosters) are in GameManagerHuntZuroServices.cpp, the end and the second chances in
// GameManagerHuntZuroResult.cpp, the state tree entry in GameManagerHuntZuroState.cpp.
#include "gameplay/hunt/GameManagerHuntZuro.h"

#include <algorithm>
#include <cmath>

#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/common/CameraControllerZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/HuntScreens.h"
#include "gameplay/hunt/MapControllerHuntZuro.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/hunt/RoomControllerZuro.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "services/SoundManager.h"

namespace hideout {

// ClaimInstance decides whether this controller holds Ins; one that is turned down returns before
// it registers as the Hunt controller or listens for houses.
void GameManagerHuntZuro::Awake() {
    if (!ClaimInstance(Ins, this)) return;
    GetWorld().Service<MatchControllers>().Register(GameMode::Hunt, *this);
    checkLayer = LayerMask::GetMask({"MapCollider"});
    curMapId = GameplayConstantZuro::BonusMapSceneId;
    // SetMap, called from here when a house announces itself, is what ends the last wait of
    // LoadMapRoutine.
    MapControllerHuntZuro::Registered(GetWorld()).Add(*this, [this](MapControllerHuntZuro* m) { SetMap(m); });
}

void GameManagerHuntZuro::OnDestroy() {
    GetWorld().Service<MatchControllers>().Unregister(GameMode::Hunt, *this);
    ReleaseInstance(Ins, this);
}

void GameManagerHuntZuro::Start() { StartCoroutine(ApplyCameraPreset()); }

// The stored preset can be read only after the progress data has loaded, hence the wait. The id is
// an index into cameraSize: with the default list, id 1 gives a field of view of 62. An id outside
// the list leaves the camera as it is.
Routine GameManagerHuntZuro::ApplyCameraPreset() {
    co_await WaitUntil([] { return DynamicDataManagerZuro::Ins && DynamicDataManagerZuro::Ins->IsDataLoaded; });
    const int id = DynamicDataManagerZuro::Ins->CurCameraSizeId();
    if (Camera* cam = virtualCam.Get(); cam && id >= 0 && id < static_cast<int>(cameraSize.size()))
        cam->FieldOfView = static_cast<float>(cameraSize[static_cast<size_t>(id)]);
}

// A countdown with no role yet still reads as End, just like Idle, Loading and Ended, so readers
// see Playing only once the player has a side or the hunt has begun.
GameStateZuro GameManagerHuntZuro::CurState() const {
    if (phase == HuntPhase::Playing || (phase == HuntPhase::Countdown && roleChosen)) return GameStateZuro::Playing;
    return GameStateZuro::End;
}

// Entering the phase already held does nothing: no log line and no event. A second LoadMap during
// Loading is therefore silent to PhaseChanged listeners.
void GameManagerHuntZuro::EnterPhase(HuntPhase next, const std::string& detail) {
    if (next == phase) return;
    Log::Info("Hunt: " + std::string(EnumName(phase)) + " -> " + std::string(EnumName(next)) +
              (detail.empty() ? std::string() : ", " + detail));
    // The phase is stored before the event is raised, so a listener that asks Phase() or
    // CurState() gets the new value.
    phase = next;
    PhaseChanged.Raise(next);
}

// The only per-frame work of the controller: telling why a map load is taking so long.
void GameManagerHuntZuro::Update() {
    switch (phase) {
        case HuntPhase::Loading:
            // Unscaled time keeps the wait honest while the game is paused. The flag limits the
            // report to one per load; LoadMap clears it. Nothing is cancelled here, and the load
            // goes on waiting.
            if (!Map() && !mapWaitReported && GetWorld().GetTime().UnscaledTimeD() - loadStartedAt >= MapWaitWarning) {
                mapWaitReported = true;
                Log::Error("Hunt: still waiting for the house (scene " + std::to_string(curMapId) + ") after " +
                           std::to_string(static_cast<int>(MapWaitWarning)) + " s; waiting on");
            }
            break;
        case HuntPhase::Idle:
        case HuntPhase::Countdown:
        case HuntPhase::Playing:
        case HuntPhase::Ended:
            break;
    }
}

// --- the mode ----------------------------------------------------------------------------------------

void GameManagerHuntZuro::TurnOnOffMode(bool isOn) {
    // Set before anything else because SetMap reads it. If the mode goes off while the house is
    // still loading, Map() is null and the function returns below without unloading; SetMap then
    // unloads the house when it arrives.
    modeOn = isOn;
    if (PlayerControllerHuntZuro* p = player.Get()) p->GetGameObject().SetActive(isOn);
    if (isOn || !Map()) return;
    curMap.Reset();
    Log::Info("Unload " + std::to_string(curMapId));
    // The operation is kept so that LoadMapRoutine can let this unload finish before it loads the
    // same scene again.
    unloading = GetWorld().GetScenes().UnloadSceneAsync(curMapId);
}

void GameManagerHuntZuro::SetMap(MapControllerHuntZuro* map) {
    curMap = map;
    // A house that comes up while the mode is off (switched off during the load) is not kept.
    if (map && !modeOn) {
        curMap.Reset();
        Log::Info("Unload " + std::to_string(curMapId));
        unloading = GetWorld().GetScenes().UnloadSceneAsync(curMapId);
    }
}

// The tutorial step moves from 6 to 7 before the load starts, because LoadingOffWait reads it
// later to make the player a seeker without asking.
void GameManagerHuntZuro::OnPlayButtonClick() {
    curMapId = GameplayConstantZuro::BonusMapSceneId;
    // The first Hunt match after the Survival tutorial starts the Hunt tutorial.
    if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
        progress && progress->TutorialStep() == SurvivalTutorialDone)
        progress->SetTutorialStep(HuntTutorialStep);
    LoadMap();
    GetWorld().Service<Device>().SetSleepTimeout(SleepTimeout::NeverSleep);
}

// SetupGame and the spawners work from the catalogues, the progress and the pools, so all three
// must be there. Being static, it can be polled from a lambda that captures nothing.
bool GameManagerHuntZuro::IsReadyToPlay() {
    return StaticDataManagerZuro::Ins && StaticDataManagerZuro::Ins->IsDataLoaded && DynamicDataManagerZuro::Ins &&
           DynamicDataManagerZuro::Ins->IsDataLoaded && PoolManagerZuro::Ins && PoolManagerZuro::Ins->IsSetupDone();
}

Routine GameManagerHuntZuro::StartWhenReady(std::optional<TeamZuro> role, bool isSpecial) {
    co_await WaitUntil([] { return IsReadyToPlay(); });
    // Cleared before the call because StartMatch stops whatever routine this handle names, which
    // here would be the one making the call.
    starting = {};
    StartMatch(role, isSpecial);
}

void GameManagerHuntZuro::StartMatch(std::optional<TeamZuro> role, bool isSpecial) {
    // A newer request replaces one still waiting for the data, so the last role asked for is the
    // one that counts.
    if (starting) StopCoroutine(starting);
    starting = {};
    if (!IsReadyToPlay()) {
        // Asked for at start-up: the catalogues, the progress and the pools come first.
        starting = StartCoroutine(StartWhenReady(role, isSpecial));
        return;
    }
    if (phase != HuntPhase::Idle) OnLeaveGame();
    if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins) progress->CurGameMode = GameMode::Hunt;
    if (!modeOn) TurnOnOffMode(true);
    presetRole = role;
    // Special applies to hiders only. With no role given the comparison is false as well, so the
    // flag is dropped and the role screen decides.
    presetSpecial = isSpecial && role == TeamZuro::Hider;
    OnPlayButtonClick();
}

// SetupPlayerRole clears the preset role when it takes one, so after such a match LoadingOffWait
// finds none to reuse and goes on to the role screen, unless the tutorial step forces seeker.
void GameManagerHuntZuro::OnReplay() { LoadMap(); }

// Ends everything timed that belongs to a match: the pending Invoke calls, the six routines and
// the camera tween. The starting handle is left out on purpose of its role: it waits to begin a
// match and is managed by StartMatch.
void GameManagerHuntZuro::StopMatchWork() {
    CancelInvoke();
    for (RoutineHandle* r :
         {&gameplayCountDown, &useItemCountDown, &mapLoading, &loadingOffWait, &seekerSpawner, &hiderSpawner}) {
        if (*r) StopCoroutine(*r);
        *r = {};
    }
    cameraTween.Kill(true);
    isCameraSizeMoving = false;
}

// Clears the last match's state before entering Loading, so PhaseChanged listeners do not read an
// old result or role. A house already in place is set up at once in this same call; otherwise
// LoadMapRoutine does it some frames later.
void GameManagerHuntZuro::LoadMap() {
    // A load over a match still running (a replay) starts from nothing.
    StopMatchWork();
    IsLoadDone = false;
    roleChosen = false;
    result = HuntResult::None;
    loseCause = -1;
    loadStartedAt = GetWorld().GetTime().UnscaledTimeD();
    mapWaitReported = false;
    EnterPhase(HuntPhase::Loading);
    HuntScreens::CloseMatchScreens(GetWorld());
    SetFog(false);
    HuntScreens::Open(GetWorld(), UIConfigKesto::Loading, UIParams{1});
    if (!Map())
        mapLoading = StartCoroutine(LoadMapRoutine());
    else
        SetupGame();
}

Routine GameManagerHuntZuro::LoadMapRoutine() {
    // The house may still be there from an earlier load whose registration this controller
    // missed, or be on its way out (an unload in the same frame): load it unless it is loaded.
    if (MapControllerHuntZuro* live = MapControllerHuntZuro::Ins; live && live->IsRegistered() && !live->IsDestroyed())
        SetMap(live);
    // Still null when no live house was found, or when SetMap turned it away because the mode is
    // off.
    if (!Map()) {
        // Switched off and on again in a hurry: the old house goes first.
        if (auto unload = unloading; unload && !unload->IsDone) co_await WaitUntil([unload] { return unload->IsDone; });
        unloading.reset();
        // A scene that is already loaded must not be loaded again, since loading is additive and
        // would give a second house.
        if (!GetWorld().GetScenes().IsLoaded(curMapId)) {
            auto op = GetWorld().GetScenes().LoadSceneAsync(curMapId);
            // A null operation counts as finished, so the routine moves on to the wait for the
            // house instead of reading through it.
            co_await WaitUntil([op] { return !op || op->IsDone; });
        }
        // A finished scene load is not enough: the house must also have reached SetMap, as
        // SetupGame uses Map() without a null check.
        co_await WaitUntil([this] { return Map() != nullptr; });
    }
    mapLoading = {};
    SetupGame();
}

// Needs a house in Map(). It runs for every match, including replays in a house that stayed
// loaded, so whatever the last match changed has to be reset here or in LoadMap.
void GameManagerHuntZuro::SetupGame() {
    StopWarningSound();
    // Comes before the map set-up and the spawners, so that objects they take from the pools are
    // not swept back by it.
    if (PoolManagerZuro* pool = PoolManagerZuro::Ins) pool->RecycleAll();
    if (CameraControllerZuro* cam = camController.Get()) cam->ResetAngle();
    MapControllerHuntZuro* map = Map();
    map->SetupGame();
    map->SetPlayer(player.Get());
    hiders.clear();
    seekers.clear();
    gameplayTime = GameplayConstantZuro::BonusMapPlayTime;
    countdownLeft = 0;
    // Refilled with one index per BotData row, so 3 rows give 0, 1, 2. Without the catalogue it
    // stays empty.
    canUseBotData.clear();
    if (const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins; data && data->BotData)
        for (int i = 0; i < static_cast<int>(data->BotData->Data.size()); ++i) canUseBotData.push_back(i);
    // Copies are shuffled, not the map's own lists: PlayerSpawnPoint relies on the map's order to
    // know which points the bots use.
    hiderSpawnPos = map->SpawnHiderPos;
    seekerSpawnPos = map->SpawnSeekerPos;
    Random& random = GetWorld().GetRandom();
    random.Shuffle(hiderSpawnPos);
    random.Shuffle(seekerSpawnPos);
    revivals = extraTimes = 0;
    foundByPlayer = foundByBots = 0;
    IsSpecialCharacter = false;
    itemEffectOn = false;
    if (SoundManager* sound = SoundManager::Ins) sound->ChangeBGM(MatchMusic);
    seekerSpawner = StartCoroutine(SpawnSeekers());
    hiderSpawner = StartCoroutine(SpawnHiders());
}

// --- the match is ready: the countdown and the role ----------------------------------------------

void GameManagerHuntZuro::MatchReady(int countdown) {
    IsLoadDone = true;
    HuntScreens::Open(GetWorld(), UIConfigKesto::GameplayHunt, UIParams{});
    // The phase must be Countdown before the role routine starts, because SetupPlayerRole ignores
    // a role in Loading. The two routines below run side by side: the countdown does not wait for
    // the role, so the hunt can begin before the player has chosen.
    EnterPhase(HuntPhase::Countdown, std::to_string(countdown) + " s");
    loadingOffWait = StartCoroutine(LoadingOffWait());
    gameplayCountDown = StartCoroutine(StartCountdown(countdown));
}

// Waits for the loading screen to go, then settles the role in a fixed order: the tutorial step
// beats a preset role, a preset role beats the role screen, and the random draw is left for when
// that screen cannot open.
Routine GameManagerHuntZuro::LoadingOffWait() {
    co_await WaitUntil([this] { return !HuntScreens::IsShown(GetWorld(), UIConfigKesto::Loading); });
    loadingOffWait = {};
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    if (progress && progress->TutorialStep() == HuntTutorialStep) {
        SetupPlayerRole(TeamZuro::Seeker, false);
        UseShowHiderBooster();
    } else if (presetRole) {
        SetupPlayerRole(*presetRole, presetSpecial);
    } else if (!HuntScreens::Open(GetWorld(), UIConfigKesto::SelectRole)) {
        // A game without its role screen cannot ask: the role is drawn as the screen draws it
        // when its time is up, so the match never waits for ever.
        const TeamZuro drawn = GetWorld().GetRandom().Value() <= 0.5f ? TeamZuro::Hider : TeamZuro::Seeker;
        Log::Error("Hunt: no SelectRoleUI screen to choose the role; drawn: " + std::string(EnumName(drawn)));
        SetupPlayerRole(drawn, false);
    }
}

// Raises the starting value as well as each second after it: from 3 the listeners hear 3, 2, 1, 0,
// with the sound at 2, 1 and 0, and the hunt starts right after the 0. A start value of 0 begins
// the hunt without any wait.
Routine GameManagerHuntZuro::StartCountdown(int t) {
    countdownLeft = t;
    WaitCountDown.Raise(t);
    while (t > 0) {
        co_await WaitForSeconds(1.f);
        --t;
        countdownLeft = t;
        if (t <= 2)
            if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(CountdownSound);
        WaitCountDown.Raise(t);
    }
    StartPlayGame();
}

// Reads curPlayerTeam, so the role must be set first. For a seeker the special flag has no effect.
std::string GameManagerHuntZuro::RoleLabel(bool special) const {
    if (curPlayerTeam == TeamZuro::Seeker) return "seeker";
    return special ? "baby" : "hider";
}

void GameManagerHuntZuro::ReportLevel(const std::string& state, const std::string& role) {
    GetWorld().Service<AnalyticsLogHub>().Log().LogAnalyticsEvent("Zuro_Level_Bonus",
                                                                  {{"state", state}, {"role", role}});
}

// The shuffled list must not be empty; SetupPlayerRole checks that. Example with 2 bots and map
// points A, B, C, D, where the bots use A and B: shuffled as C, D, A, B, the search starts at
// index 2, passes A and B as taken, wraps round and returns C.
Vector3 GameManagerHuntZuro::PlayerSpawnPoint(const std::vector<Vector3>& shuffled, const std::vector<Vector3>& points,
                                              int bots) {
    // From the shuffled copy's entry `bots` on: the first point no bot of the match is given
    // (bots take the map's first points in order), so the player never appears inside a bot.
    const size_t n = shuffled.size();
    for (size_t k = 0; k < n; ++k) {
        // The remainder keeps the index in range even with more bots than points: 5 bots and 4
        // points start at index 1.
        const Vector3& at = shuffled[(static_cast<size_t>(bots) + k) % n];
        bool taken = false;
        for (int i = 0; i < bots && static_cast<size_t>(i) < points.size(); ++i)
            taken = taken || math::Distance(at, points[static_cast<size_t>(i)]) < 0.5f;
        if (!taken) return at;
    }
    // Reached when each point belongs to a bot. The index is capped at the last entry, so the
    // player shares a point rather than getting none.
    return shuffled[std::min(n - 1, static_cast<size_t>(bots))];
}

void GameManagerHuntZuro::SetupPlayerRole(TeamZuro team, bool isSpecial) {
    if (phase != HuntPhase::Countdown && phase != HuntPhase::Playing) {
        Log::Info("Hunt: a role (" + std::string(EnumName(team)) + ") with no match to play; ignored");
        return;
    }
    if (roleChosen) {
        Log::Info("Hunt: the role is already " + std::string(EnumName(curPlayerTeam)) + " for this match; " +
                  std::string(EnumName(team)) + " ignored");
        return;
    }
    PlayerControllerHuntZuro* p = player.Get();
    MapControllerHuntZuro* map = Map();
    // Returns before roleChosen is set, so a later call for the same match can still succeed.
    if (!p || !map || hiderSpawnPos.empty() || seekerSpawnPos.empty()) return;
    // Set before the events below: a listener that reads CurState() during the countdown already
    // gets Playing, and one that calls back in here is turned away.
    roleChosen = true;
    presetRole.reset();
    curPlayerTeam = team;
    IsSpecialCharacter = team == TeamZuro::Hider && isSpecial;
    Log::Info("Hunt: the player is " + std::string(EnumName(team)) + (IsSpecialCharacter ? " (baby)" : ""));
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    const int worn = progress ? progress->CurSkin() : 0;
    const std::string name = progress ? progress->UserName() : std::string("Player");
    if (team == TeamZuro::Hider) {
        const Vector3 at = PlayerSpawnPoint(hiderSpawnPos, map->SpawnHiderPos, GameplayConstantZuro::BonusMapHiderNum);
        // The special hider wears the fixed skin row 26 in place of the player's own skin.
        p->Setup(isSpecial ? SpecialSkinRow : worn, at, map->GetPlayerStartRoom(), {name});
        // A hider player joins both counts: numHiders is the total, while curNumHiders goes down
        // with each find. A seeker player changes numSeekers only.
        ++numHiders;
        ++curNumHiders;
    } else {
        ++numSeekers;
        const Vector3 at =
            PlayerSpawnPoint(seekerSpawnPos, map->SpawnSeekerPos, GameplayConstantZuro::BonusMapSeekerNum);
        p->Setup(worn, at, map->GetStartRoom(), {name});
    }
    ReportLevel("start", RoleLabel(isSpecial));
    p->SetupRole(team);
    // Tells the bots listed so far which side the player is on; the value passed is the player's
    // team, not the bot's.
    for (HiderBotControllerZuro* bot : Hiders()) bot->SetupRole(team);
    for (SeekerBotControllerZuro* bot : Seekers()) bot->SetupRole(team);
    OnHiderFound.Raise(curNumHiders, numSeekers);
    PlayerChooseRole.Raise(curPlayerTeam);
    map->StartGame();
    // Chosen after the countdown: a seeker would wait in the sealed booth for ever.
    if (team == TeamZuro::Seeker && phase == HuntPhase::Playing && !map->StartSeekerPos.empty())
        p->TeleportToStartPos(map->StartSeekerPos[std::min(seekers.size(), map->StartSeekerPos.size() - 1)]);
}

// --- the hunt --------------------------------------------------------------------------------------

void GameManagerHuntZuro::StartPlayGame() {
    // Listeners run before the seekers are moved and while the phase is still Countdown;
    // PhaseChanged is the event that comes after both.
    StartGame.Raise();
    MapControllerHuntZuro* map = Map();
    const auto bots = Seekers();
    for (size_t i = 0; i < bots.size(); ++i) {
        // Bot i takes start spot i. A bot beyond the end of the list stays where it is but still
        // starts to play.
        if (map && i < map->StartSeekerPos.size()) bots[i]->TeleportToStartPos(map->StartSeekerPos[i]);
        bots[i]->OnStartPlay();
    }
    // The player takes the spot after the bots: with 2 bots and 4 spots that is index 2, while
    // with only 2 spots it is index 1, shared with the last bot. Without a role nobody is moved
    // here, and SetupPlayerRole does it when the role comes.
    if (PlayerControllerHuntZuro* p = player.Get();
        p && roleChosen && curPlayerTeam == TeamZuro::Seeker && map && !map->StartSeekerPos.empty())
        p->TeleportToStartPos(map->StartSeekerPos[std::min(bots.size(), map->StartSeekerPos.size() - 1)]);
    EnterPhase(HuntPhase::Playing, std::to_string(gameplayTime) + " s");
    // Takes over the handle of the countdown routine, which is just making its last call, so
    // stopping gameplayCountDown from now on stops the match timer.
    gameplayCountDown = StartCoroutine(MatchTimer());
    ScheduleItems();
}

// Queued under a name, so the drop can be cancelled; StopMatchWork drops it with the other pending
// calls.
void GameManagerHuntZuro::ScheduleItems() {
    Invoke(SpawnItemCall, ItemEvery, [this] { SpawnItem(); });
}

// The seconds left live in gameplayTime, not in the routine, so a timer started afresh goes on
// from the value it finds there.
Routine GameManagerHuntZuro::MatchTimer() {
    GameplayCountDown.Raise(gameplayTime);
    while (gameplayTime > 0) {
        co_await WaitForSeconds(1.f);
        --gameplayTime;
        GameplayCountDown.Raise(gameplayTime);
    }
    // Cleared before the result, so that a StopMatchWork reached from there does not try to stop
    // the routine still running this code.
    gameplayCountDown = {};
    // Time running out favours the hiders: a hider player has survived and wins, a seeker player
    // loses with cause 1.
    if (curPlayerTeam == TeamZuro::Hider)
        OnWin();
    else
        OnLose(1);
}

void GameManagerHuntZuro::HiderFound(bool isPlayer) {
    --curNumHiders;
    // Raised before the result is decided, so listeners have the final count before the match
    // ends.
    OnHiderFound.Raise(curNumHiders, numSeekers);
    // The player being caught loses at once, however many bots remain. Otherwise only a seeker
    // player can win here: one hider left goes to 0 and OnWin follows. The roleChosen test matters
    // because curPlayerTeam holds Seeker by default or the last match's side until a role is
    // taken.
    if (isPlayer)
        OnLose(0);
    else if (curPlayerTeam == TeamZuro::Seeker && roleChosen && curNumHiders <= 0)
        OnWin();
}

void GameManagerHuntZuro::OnPlayerCaught() { HiderFound(true); }

// Keeps only the tally per side; the hiders still in play are counted down in HiderFound.
void GameManagerHuntZuro::CreditFind(bool byPlayer) {
    if (byPlayer)
        ++foundByPlayer;
    else
        ++foundByBots;
}

void GameManagerHuntZuro::SetFog(bool on) {
    // A world without a render system has no fog to switch, so the call then does nothing.
    if (auto* render = GetWorld().FindService<RenderSystem>()) render->Settings().FogEnabled = on;
}

}  // namespace hideout
