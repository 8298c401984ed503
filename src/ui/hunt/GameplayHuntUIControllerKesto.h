#pragma once
// "GameplayHuntUI": the HUD of a Hunt match. Opened at the match-ready step ([] each match) in
// the wait state: the start countdown (waitGroup); at StartGame the match panel (gameplayGroup):
// the clock, the big seconds of the last 10 s (with the warning sound, started once as they
// appear), hiders still in play and seekers. Outside both panels, always there: settings (pause),
// the camera distance preset with its icon, three chat lines, jump and the speed booster; by role
// (from PlayerChooseRole): a seeker gets attack and show-hider, a hider gets transform (hiders
// disguise during the countdown). The role buttons stay hidden until the role is set.
//
// Boosters, each for a rewarded video: speed ("use_speed") once a match (its button turns grey
// and stops taking presses until the next opening), show-hider ("use_show_hider") as often as
// bought. A video not watched to the end gives nothing.
//
// Keys while it shows: F attack, Space jump, E transform, C camera, 1 2 3 chat, B show-hider,
// V speed (each as its button, and only when the button is shown and pressable).
//
// Only the buttons take touches: the rest of the screen stays the joystick's and the camera's.
//
// Element paths (GameplayHuntUI/Safe/...): TopBar/settingButton, TopBar/cameraControlButton
// (its icon cameraControlIcon), TopBar/waitGroup/waitCountDownText, TopBar/gameplayGroup/
// countDownText, TopBar/gameplayGroup/Teams/curTeamNumText and enemyTeamNumText,
// extraCountDownText, Chat/commentButton0..2 (captions Label), Actions/transformButton,
// Actions/attackButton, Actions/jumpButton, Actions/speedButton, Actions/showHiderButton.
#include <array>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class ScreenSampleStage;

class GameplayHuntUIControllerKesto : public BaseUIMenu {
public:
    static constexpr int ExtraCountdownFrom = 10;  // seconds left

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
    Handle<UIText> curTeamNumText;
    Handle<UIText> enemyTeamNumText;
    Handle<ButtonScaleKesto> transformButton, attackButton, jumpButton, speedButton, showHiderButton;
    // [0] booster available, [1] booster used.
    std::vector<std::string> buttonBoosterSprite{"booster_on", "booster_used"};

    // "mm:ss": minutes with a leading 0 below 600 s, seconds with one below 10 (75 -> "01:15").
    static std::string TimeText(int seconds);

    void Awake() override;
    void Init(const InitParams& initParams) override;
    void Update() override;

    // --- the match's events (public for the pictures, which play them by hand) ----------------
    void OnWaitCountDown(int t);
    void OnStartGame();
    void OnGameplayCountDown(int t);
    void OnHiderFound(int hiders, int seekers);
    void OnPlayerChooseRole(TeamZuro team);

    // --- buttons -------------------------------------------------------------------------------
    void OnSettingClick();
    void OnCameraClick();
    void OnAttackClick();
    void OnTransformClick();
    void OnJumpClick();
    void OnCommentClick(int i);
    void OnSpeedClick();
    void OnShowHiderClick();

    // The pictures: a hider in the start countdown, and a seeker in the last seconds.
    static void SampleCountdown(ScreenSampleStage& stage);
    static void SampleLastSeconds(ScreenSampleStage& stage);

private:
    void Subscribe();
    void ResetBoosters();
    void RefreshCameraIcon();
    void PlayButtonSound() const;
    std::string RoleForEvents() const;
    // A shown, pressable button (the keys act only through those).
    static bool Pressable(const ButtonScaleKesto* button);
    void Keys();

    int opening = 0;
    bool speedVideoOut = false;
    bool showHiderVideoOut = false;
};

}  // namespace hideout
