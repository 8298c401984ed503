#pragma once
// "GameplayUI" (Menu): the HUD of a Survival match, opened by the match at each set-up ([]), in the
// wait state: the start countdown (waitGroup). At StartGame the match panel (gameplayGroup): the
// clock with the big seconds of the last 10 s (the warning sound starts once, as they appear), the
// mode's item with the items delivered of needed, and the collectors alive of all. Outside both
// panels, always there: pause, the camera distance preset with its icon, three chat lines, the box
// form (Hide), and the magnet and speed boosters, each for a rewarded video ("use_magnet",
// "use_speed_up") as often as bought; in the 2nd Survival match a hand points at the magnet, in
// the 3rd at the speed booster.
//
// The gun: during the start countdown a gun button opens the gun choice ("SelectWeaponUI" [false])
// once a match; while a gun is held the shot button shows with the bullets left of given, and a
// ring round it while a monster can be hit. The choice still open when the match starts closes.
//
// The first match's tutorial (the stored TutorialStep; each page freezes the game):
//   1  page 0 as the HUD opens: how to play; Got it! lets the game run (the only way to).
//   4  after the first delivery the free gun ("SelectWeaponUI" [true]); declined, the gun lesson
//      is skipped (6). Taken: page 1, the shot button through a hole, Got it! (or a shot).
//   5  the first time a monster can be hit before the first shot: the shot page without a close
//      button (noButtonTutorialGroup), left only by shooting. The first shot ends the lesson (6),
//      and the next Hunt match starts the Hunt tutorial.
//
// Pause: "SettingUI" [1] when the game has that screen, else the HUD's own pause card (time
// stands still, the match hears OnPauseGame): Resume, or Leave for the home screen.
//
// Keys while it shows and no pop-up covers it: F shoot, Space or E box form, 1 2 3 chat, C camera,
// B magnet, V speed, G the gun choice, Escape pause (again: resume). On a tutorial page Enter or
// Space is Got it!, and F shoots through the page's hole. Each acts only as its button would.
//
// Only the buttons take touches: the rest of the screen stays the joystick's and the camera's.
//
// Element paths (GameplayUI/...): Safe/TopBar/settingButton, Safe/TopBar/cameraControlButton
// (cameraControlIcon), Safe/TopBar/waitGroup/waitCountDownText, Safe/TopBar/gameplayGroup/
// countDownText, .../gameplayGroup/Items/collectItemIcon, collectItemText, collectNumText,
// .../gameplayGroup/Collectors/collectorNumText, Safe/extraCountDownText,
// Safe/Chat/commentButton0..2, Safe/Actions/transformButton, gunButton, shotGroup/shotButton,
// shotGroup/Bullets/bulletNumText, speedButton, magnetButton, magnetSkillTutorialHand,
// speedSkillTutorialHand; pauseGroup/Card/resumeButton, homeButton; tutorialGroup/Step0,
// Step1, closeButton; noButtonTutorialGroup/Step0.
#include <array>
#include <string>
#include <vector>

#include "data/CatalogueRecords.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class GameManagerSurvivorZuro;
class PlayerControllerSurvivalZuro;
class ScreenSampleStage;
class TutorialControllerKesto;

class GameplayUIControllerKesto : public BaseUIMenu {
public:
    static constexpr int ExtraCountdownFrom = 10;  // seconds left
    // Stored tutorial steps (DynamicDataManagerZuro::TutorialStep).
    static constexpr int StepHowToPlay = 1, StepFreeGun = 4, StepShot = 5, StepSurvivalDone = 6;

    // --- editor-set ---------------------------------------------------------------------------
    Handle<UIImage> collectItemIcon;
    Handle<UIText> collectItemText;
    Handle<GameObject> waitGroup;
    Handle<UIText> waitCountDownText;
    std::array<Handle<ButtonScaleKesto>, 3> commentButton;
    std::array<Handle<UIText>, 3> commentText;
    Handle<GameObject> gameplayGroup;
    Handle<ButtonScaleKesto> settingButton;
    Handle<ButtonScaleKesto> cameraControlButton;
    Handle<UIImage> cameraControlIcon;
    std::vector<std::string> cameraButtonSprite{"camera_near", "camera_mid", "camera_far"};
    Handle<UIText> countDownText;
    Handle<UIText> extraCountDownText;
    Handle<UIText> collectorNumText;
    Handle<UIText> collectNumText;
    Handle<ButtonScaleKesto> transformButton;
    Handle<GameObject> shotGroup;
    Handle<ButtonScaleKesto> shotButton;
    Handle<UIText> bulletNumText;
    Handle<ButtonScaleKesto> gunButton;
    Handle<ButtonScaleKesto> magnetButton;
    Handle<ButtonScaleKesto> speedButton;
    Handle<TutorialControllerKesto> tutorialGroup;
    Handle<TutorialControllerKesto> noButtonTutorialGroup;
    std::string buttonUsed = "booster_used";
    std::string buttonNotUse = "booster_on";
    Handle<UIImage> adsIconMagnet;
    Handle<UIImage> adsIconSpeed;
    Handle<GameObject> magnetSkillTutorialHand;
    Handle<GameObject> speedSkillTutorialHand;
    Handle<GameObject> pauseGroup;
    Handle<ButtonScaleKesto> resumeButton;
    Handle<ButtonScaleKesto> homeButton;
    // A shot lesson waits for the first shot (the page without a close button shows).
    bool isPlayShotTutorial = false;

    // "mm:ss": minutes with a leading 0 below 600 s, seconds with one below 10 (75 -> "01:15").
    static std::string ShowTimeString(int seconds);

    void Awake() override;
    void Init(const InitParams& initParams) override;
    // Closed with a page or the pause card up (the match left): the game runs again.
    void Close() override;
    void Update() override;
    void OnDestroy() override;

    // --- the match's events (public for the pictures, which play them by hand) ----------------
    void OnGameLoaded(const ModeDataZuro& mode, int numCollector);
    void OnWaitCountDown(int t);
    void OnStartGame();
    void OnGameplayCountDown(int t);
    void OnItemDropOff(int curNum, int totalNum);
    void OnCollectorDie(int curNum, int totalNum);
    void OnCanShot(bool isCanShot);
    void OnWeaponBulletNumChange(int num, int totalNum);

    // --- buttons -------------------------------------------------------------------------------
    void OnSettingButtonClick();
    void OnCameraControlButtonClick();
    void OnMagnetButtonClick();
    void OnSpeedButtonClick();
    void OnShotButtonClick();
    void OnTransformButtonClick();
    void OnCommentButtonClick(int id);
    void OnGunButtonClick();
    void OnResumeClick();
    void OnLeaveClick();

    bool IsPaused() const;
    bool CanShoot() const { return canShoot; }

    // The pictures: the countdown, the last seconds with a gun, the first match's page, the gun
    // page, the shot lesson.
    static void SampleCountdown(ScreenSampleStage& stage);
    static void SampleLastSeconds(ScreenSampleStage& stage);
    static void SampleHowToPlay(ScreenSampleStage& stage);
    static void SampleGunLesson(ScreenSampleStage& stage);
    static void SampleShootNow(ScreenSampleStage& stage);

private:
    // GameplayUIControllerKesto.cpp
    void Bind();
    void Subscribe();
    void ResetBoosters();
    void RefreshCameraIcon();
    void PlayButtonSound() const;
    void ShowPause(bool on);
    void FillHowToPlay(const ModeDataZuro& mode);
    void UseBooster(bool magnet);
    static bool Pressable(const ButtonScaleKesto* button);
    // GameplayUITutorial.cpp: the tutorial's steps, the gun button and the keys.
    void UpdateTutorial();
    void UpdateGunButton();
    void Keys();
    // A pop-up or a top screen covers the HUD.
    bool Covered() const;
    bool TutorialShown() const;
    int Step() const;
    void SetStep(int step);
    static GameManagerSurvivorZuro* Match();
    static PlayerControllerSurvivalZuro* Player();

    int opening = 0;
    bool canShoot = false;
    bool magnetVideoOut = false, speedVideoOut = false;
    bool gunTakenThisMatch = false;
    bool shotLessonPending = false;
    bool freeGunOffered = false;
    Handle<Component> subscribedPlayer;
    Handle<GameObject> shotInRange;
};

}  // namespace hideout
