#pragma once
// The match controller of Survival mode, a component of the main scene for the whole run. It
// switches the mode on and off, loads the chosen mode's map scene (additively; the last map stays
// loaded and is reused), sets the match up (everything back to the pool, the map's gates closed
// and its drop-off points of the mode's kind set up, the items spread, the collectors spawned one
// by one round the player's slot), runs the start countdown and the match timer, brings the
// monsters 5 s after the start, counts deliveries and living collectors, decides win and loss, and
// offers the second chances (revival, extra time) the lose screen sells. The spawning routines and
// the target queries the bots and the guide arrow ask are members too
// (GameManagerSurvivorZuroSpawn.cpp, GameManagerSurvivorZuroQueries.cpp).
//
// One match is one state machine (SurvivalPhase): Idle -> Loading -> Countdown -> Playing ->
// Won | Lost (-> Playing again after a second chance) -> Idle when left. EnterPhase is the only
// place the phase changes and logs each change once ("Survival: Countdown -> Playing, 120 s");
// CurState() (Playing or End) is derived from it.
//
//   GameManagerSurvivorZuro::Ins->TurnOnOffMode(true);
//   GameManagerSurvivorZuro::Ins->OnPlayButtonClick(modeId);   // loading, set-up, countdown ...
//   match->OnItemDropOff.Add(*this, [](int delivered, int needed) { ... });
//
// Screens ("LoadingUI", "GameplayUI", "WinUI", "RateUI", "LoseUI", "NotEnoughUI") are opened and
// closed by name through CanvasManager; a screen whose template does not exist yet is skipped
// (one line the first time), so a match runs without them. Leaving a match, or starting another,
// closes the match's screens still open (the HUD, the gun choice, the result screens).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/CatalogueRecords.h"
#include "data/GameEnums.h"
#include "data/MatchControllers.h"
#include "gameplay/survival/DropOffShape.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "ui/InitParams.h"

namespace hideout {

struct AsyncOperation;
class BotCollectorControllerZuro;
class BotSeekerControllerZuro;
class Camera;
class CameraControllerZuro;
class CollectorControllerZuro;
class DropOffPosControllerZuro;
class MapControllerZuro;
class PickUpItemControllerZuro;
class PlayerControllerSurvivalZuro;
class WorldTutorialControllerZuro;

enum class SurvivalPhase { Idle, Loading, Countdown, Playing, Won, Lost };

std::string_view EnumName(SurvivalPhase v);

class GameManagerSurvivorZuro : public Component, public IMatchController {
public:
    static inline GameManagerSurvivorZuro* Ins = nullptr;

    // Pool ids of what a match spawns.
    static constexpr int BotCollectorPool = 0;
    static constexpr int MonsterPool = 1;
    static constexpr int MonsterSpawnEffectPool = 25;
    // The start countdown is this long minus the player's slot (the bots spawned before it).
    static constexpr int CountdownBase = 15;
    // The player's slot is drawn from [PlayerSlotMin, collectors - 2).
    static constexpr int PlayerSlotMin = 2;
    // The first match has this many collectors fewer.
    static constexpr int TutorialFewerCollectors = 3;
    static constexpr float SpawnWaitMin = 0.5f, SpawnWaitMax = 1.f;  // real seconds between collectors
    static constexpr float MonsterDelay = 5.f;                       // game seconds after the start
    static constexpr float MonsterAppearSeconds = 0.5f;              // effect, then monster, then the hunt
    static constexpr float WinPopupDelay = 2.f;
    static constexpr float LoseCoinShare = 0.25f;
    static constexpr float HintHeight = 3.583f;
    // The map load waits without limit, but says so after this many real seconds.
    static constexpr float MapWaitWarnSeconds = 10.f;
    static constexpr int AddTimeSeconds = 20;
    // Loss causes ("LoseUI" parameter 0).
    static constexpr int LoseCaught = 0;
    static constexpr int LoseTimeUp = 1;
    // Sounds: the countdown's last ticks, the time-running-out warning, the match music.
    static constexpr int CountdownTickSound = 8;
    static constexpr int WarningSound = 23;
    static constexpr int MatchMusic = 1;
    // Fog while the mode is on (densities in the render settings' units).
    static constexpr float ModeFogDensity = 0.022f;
    static constexpr float MenuFogDensity = 0.06f;

    // --- editor-set -------------------------------------------------------------------------
    Handle<PlayerControllerSurvivalZuro> player;
    // Sky looks (names of the render module's list) drawn at each map load; empty: the map's own.
    std::vector<std::string> skyboxMat;
    Handle<GameObject> homeCamView;
    Handle<CameraControllerZuro> camController;
    // The follow camera: its field of view is the camera distance preset.
    Handle<Camera> virtualCam;
    std::vector<int> cameraSize{52, 62, 72};
    Handle<WorldTutorialControllerZuro> worldTutorial;
    // Set by the HUD when it is built: the collectors spawn once it reports true (so its event
    // handlers are attached). Unset: no HUD to wait for.
    std::function<bool()> IsHudInited;

    // --- state ---------------------------------------------------------------------------------
    // False from LoadMap until the player has been placed; the loading screen waits for it.
    bool IsLoadDone = false;
    GameStateZuro CurState() const;
    SurvivalPhase Phase() const { return phase; }

    // --- events the HUD subscribes to ---------------------------------------------------------
    Event<const ModeDataZuro&, int> OnGameLoaded;  // (mode, collectors in the match), before the first spawns
    Event<int> WaitCountDown;                      // seconds left of the start countdown
    Event<> StartGame;                             // the countdown has ended, the match runs
    Event<int> GameplayCountDown;                  // seconds left of the match
    Event<int, int> OnItemDropOff;                 // (items delivered, items to deliver)
    Event<int, int> OnCollectorDie;                // (collectors alive, collectors in the match)
    Event<bool> OnWeaponInRange;                   // a monster can be shot

    // --- calls from outside ---------------------------------------------------------------------
    void TurnOnOffMode(bool isOn);
    // Starts a match of mode row `modeId` (an unavailable mode writes an error line and does nothing).
    void OnPlayButtonClick(int modeId);
    // Loads the map of mode row `modeId` behind the menus without starting a match (start-up).
    void PreloadMap(int modeId);
    void SetMap(MapControllerZuro* map);
    void OnItemCollected();
    void CollectorDie(int id, const std::string& name, bool isPlayer);
    void ChangeTutorialHand(bool isOn, const Vector3& pos, const std::string& tutorialText);
    void OnWeaponCanShot(bool isCanShot) { OnWeaponInRange.Raise(isCanShot); }
    void ChangeCamView();
    void PlayWarringTimeSFX();
    void OnPauseGame(bool isPause) override;
    void OnLeaveGame() override;
    void AddTime(int num, bool isLose);
    // The lose screen's extra time: the match was lost on the clock.
    void AddTime(int seconds) override { AddTime(seconds, true); }
    void Revival() override;
    void OnReplay();

    // --- target queries (the earlier entry wins a tie; none when nothing qualifies) ---------------
    BotSeekerControllerZuro* GetClosestSeeker(const Vector3& pos) const;
    CollectorControllerZuro* GetClosestCanSeeCollector(const Vector3& pos, float seeRange, float fastChaseRange) const;
    PickUpItemControllerZuro* GetRandomItemToCollect();
    PickUpItemControllerZuro* GetItemClosestToChase(const Vector3& pos) const;
    PickUpItemControllerZuro* GetItemClosestToCollect(const Vector3& pos) const;
    DropOffPosControllerZuro* GetClosestDropOffPos(const Vector3& pos) const;

    // --- modes the home screen may offer ----------------------------------------------------------
    // Whether mode row `modeId` can be played: its scene exists and its item pool has a template.
    // The first time a row fails, an error line names it and says why.
    bool IsModeAvailable(int modeId);
    // Why not ("" when it is available).
    std::string ModeUnavailableReason(int modeId) const;

    // --- read ----------------------------------------------------------------------------------
    const ModeDataZuro* CurMode() const { return curMode ? &*curMode : nullptr; }
    int CurMapId() const { return curMapId; }
    int CurModeId() const { return curModeId; }
    MapControllerZuro* CurMap() const;
    bool IsModeOn() const { return modeOn; }
    int GameplayTime() const { return gameplayTime; }
    int CountdownLeft() const { return countdownLeft; }
    int NumItemCollected() const { return numItemCollected; }
    int NumItemToCollect() const { return curMode ? curMode->NumItemCollect : 0; }
    int NumCollecter() const { return numCollecter; }
    int NumPlayerSpawn() const { return numPlayerSpawn; }
    // The loss's cause (LoseCaught, LoseTimeUp), -1 before any loss of this match.
    int LoseCause() const { return loseCause; }
    int Revivals() const { return revivals; }
    // Collectors struck down this match (the player each time it is caught).
    int CollectorsLost() const { return collectorsLost; }
    int ExtraTimes() const { return extraTimes; }
    int NumWin() const { return numWin; }
    const std::vector<Handle<CollectorControllerZuro>>& Collectors() const { return collectors; }
    const std::vector<Handle<BotSeekerControllerZuro>>& SeekerBots() const { return seekerBots; }
    const std::vector<Handle<PickUpItemControllerZuro>>& PickupItems() const { return pickupItems; }
    bool IsWarningSoundHeld() const { return static_cast<bool>(warningSFX); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnterPhase(SurvivalPhase next, const std::string& detail = "");
    void LoadMap(const ModeDataZuro& mode);
    Routine MapLoading(ModeDataZuro mode, bool goOnToMatch);
    // Scene loads and unloads, each asked for once while it is under way.
    void UnloadScene(int sceneId);
    void LoadScene(int sceneId);
    bool IsSceneLeaving(int sceneId) const;
    bool IsSceneComing(int sceneId) const;
    void SetupGame();
    void PlayerPlaced(int slot, int countdown);
    Routine StartCountdown(int seconds);
    void StartPlayGame();
    Routine MatchTimer();
    Routine MonsterWait();
    void OnWin();
    void ShowWinPopup();
    void OnLose(int cause);
    void StopMatchClock();
    void StopWarningSound();
    void EndActors(bool isWin);
    void ContinueActors();
    void ApplyModeFog(bool on);
    // The follow camera's field of view from the stored distance preset.
    void ApplyCameraPreset();
    void LogLevel(const std::string& state, const std::string& suffix);
    // Opens / closes a screen by name when its template exists; false when it was skipped.
    bool OpenScreen(const std::string& name, const InitParams& params = std::nullopt);
    void CloseScreen(const std::string& name);
    bool IsScreenShown(const std::string& name) const;
    // Every screen of a match still open (the HUD, the gun choice, the result screens): a match
    // left or started again takes its screens with it.
    void CloseMatchScreens();

    // Spawning (GameManagerSurvivorZuroSpawn.cpp).
    void SpawnItem(bool isTutorial);
    Routine SpawnPlayer();
    void SpawnSeekers();
    Routine SpawnSeeker(Pose point);

    SurvivalPhase phase = SurvivalPhase::Idle;
    bool modeOn = false;
    std::optional<ModeDataZuro> curMode;
    int curModeId = 0;
    int curMapId = 0;
    Handle<MapControllerZuro> curMap;
    std::vector<Handle<BotSeekerControllerZuro>> seekerBots;
    std::vector<Handle<CollectorControllerZuro>> collectors;
    std::vector<Handle<PickUpItemControllerZuro>> pickupItems;
    int gameplayTime = 0;
    int countdownLeft = 0;
    int numItemCollected = 0;
    int numCollecter = 0;
    int numPlayerSpawn = 0;
    int numWin = 0;
    int loseCause = -1;
    int collectorsLost = 0;
    int revivals = 0;
    int extraTimes = 0;
    bool isCameraSizeMoving = false;
    Handle<AudioSource> warningSFX;
    RoutineHandle gameplayCountDown;
    RoutineHandle mapLoading;
    std::map<int, std::shared_ptr<AsyncOperation>> sceneLoads, sceneUnloads;
    std::set<int> unavailableLogged;
    std::set<std::string> missingScreensLogged;
};

}  // namespace hideout
