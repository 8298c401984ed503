#pragma once
// The Hunt match controller (a component of the main scene, for the whole run): entering and
// leaving the mode, loading the house (scene 6, loaded additively on the first match and kept
// until the mode is switched off), setting a match up, the start countdown while the hiders
// hide, the player's role, the 60 s match timer, the hiders still in play, win and loss, and the
// second chances (revival, extra time) the result screens sell. It also spawns the bots, hands
// out spots and rooms to them, drops the pick-up items and runs the boosters (the services below).
//
// One match is one state machine (HuntPhase): Idle -> Loading -> Countdown -> Playing -> Ended,
// Ended -> Playing on a revival or extra time, anything -> Idle when the match is left. Every
// change is logged once ("Hunt: countdown -> playing, 60 s") and raised as PhaseChanged.
// CurState() (Playing or End) is derived from the phase: Playing during the hunt, and during the
// countdown once the role is set.
//
// Starting a match:
//   gm->TurnOnOffMode(true);         // the player's object comes on
//   gm->OnPlayButtonClick();         // the home screen's bonus button
//   ...the role screen calls gm->SetupPlayerRole(team, isSpecial)
// or, for tools, tests and the automatic player, with the role given:
//   gm->StartMatch(TeamZuro::Seeker);
//
// The screens ("LoadingUI", "GameplayHuntUI", "SelectRoleUI", "TutorialUI", "WinUI", "LoseUI")
// are opened through HuntScreens; leaving a match closes those of its screens still open. A role
// given to StartMatch skips the role screen.
//
// All times are game time (the countdowns stop while the game is paused) except the spawners'
// waits, which are real time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameEnums.h"
#include "data/MatchControllers.h"
#include "gameplay/hunt/BotHiderMoveData.h"
#include "gameplay/hunt/BotSeekerMoveData.h"
#include "gameplay/hunt/HuntPhase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace hideout {

class AudioSource;
struct AsyncOperation;
class BaseObjectControllerZuro;
class Camera;
class CameraControllerZuro;
class HiderBotControllerZuro;
class MapControllerHuntZuro;
class PlayerControllerHuntZuro;
class SeekerBotControllerZuro;

class GameManagerHuntZuro : public Component, public IMatchController {
public:
    static inline GameManagerHuntZuro* Ins = nullptr;

    static constexpr int HiderBotPool = 5, SeekerBotPool = 6, ItemPool = 8;
    static constexpr int SpecialSkinRow = 26;  // the "baby" hider
    static constexpr int SeekerBotSkinRow = 1;
    static constexpr int MaxPlayerSlot = 5;                        // the player's slot among the hiders: 1 to 5
    static constexpr int CountdownBase = 16;                       // the start countdown is 16 - slot seconds
    static constexpr float SpawnGapMin = 0.5f, SpawnGapMax = 1.f;  // real seconds between bots
    static constexpr float ItemEvery = 20.f;                       // seconds of the hunt between items
    static constexpr float ItemSeconds = 10.f;                     // the item's effect
    static constexpr float ItemDropHeight = 4.f;
    static constexpr float WinScreenDelay = 2.f;
    static constexpr float ShowHiderAgain = 10.f;  // the tutorial's booster, again
    static constexpr float CameraPresetSeconds = 0.5f;
    static constexpr float MapWaitWarning = 10.f;  // real seconds before the wait is reported
    static constexpr int AddTimeSeconds = 20;
    static constexpr int CountdownSound = 8, WarningSound = 23, MatchMusic = 1;
    static constexpr int HuntTutorialStep = 7, SurvivalTutorialDone = 6;
    static constexpr const char* SpawnItemCall = "SpawnItem";
    static constexpr const char* WinScreenCall = "OpenWinUI";
    static constexpr const char* ShowHiderCall = "UseShowHiderBooster";

    GameManagerHuntZuro() = default;

    // --- editor values -------------------------------------------------------------------------
    Handle<PlayerControllerHuntZuro> player;
    Handle<CameraControllerZuro> camController;
    // The follow camera; its field of view is the camera distance preset.
    Handle<Camera> virtualCam;
    // Field of view per stored preset id 0 to 2.
    std::vector<int> cameraSize{52, 62, 72};

    // --- what the screens read and hear --------------------------------------------------------
    bool IsLoadDone = false;
    bool IsSpecialCharacter = false;
    GameStateZuro CurState() const;
    Event<int> WaitCountDown;  // seconds left of the start countdown
    Event<> StartGame;         // the hunt begins
    Event<TeamZuro> PlayerChooseRole;
    Event<int> GameplayCountDown;   // seconds left of the match
    Event<int, int> OnHiderFound;   // (hiders still in play, seekers)
    Event<> EndGame;                // won, lost or left
    Event<HuntPhase> PhaseChanged;  // after every change of phase

    // --- operations of the mode ---------------------------------------------------------------
    void TurnOnOffMode(bool isOn);
    bool IsModeOn() const { return modeOn; }
    // The house announces itself (MapControllerHuntZuro::Registered does it).
    void SetMap(MapControllerHuntZuro* map);
    void OnPlayButtonClick();
    // Mode on and a match (a match running is left first). With a role (tools, tests, the
    // command line, the automatic player, the keyboard) the player takes it; with none the role
    // screen chooses it, as from the home screen's bonus button. Asked for before the catalogues,
    // the progress and the pools are ready, it starts as soon as they are.
    void StartMatch(std::optional<TeamZuro> role, bool isSpecial = false);
    static bool IsReadyToPlay();
    // The first role announced for a match wins; any later one (a late video answer, a second
    // press) is ignored with a line. A seeker set after the countdown is put into the house.
    void SetupPlayerRole(TeamZuro team, bool isSpecial);
    // A hider bot was struck.
    void HiderFound(bool isPlayer);
    // The player was caught: one hider fewer, and the match is lost (cause 0).
    void OnPlayerCaught();
    void OnLeaveGame() override;
    void OnReplay();
    // After a time-out (cause 1): the match goes on with `num` more seconds.
    void AddTime(int num) override;
    // After the player was caught (cause 0): it comes back, the timer goes on from where it was.
    void Revival() override;
    void PlayWarringTimeSFX();
    void OnPauseGame(bool isPause) override;
    TeamZuro CurPlayerTeam() const { return curPlayerTeam; }
    int CurMapId() const { return curMapId; }

    // --- services of the match (spawning, spots, sight, rooms, items, boosters) -------------------
    // A free spot somewhere in the house; none when no room has one (ask again later).
    std::optional<BotHiderMoveData> GetRandomHiderPos();
    bool CheckPosStillAvalable(const BotHiderMoveData& data) const;
    void SetPosAvalable(const BotHiderMoveData& data);
    void OnHiderReachPos(const BotHiderMoveData& data);
    // The nearest hider a seeker at `pos` can see within `seeRange`: hider bots that give
    // themselves away (moving, or in their own shape) and a hider player likewise, with no wall
    // ("MapCollider") in between; a bot before the player on equal distance.
    BaseObjectControllerZuro* GetCanSeeHider(const Vector3& pos, float seeRange);
    BotSeekerMoveData GetRandomRoomObjectAttack(int preRoomId);
    BotSeekerMoveData& UpdateMoveData(BotSeekerMoveData& data);
    void SpawnItem();
    void OnHiderGetItem();
    void UseShowHiderBooster();
    void OnUseSpeedBooster();
    void ChangeCamView();
    // The HUD's buttons (each acts only when the player's role has that button and it plays).
    void OnUserAttack();
    void OnUserTransform();
    void OnUserJump();
    void OnUserComment(const std::string& text);
    // A strike caught a hider: counted for the striker's side.
    void CreditFind(bool byPlayer);

    // --- what the state tree, the keyboard HUD and the automatic player read ----------------------
    HuntPhase Phase() const { return phase; }
    HuntResult Result() const { return result; }
    // 0 caught, 1 time out, -1 none.
    int LoseCause() const { return loseCause; }
    int SecondsLeft() const { return gameplayTime; }
    int CountdownLeft() const { return countdownLeft; }
    int NumHiders() const { return numHiders; }
    int CurNumHiders() const { return curNumHiders; }
    int NumSeekers() const { return numSeekers; }
    bool IsRoleChosen() const { return roleChosen; }
    int Revivals() const { return revivals; }
    int ExtraTimes() const { return extraTimes; }
    int FoundByPlayer() const { return foundByPlayer; }
    int FoundByBots() const { return foundByBots; }
    bool IsItemEffectOn() const { return itemEffectOn; }
    bool IsWarningSoundHeld() const;
    MapControllerHuntZuro* CurMap() const;
    PlayerControllerHuntZuro* Player() const;
    std::vector<HiderBotControllerZuro*> Hiders() const;
    std::vector<SeekerBotControllerZuro*> Seekers() const;
    nlohmann::ordered_json ToState() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnterPhase(HuntPhase next, const std::string& detail = {});
    void LoadMap();
    void StopMatchWork();
    void SetupGame();
    void MatchReady(int countdown);
    void StartPlayGame();
    void OnWin();
    void OnLose(int cause);
    void StopWarningSound();
    void SetFog(bool on);
    void ReportLevel(const std::string& state, const std::string& role);
    std::string RoleLabel(bool special) const;
    static Vector3 PlayerSpawnPoint(const std::vector<Vector3>& shuffled, const std::vector<Vector3>& points, int bots);
    void ScheduleItems();
    Routine ApplyCameraPreset();
    Routine LoadMapRoutine();
    Routine LoadingOffWait();
    Routine StartCountdown(int t);
    Routine MatchTimer();
    Routine SpawnSeekers();
    Routine SpawnHiders();
    Routine ItemEffect();
    Routine StartWhenReady(std::optional<TeamZuro> role, bool isSpecial);

    MapControllerHuntZuro* Map() const;

    HuntPhase phase = HuntPhase::Idle;
    HuntResult result = HuntResult::None;
    int loseCause = -1;
    bool modeOn = false;
    bool roleChosen = false;
    std::optional<TeamZuro> presetRole;
    bool presetSpecial = false;
    Handle<MapControllerHuntZuro> curMap;
    std::vector<Handle<HiderBotControllerZuro>> hiders;
    std::vector<Handle<SeekerBotControllerZuro>> seekers;
    std::vector<int> canUseBotData;
    int gameplayTime = 0;
    int countdownLeft = 0;
    RoutineHandle gameplayCountDown;
    RoutineHandle useItemCountDown;
    RoutineHandle mapLoading, loadingOffWait, seekerSpawner, hiderSpawner, starting;
    int numHiders = 0;
    int curNumHiders = 0;
    int numSeekers = 0;
    int curMapId = 6;
    TeamZuro curPlayerTeam = TeamZuro::Seeker;
    int checkLayer = 0;
    bool isCameraSizeMoving = false;
    TweenHandle cameraTween;
    Handle<AudioSource> warningSFX;
    std::vector<Vector3> hiderSpawnPos;
    std::vector<Vector3> seekerSpawnPos;
    int revivals = 0, extraTimes = 0;
    int foundByPlayer = 0, foundByBots = 0;
    bool itemEffectOn = false;
    std::shared_ptr<AsyncOperation> unloading;
    double loadStartedAt = 0;
    bool mapWaitReported = false;
};

}  // namespace hideout
