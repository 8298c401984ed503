/*
 * Runs a survival match from the mode switch to leaving it, as a chain of routines on one
 * component. Pressing play checks the mode row and starts a map load, which waits until the map
 * hands itself over through SetMap; then the match is set up, the collectors spawn, and
 * PlayerPlaced starts the countdown that leads into the match timer. Deliveries, captures and the
 * timer feed OnWin and OnLose, where the first result counts because the phase has then left
 * Playing. The wanted scene id, the current map and the routine handles are shared state, so the
 * order in which they are set matters.
 */
#include "gameplay/survival/GameManagerSurvivorZuro.h"

#include <cmath>

#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/common/CameraControllerZuro.h"
#include "gameplay/common/WorldTutorialControllerZuro.h"
#include "gameplay/models/PoolManagerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/CollectorControllerZuro.h"
#include "gameplay/survival/MapControllerZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenManager.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

namespace hideout {

namespace {

const Color kModeFog{0.f, 0.4109228f, 0.6235294f, 1.f};
const Color kMenuFog{1.f, 1.f, 1.f, 1.f};

// Null until the catalogues have loaded, so a caller either tests the result or has first got true
// from IsModeAvailable, which fails without them.
const StaticDataManagerZuro* Catalogue() {
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    return data && data->IsDataLoaded ? data : nullptr;
}

// Null until the saved progress has loaded. Callers then fall back to defaults, such as skin 0,
// box 0 and camera preset 0.
DynamicDataManagerZuro* Progress() {
    DynamicDataManagerZuro* p = DynamicDataManagerZuro::Ins;
    return p && p->IsDataLoaded ? p : nullptr;
}

}  // namespace

// The switch has no default, so a compiler can warn when a phase is added without a name; the last
// return serves values outside the enumerators.
std::string_view EnumName(SurvivalPhase v) {
    switch (v) {
        case SurvivalPhase::Idle:
            return "Idle";
        case SurvivalPhase::Loading:
            return "Loading";
        case SurvivalPhase::Countdown:
            return "Countdown";
        case SurvivalPhase::Playing:
            return "Playing";
        case SurvivalPhase::Won:
            return "Won";
        case SurvivalPhase::Lost:
            return "Lost";
    }
    return "Idle";
}

// Countdown already counts as Playing, while Idle, Loading, Won and Lost all read as End. OnWin
// and OnLose use this as their guard, so whichever comes second in a match does nothing.
GameStateZuro GameManagerSurvivorZuro::CurState() const {
    return phase == SurvivalPhase::Countdown || phase == SurvivalPhase::Playing ? GameStateZuro::Playing
                                                                                : GameStateZuro::End;
}

// Entering the phase that already holds changes and logs nothing, for instance when a new load
// begins while another is still in Loading.
void GameManagerSurvivorZuro::EnterPhase(SurvivalPhase next, const std::string& detail) {
    if (next == phase) return;
    Log::Info("Survival: " + std::string(EnumName(phase)) + " -> " + std::string(EnumName(next)) +
              (detail.empty() ? "" : ", " + detail));
    phase = next;
}

void GameManagerSurvivorZuro::Awake() {
    Ins = this;
    GetWorld().Service<MatchControllers>().Register(GameMode::Survival, *this);
    GetWorld().Service<Device>().SetTargetFrameRate(60);
}

void GameManagerSurvivorZuro::OnDestroy() {
    GetWorld().Service<MatchControllers>().Unregister(GameMode::Survival, *this);
    ReleaseInstance(Ins, this);
}

void GameManagerSurvivorZuro::Start() { ApplyCameraPreset(); }

// Leaves the field of view alone while ChangeCamView's tween is running, since the two would write
// the same value, and also when the stored preset is outside the list. With the default list,
// preset 1 gives 62.
void GameManagerSurvivorZuro::ApplyCameraPreset() {
    const DynamicDataManagerZuro* progress = Progress();
    const int preset = progress ? progress->CurCameraSizeId() : 0;
    if (Camera* cam = virtualCam.Get();
        cam && !isCameraSizeMoving && preset >= 0 && preset < static_cast<int>(cameraSize.size()))
        cam->FieldOfView = static_cast<float>(cameraSize[static_cast<size_t>(preset)]);
}

MapControllerZuro* GameManagerSurvivorZuro::CurMap() const { return curMap.Get(); }

// --- the mode -----------------------------------------------------------------------------------

void GameManagerSurvivorZuro::ApplyModeFog(bool on) {
    RenderSettings& s = GetWorld().Service<RenderSystem>().Settings();
    s.FogColor = on ? kModeFog : kMenuFog;
    s.FogDensity = on ? ModeFogDensity : MenuFogDensity;
}

// Switching on shows the player and sets the fog, but loads nothing. Switching off also forgets
// the map and its scene id, so that a map still loading no longer matches in SetMap.
void GameManagerSurvivorZuro::TurnOnOffMode(bool isOn) {
    modeOn = isOn;
    if (PlayerControllerSurvivalZuro* p = player.Get()) p->GetGameObject().SetActive(isOn);
    ApplyModeFog(isOn);
    if (isOn) return;
    if (WorldTutorialControllerZuro* hint = worldTutorial.Get()) hint->GetGameObject().SetActive(false);
    // A load under way is given up; its map unloads itself when it registers (SetMap).
    if (mapLoading) StopCoroutine(mapLoading);
    curMap = nullptr;
    // The id is needed for the unload, so it is cleared afterwards. Id 0 stands for no map wanted.
    if (curMapId != 0) UnloadScene(curMapId);
    curMapId = 0;
    EnterPhase(SurvivalPhase::Idle, "mode off");
}

// Finished operations stay in the table until the next request for the same scene replaces them,
// so an entry counts as under way only while IsDone is false.
bool GameManagerSurvivorZuro::IsSceneLeaving(int sceneId) const {
    const auto it = sceneUnloads.find(sceneId);
    return it != sceneUnloads.end() && it->second && !it->second->IsDone;
}

bool GameManagerSurvivorZuro::IsSceneComing(int sceneId) const {
    const auto it = sceneLoads.find(sceneId);
    return it != sceneLoads.end() && it->second && !it->second->IsDone;
}

// Does nothing for a scene that has not finished loading; such a map is turned away later, when it
// registers with SetMap.
void GameManagerSurvivorZuro::UnloadScene(int sceneId) {
    // Scene 0 is the main scene: never a map.
    if (sceneId == 0 || IsSceneLeaving(sceneId) || !GetWorld().GetScenes().IsLoaded(sceneId)) return;
    Log::Info("Unload " + std::to_string(sceneId));
    sceneUnloads[sceneId] = GetWorld().GetScenes().UnloadSceneAsync(sceneId);
}

void GameManagerSurvivorZuro::LoadScene(int sceneId) {
    // Requests run in order: a load after a pending unload builds the scene afresh.
    const bool there = GetWorld().GetScenes().IsLoaded(sceneId) && !IsSceneLeaving(sceneId);
    // A scene that is already loading is not asked for again, since a second additive load could
    // build the map twice.
    if (there || IsSceneComing(sceneId)) return;
    sceneLoads[sceneId] = GetWorld().GetScenes().LoadSceneAsync(sceneId);
}

// The checks run from the catalogue outwards, and the row number is tested before it is used as an
// index. The item pool is examined only when a pool manager exists; without one that part passes.
// An empty string means the mode can be played.
std::string GameManagerSurvivorZuro::ModeUnavailableReason(int modeId) const {
    const StaticDataManagerZuro* data = Catalogue();
    if (!data) return "the catalogues are not loaded";
    const auto& modes = data->ModeData->Data;
    if (modeId < 0 || modeId >= static_cast<int>(modes.size()))
        return "there is no row " + std::to_string(modeId) + " (" + std::to_string(modes.size()) + " rows)";
    const ModeDataZuro& mode = modes[static_cast<size_t>(modeId)];
    if (mode.MapId == 0) return "MapId 0 is the main scene, not a map";
    if (mode.MapId == GameplayConstantZuro::BonusMapSceneId) return "MapId 6 is the Hunt house, not a Survival map";
    if (!GetWorld().GetScenes().IsRegistered(mode.MapId))
        return "scene " + std::to_string(mode.MapId) + " does not exist";
    if (const PoolManagerZuro* pool = PoolManagerZuro::Ins) {
        const auto& settings = pool->PoolObjectPrefabs();
        const int id = mode.ItemCollectPoolId;
        if (id < 0 || id >= static_cast<int>(settings.size()))
            return "item pool " + std::to_string(id) + " does not exist";
        if (!settings[static_cast<size_t>(id)].Prefab) return "item pool " + std::to_string(id) + " has no template";
    }
    return "";
}

// True also guarantees that the catalogues are loaded and the row exists, which is why
// OnPlayButtonClick and PreloadMap index the table without further tests.
bool GameManagerSurvivorZuro::IsModeAvailable(int modeId) {
    const std::string why = ModeUnavailableReason(modeId);
    if (why.empty()) return true;
    // The set remembers the row number and not the reason, so a row asked about repeatedly writes
    // one error line in total.
    if (unavailableLogged.insert(modeId).second) {
        const StaticDataManagerZuro* data = Catalogue();
        // The reason may be a missing catalogue or a row number out of range, so the name is
        // looked up only when the row is really there.
        const bool row = data && modeId >= 0 && modeId < static_cast<int>(data->ModeData->Data.size());
        Log::Error("ModeDatabase.json: Data[" + std::to_string(modeId) + "]" +
                   (row ? " '" + data->ModeData->Data[static_cast<size_t>(modeId)].ModeName + "'" : std::string()) +
                   ": " + why + "; the mode cannot be played");
    }
    return false;
}

void GameManagerSurvivorZuro::OnPlayButtonClick(int modeId) {
    if (!IsModeAvailable(modeId)) return;
    // The mode has to be on before the load starts, because SetMap unloads a map that registers
    // while the mode is off.
    if (!modeOn) TurnOnOffMode(true);
    curModeId = modeId;
    LoadMap(Catalogue()->ModeData->Data[static_cast<size_t>(modeId)]);
    GetWorld().Service<Device>().SetSleepTimeout(SleepTimeout::NeverSleep);
    if (GameObject* view = homeCamView.Get()) view->SetActive(false);
}

// Does not switch the mode on itself. The mode must be on by the time the map registers, or SetMap
// unloads the map and the routine keeps waiting.
void GameManagerSurvivorZuro::PreloadMap(int modeId) {
    if (!IsModeAvailable(modeId)) return;
    if (GameObject* view = homeCamView.Get()) view->SetActive(true);
    const ModeDataZuro& mode = Catalogue()->ModeData->Data[static_cast<size_t>(modeId)];
    // The id is set as soon as a load begins, so this covers a map that is still loading as well
    // as one that is ready.
    if (mode.MapId == curMapId) return;
    if (mapLoading) StopCoroutine(mapLoading);
    mapLoading = StartCoroutine(MapLoading(mode, false));
}

// The argument refers to the record inside curMode, so within LoadMap the parameter and the member
// are the same object.
void GameManagerSurvivorZuro::OnReplay() {
    if (curMode) LoadMap(*curMode);
}

// Sends two events per call. If the cleaned name is "House", a win sends "Zuro_Level_House" with
// state "win", and then "Level_House_Win".
void GameManagerSurvivorZuro::LogLevel(const std::string& state, const std::string& suffix) {
    if (!curMode) return;
    const std::string name = GameplayConstantZuro::CheckStringLogEvent(curMode->ModeName);
    IAnalyticsLog& log = GetWorld().Service<AnalyticsLogHub>().Log();
    log.LogAnalyticsEvent("Zuro_Level_" + name, {{"state", state}});
    log.LogAnalyticsEvent("Level_" + name + suffix);
}

void GameManagerSurvivorZuro::LoadMap(const ModeDataZuro& mode) {
    // A match still running is abandoned first (its timer, spawning and result are stopped).
    StopAllCoroutines();
    // Both handles refer to routines that were just stopped, so they are emptied to keep later
    // code from stopping them again.
    gameplayCountDown = {};
    mapLoading = {};
    // Set before LogLevel, which takes the mode's name from curMode.
    curMode = mode;
    LogLevel("start", "_Start");
    IsLoadDone = false;
    if (WorldTutorialControllerZuro* hint = worldTutorial.Get()) hint->GetGameObject().SetActive(false);
    EnterPhase(SurvivalPhase::Loading, mode.ModeName);
    // The old match's screens are closed before the loading screen opens. The loading screen is
    // not among those CloseMatchScreens handles.
    CloseMatchScreens();
    OpenScreen(UIConfigKesto::Loading, UIParams{std::any(1)});
    // The id alone is not enough: during a preload it already matches while curMap is still empty.
    // In that case MapLoading runs again, finds the scene on its way and just waits for it.
    if (mode.MapId == curMapId && curMap) {
        SetupGame();  // the loaded map is reused; sky and fog stay as they are
        return;
    }
    mapLoading = StartCoroutine(MapLoading(mode, true));
}

// Takes the mode by value, because the routine is suspended over many frames and curMode may be
// replaced meanwhile. With goOnToMatch false it stops once the map is ready and its look is
// applied.
Routine GameManagerSurvivorZuro::MapLoading(ModeDataZuro mode, bool goOnToMatch) {
    if (curMapId != 0 && curMapId != mode.MapId) {
        curMap = nullptr;
        UnloadScene(curMapId);
    }
    curMap = nullptr;
    // The player's agent would be placed on the new map's mesh where it stood on the old one (off
    // the mesh): it is put away until the match places it at its start (PlayerPlaced).
    if (PlayerControllerSurvivalZuro* p = player.Get(); p && goOnToMatch) p->GetGameObject().SetActive(false);
    RenderSystem& render = GetWorld().Service<RenderSystem>();
    curMode = mode;
    // Must be set before the map can register, because SetMap compares the map's scene with this
    // id.
    curMapId = mode.MapId;
    LoadScene(mode.MapId);
    // Measured in unscaled time, so a paused or slowed game does not hold back the warning.
    const float since = GetWorld().GetTime().UnscaledTime();
    bool warned = false;
    // Nothing in this routine fills curMap; SetMap does that when the loaded scene's map
    // registers. The loop has no time limit and ends otherwise only when the routine is stopped.
    while (!curMap) {
        if (!warned && GetWorld().GetTime().UnscaledTime() - since > MapWaitWarnSeconds) {
            warned = true;
            Log::Error("Survival: the map of scene " + std::to_string(mode.MapId) + " ('" + mode.ModeName +
                       "') has not registered after " + std::to_string(static_cast<int>(MapWaitWarnSeconds)) +
                       " s; still waiting");
        }
        co_await NextFrame{};
    }
    // The map applies its own sky and fog defaults when it is built: the mode's win.
    if (!skyboxMat.empty()) {
        const std::string& sky =
            skyboxMat[static_cast<size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(skyboxMat.size())))];
        // A name missing from the render module's list gives a negative index, and the map then
        // keeps its own sky.
        const int index = render.Skies().IndexOf(sky);
        if (index >= 0) render.ApplySky(index);
    }
    render.Settings().FogEnabled = mode.IsFogOn;
    ApplyModeFog(modeOn);
    // Emptied before the match is set up, so that the handle does not go on naming a routine that
    // is about to end.
    mapLoading = {};
    if (goOnToMatch) SetupGame();
}

// This is what releases the wait in MapLoading. A map is kept only if the mode is on and its scene
// is the one last asked for.
void GameManagerSurvivorZuro::SetMap(MapControllerZuro* map) {
    if (!map) return;
    // A map that is not the one wanted (the mode was switched off, or another map was asked for
    // while it loaded) is unloaded instead of kept.
    if (!modeOn || map->SceneId() != curMapId) {
        Log::Info("Survival: map of scene " + std::to_string(map->SceneId()) + " registered but is not wanted");
        UnloadScene(map->SceneId());
        return;
    }
    curMap = map;
}

// --- the match --------------------------------------------------------------------------------

void GameManagerSurvivorZuro::SetupGame() {
    MapControllerZuro* map = curMap.Get();
    if (!map || !curMode) return;
    StopWarningSound();
    if (DynamicDataManagerZuro* progress = Progress()) progress->SetNumLevelPlay(progress->NumLevelPlay() + 1);
    if (PoolManagerZuro* pool = PoolManagerZuro::Ins) pool->RecycleAll();
    // The player is put away until it is set up at its start (PlayerPlaced): standing where the
    // last match left it, it would pick up an item laid there, and its set-up would then forget
    // that item on its back (lost to the match, which could no longer be won).
    if (PlayerControllerSurvivalZuro* p = player.Get()) p->GetGameObject().SetActive(false);
    if (CameraControllerZuro* cam = camController.Get()) cam->ResetAngle();
    ApplyCameraPreset();  // the stored preset, also when the progress loaded after start-up
    numItemCollected = 0;
    loseCause = -1;
    collectorsLost = 0;
    revivals = 0;
    extraTimes = 0;
    countdownLeft = 0;
    map->SetupGame(curMode->DropOffType, curMode->ItemCollectPoolId);
    // Emptied before SpawnItem and SpawnPlayer run, so that handles from the last match do not
    // stay among the new ones.
    seekerBots.clear();
    collectors.clear();
    pickupItems.clear();
    const DynamicDataManagerZuro* progress = Progress();
    SpawnItem(progress && progress->TutorialStep() == 1);
    gameplayTime = curMode->PlayTime;
    // The game screen is opened before the spawning starts, because the collectors wait for
    // IsHudInited when it is set.
    OpenScreen(UIConfigKesto::Gameplay);
    if (SoundManager* sound = SoundManager::Ins) sound->ChangeBGM(MatchMusic);
    StartCoroutine(SpawnPlayer());
}

// Joins the spawning to the countdown. The countdown begins even if the player, the map or the
// catalogues are absent, and the loading screen is released in either case.
void GameManagerSurvivorZuro::PlayerPlaced(int slot, int countdown) {
    IsLoadDone = true;
    MapControllerZuro* map = curMap.Get();
    PlayerControllerSurvivalZuro* p = player.Get();
    const StaticDataManagerZuro* data = Catalogue();
    const DynamicDataManagerZuro* progress = Progress();
    if (p && map && data) {
        const int skin = progress ? progress->CurSkin() : 0;
        const int box = progress ? progress->CurBox() : 0;
        // At its start before it wakes, so its agent is placed there on this map's mesh.
        p->GetTransform().SetPosition(map->PlayerPos.Position);
        p->GetGameObject().SetActive(true);
        p->Setup(slot, progress ? progress->UserName() : "Player", map->PlayerPos,
                 data->SkinData->Data[static_cast<size_t>(skin)], data->BoxData->Data[static_cast<size_t>(box)]);
        // From here on StartPlayGame, EndActors and ContinueActors reach the player through the
        // same list as the other collectors.
        collectors.emplace_back(p);
    }
    EnterPhase(SurvivalPhase::Countdown, std::to_string(countdown) + " s, player in slot " + std::to_string(slot));
    gameplayCountDown = StartCoroutine(StartCountdown(countdown));
}

// Announces the full value at once and then one value per second. From 4 it raises 4, 3, 2, 1, 0
// and plays the tick at 2, 1 and 0; with 0 or less it raises once and the match starts
// immediately.
Routine GameManagerSurvivorZuro::StartCountdown(int t) {
    countdownLeft = t;
    WaitCountDown.Raise(t);
    while (t > 0) {
        co_await WaitForSeconds(1.f);
        --t;
        countdownLeft = t;
        if (t <= 2)
            if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(CountdownTickSound);
        WaitCountDown.Raise(t);
    }
    if (IsScreenShown(UIConfigKesto::NotEnough)) CloseScreen(UIConfigKesto::NotEnough);
    StartPlayGame();
}

// The phase changes before the event is raised, so handlers that ask for it already see Playing.
// The map starts next, then the collectors.
void GameManagerSurvivorZuro::StartPlayGame() {
    EnterPhase(SurvivalPhase::Playing, std::to_string(gameplayTime) + " s");
    StartGame.Raise();
    if (MapControllerZuro* map = curMap.Get()) map->StartGame();
    for (const auto& c : collectors)
        if (CollectorControllerZuro* collector = c.Get()) collector->StartGame();
    // Takes over the handle of the start countdown, which is the routine calling this and is about
    // to end. StopMatchClock therefore stops whichever of the two is current.
    gameplayCountDown = StartCoroutine(MatchTimer());
    StartCoroutine(MonsterWait());
}

// Reads gameplayTime afresh each second, so time added by AddTime simply makes it run longer. From
// 3 it raises 3, 2, 1, 0 and the match is lost after three seconds. A restart after a second
// chance first raises the time left.
Routine GameManagerSurvivorZuro::MatchTimer() {
    GameplayCountDown.Raise(gameplayTime);
    while (gameplayTime > 0) {
        co_await WaitForSeconds(1.f);
        --gameplayTime;
        GameplayCountDown.Raise(gameplayTime);
    }
    // Emptied first because OnLose calls StopMatchClock, which would otherwise stop the very
    // routine that is running it.
    gameplayCountDown = {};
    OnLose(LoseTimeUp);
}

// Runs apart from the match clock, so StopMatchClock does not end it and Revival does not have to
// start it again. StopAllCoroutines, on a new load or on leaving, does end it.
Routine GameManagerSurvivorZuro::MonsterWait() {
    co_await WaitForSeconds(MonsterDelay);
    SpawnSeekers();
}

void GameManagerSurvivorZuro::OnItemCollected() {
    ++numItemCollected;
    const int needed = NumItemToCollect();
    // Raised before the win is tested, so the display gets the last delivery too. With 10 needed,
    // the tenth call raises (10, 10) and then wins.
    OnItemDropOff.Raise(numItemCollected, needed);
    if (numItemCollected >= needed) OnWin();
}

// Counts bots and the player alike, but only the player's capture ends the match. If one of 8 is
// caught, the event carries (7, 8).
void GameManagerSurvivorZuro::CollectorDie(int, const std::string&, bool isPlayer) {
    --numCollecter;
    ++collectorsLost;
    OnCollectorDie.Raise(numCollecter, numPlayerSpawn);
    if (isPlayer) OnLose(LoseCaught);
}

// Shared by winning, losing and leaving. Handles whose object is gone are skipped, so the lists
// need no tidying during a match.
void GameManagerSurvivorZuro::EndActors(bool isWin) {
    for (const auto& c : collectors)
        if (CollectorControllerZuro* collector = c.Get()) collector->EndGame(isWin);
    for (const auto& m : seekerBots)
        if (BotSeekerControllerZuro* monster = m.Get()) monster->EndGame();
}

// Counterpart of EndActors after a second chance; it works on the same lists, which therefore stay
// filled after a loss.
void GameManagerSurvivorZuro::ContinueActors() {
    for (const auto& c : collectors)
        if (CollectorControllerZuro* collector = c.Get()) collector->ContinueGame();
    for (const auto& m : seekerBots)
        if (BotSeekerControllerZuro* monster = m.Get()) monster->ContinueGame();
}

void GameManagerSurvivorZuro::StopMatchClock() {
    if (gameplayCountDown) StopCoroutine(gameplayCountDown);
    gameplayCountDown = {};
}

// The source may have been paused by a capture or by the pause menu, so it is unpaused before it
// is stopped. Dropping the handle then turns later pause and unpause calls into no-ops.
void GameManagerSurvivorZuro::StopWarningSound() {
    if (AudioSource* source = warningSFX.Get()) {
        if (SoundManager* sound = SoundManager::Ins) sound->UnPauseAudioSource(warningSFX);
        source->Stop();
    }
    warningSFX = nullptr;
}

// The phase becomes Won before the actors are told, so a capture or delivery reported while they
// stop cannot decide the match a second time.
void GameManagerSurvivorZuro::OnWin() {
    if (CurState() == GameStateZuro::End) return;
    Log::Info("OnWin");
    StopWarningSound();
    LogLevel("win", "_Win");
    EnterPhase(SurvivalPhase::Won, std::to_string(numItemCollected) + " of " + std::to_string(NumItemToCollect()) +
                                       " delivered, " + std::to_string(gameplayTime) + " s left");
    if (DynamicDataManagerZuro* progress = Progress()) progress->OnPlayModeWin(curModeId);
    EndActors(true);
    StopMatchClock();
    // A scheduled call, not a routine: leaving the match does not stop it.
    Invoke("ShowWinPopup", WinPopupDelay, [this] { ShowWinPopup(); });
}

void GameManagerSurvivorZuro::ShowWinPopup() {
    if (!curMode) return;
    OpenScreen(UIConfigKesto::Win, UIParams{std::any(curMode->WinCoinPrize), std::any(curMode->WinGemPrize)});
    if (GetWorld().Service<PlayerPrefs>().Store().GetInt("IsRate", 0) != 0) return;
    // Counts win popups across matches for as long as "IsRate" is 0. The first three only raise
    // the count; the fourth makes it 4, resets it and opens the rating screen.
    if (++numWin > 3) {
        numWin = 0;
        OpenScreen(UIConfigKesto::Rate);
    }
}

void GameManagerSurvivorZuro::OnLose(int cause) {
    if (CurState() == GameStateZuro::End) return;
    loseCause = cause;
    EnterPhase(SurvivalPhase::Lost, cause == LoseCaught ? "the player was caught" : "time is up");
    // A capture keeps the warning sound paused for a revival; a time-out leaves it playing.
    if (cause == LoseCaught && warningSFX)
        if (SoundManager* sound = SoundManager::Ins) sound->PauseAudioSource(warningSFX);
    // Rounded up, so a prize that does not divide evenly favours the player: 50 coins give 12.5,
    // which becomes 13.
    const int consolation =
        curMode ? static_cast<int>(std::ceil(static_cast<float>(curMode->WinCoinPrize) * LoseCoinShare)) : 0;
    OpenScreen(UIConfigKesto::Lose, UIParams{std::any(cause), std::any(curModeId), std::any(consolation)});
    EndActors(false);
    StopMatchClock();
}

// Resumes the match with the time that was left. It gives back the living collector CollectorDie
// took away, while collectorsLost keeps the capture on record.
void GameManagerSurvivorZuro::Revival() {
    // Only a capture can be undone; anything else would restart a clock that is still running
    // or bring back a match that ran out of time with no time left.
    if (phase != SurvivalPhase::Lost || loseCause != LoseCaught) {
        Log::Error("Survival: Revival ignored, the player has not been caught (" + std::string(EnumName(phase)) + ")");
        return;
    }
    ++revivals;
    // The phase returns to Playing before the event, the timer and the actors, because OnWin and
    // OnLose ignore everything while CurState is End.
    EnterPhase(SurvivalPhase::Playing, "revived, " + std::to_string(gameplayTime) + " s left");
    ++numCollecter;
    OnCollectorDie.Raise(numCollecter, numPlayerSpawn);
    gameplayCountDown = StartCoroutine(MatchTimer());
    ContinueActors();
    if (warningSFX)
        if (SoundManager* sound = SoundManager::Ins) sound->UnPauseAudioSource(warningSFX);
}

// The time is added in every phase, and isLose says whether a lost match should also resume. After
// a time-out with 0 left, adding 20 restarts the timer at 20.
void GameManagerSurvivorZuro::AddTime(int num, bool isLose) {
    gameplayTime += num;
    if (!isLose) return;
    // Only a lost match goes on; while the match runs its timer simply has the time added.
    if (phase != SurvivalPhase::Lost) {
        Log::Error("Survival: AddTime for a lost match while it is " + std::string(EnumName(phase)) +
                   "; the time is added, nothing restarts");
        return;
    }
    ++extraTimes;
    EnterPhase(SurvivalPhase::Playing, "extra time, " + std::to_string(gameplayTime) + " s left");
    gameplayCountDown = StartCoroutine(MatchTimer());
    ContinueActors();
}

// Ends the match but leaves the mode on and the map loaded, so the next match on the same map can
// reuse it.
void GameManagerSurvivorZuro::OnLeaveGame() {
    if (GameObject* view = homeCamView.Get()) view->SetActive(true);
    StopAllCoroutines();
    gameplayCountDown = {};
    mapLoading = {};
    EnterPhase(SurvivalPhase::Idle, "left");
    // Goes through the actor lists, so it has to come before they are cleared below, and before
    // the pool takes its objects back.
    EndActors(false);
    if (PoolManagerZuro* pool = PoolManagerZuro::Ins) pool->RecycleAll();
    seekerBots.clear();
    collectors.clear();
    pickupItems.clear();
    GetWorld().Service<Device>().SetSleepTimeout(SleepTimeout::SystemSetting);
    StopWarningSound();
    CloseMatchScreens();
}

// --- camera, hints and sounds -------------------------------------------------------------------

void GameManagerSurvivorZuro::ChangeCamView() {
    // Refuses a new change until the tween has been killed, so presets cannot be skipped by quick
    // presses.
    if (isCameraSizeMoving || cameraSize.empty()) return;
    int preset = 0;
    if (DynamicDataManagerZuro* progress = Progress()) {
        progress->SetCurCameraSizeId(progress->CurCameraSizeId() + 1);
        // Read back instead of computed, so that the view follows whatever was actually stored.
        // The clamp below then keeps it a valid index; without loaded progress, preset 0 is used.
        preset = progress->CurCameraSizeId();
    }
    preset = std::clamp(preset, 0, static_cast<int>(cameraSize.size()) - 1);
    Camera* cam = virtualCam.Get();
    if (!cam) return;
    isCameraSizeMoving = true;
    // The tween holds a handle and not the bare pointer, because the camera may be destroyed
    // during the half second; the setter then does nothing.
    const Handle<Camera> handle(cam);
    TweenManager::Of(GetWorld())
        .To([handle] { return handle ? handle->FieldOfView : 0.f; },
            [handle](float v) {
                if (Camera* c = handle.Get()) c->FieldOfView = v;
            },
            static_cast<float>(cameraSize[static_cast<size_t>(preset)]), 0.5f)
        .SetEase(Ease::Linear)
        .SetTarget(GetGameObject())
        .OnKill([this] { isCameraSizeMoving = false; });
}

// With isOn false the position and text are ignored and the hint is just hidden.
void GameManagerSurvivorZuro::ChangeTutorialHand(bool isOn, const Vector3& pos, const std::string& tutorialText) {
    WorldTutorialControllerZuro* hint = worldTutorial.Get();
    if (!hint) return;
    hint->GetGameObject().SetActive(isOn);
    if (isOn) hint->Setup(tutorialText, pos);
}

// Keeps the returned source so that a pause, a capture or the end of the match can still reach the
// sound.
void GameManagerSurvivorZuro::PlayWarringTimeSFX() {
    if (SoundManager* sound = SoundManager::Ins) warningSFX = sound->PlaySFX(WarningSound, false, nullptr, false);
}

// Acts on the warning sound alone; the phase and the timers are not touched here.
void GameManagerSurvivorZuro::OnPauseGame(bool isPause) {
    SoundManager* sound = SoundManager::Ins;
    if (!sound || !warningSFX) return;
    if (isPause)
        sound->PauseAudioSource(warningSFX);
    else
        sound->UnPauseAudioSource(warningSFX);
}

// --- screens ----------------------------------------------------------------------------------------

bool GameManagerSurvivorZuro::OpenScreen(const std::string& name, const InitParams& params) {
    CanvasManager* canvas = CanvasManager::Ins;
    const bool hasTemplate = canvas && GetWorld().GetResources().Resolve(canvas->TemplateResource(name) + ".json");
    if (!hasTemplate) {
        if (missingScreensLogged.insert(name).second)
            Log::Info("Survival: no \"" + name + "\" screen " + (canvas ? "template" : "canvas") +
                      " yet; the match goes on without it");
        return false;
    }
    canvas->OpenUI(name, params, 99);
    return true;
}

// A screen that is loaded but hidden counts as not shown.
bool GameManagerSurvivorZuro::IsScreenShown(const std::string& name) const {
    const CanvasManager* canvas = CanvasManager::Ins;
    if (!canvas) return false;
    const BaseUIMenu* screen = canvas->GetLoaded(name);
    return screen && screen->GetGameObject().ActiveInHierarchy();
}

void GameManagerSurvivorZuro::CloseScreen(const std::string& name) {
    if (CanvasManager* canvas = CanvasManager::Ins; canvas && IsScreenShown(name)) canvas->CloseUI(name);
}

void GameManagerSurvivorZuro::CloseMatchScreens() {
    CanvasManager* canvas = CanvasManager::Ins;
    if (!canvas) return;
    // Repeats the close for a name until the canvas no longer reports it open, so it relies on
    // CloseUI taking effect at once.
    for (const char* name : {UIConfigKesto::NotEnough, UIConfigKesto::SelectWeapon, UIConfigKesto::Win,
                             UIConfigKesto::Lose, UIConfigKesto::LoseCoin, UIConfigKesto::Gameplay})
        while (canvas->IsOpened(name)) canvas->CloseUI(name);
}

}  // namespace hideout
