/*
 * Runs the HUD of a hunt match: it shows what the match manager reports and passes the player's
 * presses back to it. Awake binds the elements and subscribes to the manager's events, Init resets
 * the view and reads the manager's present values, and the event handlers then keep it current.
 * Clicks and keys end in the same click handlers. The two boosters wait for a rewarded video, and
 * the `opening` counter ties each video's answer to the opening that asked for it.
 */
#include "ui/hunt/GameplayHuntUIControllerKesto.h"

#include <algorithm>

#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/GameplayConstantZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputActions.h"
#include "platform/input/InputSystem.h"
#include "services/AdLocation.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/MatchHudKesto.h"
#include "ui/ScreenAds.h"
#include "ui/StaticClass.h"

namespace hideout {

std::string GameplayHuntUIControllerKesto::TimeText(int s) { return StaticClass::ShowTimeString(s); }

void GameplayHuntUIControllerKesto::Awake() {
    // The groups are looked up by their RectTransform, but kept as game objects, since they are
    // just switched on and off.
    if (auto* g = FindElement<RectTransform>("Safe/TopBar/waitGroup")) waitGroup = &g->GetGameObject();
    if (auto* g = FindElement<RectTransform>("Safe/TopBar/gameplayGroup")) gameplayGroup = &g->GetGameObject();
    waitCountDownText = FindElement<UIText>("Safe/TopBar/waitGroup/waitCountDownText");
    countDownText = FindElement<UIText>("Safe/TopBar/gameplayGroup/countDownText");
    curTeamNumText = FindElement<UIText>("Safe/TopBar/gameplayGroup/Teams/curTeamNumText");
    enemyTeamNumText = FindElement<UIText>("Safe/TopBar/gameplayGroup/Teams/enemyTeamNumText");
    extraCountDownText = FindElement<UIText>("Safe/extraCountDownText");
    settingButton = FindElement<ButtonScaleKesto>("Safe/TopBar/settingButton");
    cameraControlButton = FindElement<ButtonScaleKesto>("Safe/TopBar/cameraControlButton");
    cameraControlIcon = FindElement<UIImage>("Safe/TopBar/cameraControlButton/cameraControlIcon");
    transformButton = FindElement<ButtonScaleKesto>("Safe/Actions/transformButton");
    attackButton = FindElement<ButtonScaleKesto>("Safe/Actions/attackButton");
    jumpButton = FindElement<ButtonScaleKesto>("Safe/Actions/jumpButton");
    speedButton = FindElement<ButtonScaleKesto>("Safe/Actions/speedButton");
    showHiderButton = FindElement<ButtonScaleKesto>("Safe/Actions/showHiderButton");
    for (size_t i = 0; i < commentButton.size(); ++i) {
        // The index is part of the element's name: for i = 1 the button is
        // "Safe/Chat/commentButton1" and its text "Safe/Chat/commentButton1/Label".
        const std::string path = "Safe/Chat/commentButton" + std::to_string(i);
        commentButton[i] = FindElement<ButtonScaleKesto>(path);
        commentText[i] = FindElement<UIText>(path + "/Label");
    }
    MatchHudKesto::WireChat(*this, commentButton, commentText, &GameplayHuntUIControllerKesto::OnCommentClick);
    MatchHudKesto::Wire<GameplayHuntUIControllerKesto>(
        *this, {{&settingButton, &GameplayHuntUIControllerKesto::OnSettingClick},
                {&cameraControlButton, &GameplayHuntUIControllerKesto::OnCameraClick},
                {&transformButton, &GameplayHuntUIControllerKesto::OnTransformClick},
                {&attackButton, &GameplayHuntUIControllerKesto::OnAttackClick},
                {&jumpButton, &GameplayHuntUIControllerKesto::OnJumpClick},
                {&speedButton, &GameplayHuntUIControllerKesto::OnSpeedClick},
                {&showHiderButton, &GameplayHuntUIControllerKesto::OnShowHiderClick}});
    RefreshCameraIcon();
    // At once, not at Start: the match raises its first countdown in the frame it opens the HUD.
    Subscribe();
}

// Without a match manager nothing is subscribed, and there is no later retry, so the manager has
// to exist before this screen wakes.
void GameplayHuntUIControllerKesto::Subscribe() {
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    if (!gm) return;
    gm->WaitCountDown.Add(*this, [this](int t) { OnWaitCountDown(t); });
    gm->StartGame.Add(*this, [this] { OnStartGame(); });
    gm->GameplayCountDown.Add(*this, [this](int t) { OnGameplayCountDown(t); });
    gm->OnHiderFound.Add(*this, [this](int hiders, int seekers) { OnHiderFound(hiders, seekers); });
    gm->PlayerChooseRole.Add(*this, [this](TeamZuro team) { OnPlayerChooseRole(team); });
}

void GameplayHuntUIControllerKesto::Init(const InitParams& params) {
    BaseUIMenu::Init(params);
    // Makes the answers of videos requested in an earlier opening stale; the booster callbacks
    // compare against this number.
    ++opening;
    // Each opening starts in the waiting view; OnStartGame swaps the two groups.
    if (GameObject* g = waitGroup.Get()) g->SetActive(true);
    if (GameObject* g = gameplayGroup.Get()) g->SetActive(false);
    if (UIText* t = extraCountDownText.Get()) t->GetGameObject().SetActive(false);
    ResetBoosters();
    // The last match's role buttons go until this match's role is set.
    for (ButtonScaleKesto* b : {transformButton.Get(), attackButton.Get(), showHiderButton.Get()})
        if (b) b->GetGameObject().SetActive(false);
    RefreshCameraIcon();
    // Events raised before this opening are not repeated, so the current values are pulled through
    // the same handlers that the events use.
    if (const GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) {
        OnWaitCountDown(gm->CountdownLeft());
        OnHiderFound(gm->CurNumHiders(), gm->NumSeekers());
        // Brings back the buttons hidden above when the role was already settled; otherwise they
        // wait for the PlayerChooseRole event.
        if (gm->IsRoleChosen()) OnPlayerChooseRole(gm->CurPlayerTeam());
    }
}

// Undoes what a used booster left behind: the "video out" flags, the used sprite and the disabled
// button.
void GameplayHuntUIControllerKesto::ResetBoosters() {
    speedVideoOut = showHiderVideoOut = false;
    for (ButtonScaleKesto* b : {speedButton.Get(), showHiderButton.Get()}) {
        if (!b) continue;
        if (auto* img = b->GetComponent<UIImage>()) {
            img->SetSprite(buttonBoosterSprite[0]);
            // Follows the sprite change because the native size is that of the sprite now set.
            img->SetNativeSize();
        }
        b->SetInteractable(true);
    }
}

void GameplayHuntUIControllerKesto::RefreshCameraIcon() {
    MatchHudKesto::ShowCameraPreset(cameraControlIcon.Get(), cameraButtonSprite);
}

// --- the match's events --------------------------------------------------------------------------

void GameplayHuntUIControllerKesto::OnPlayerChooseRole(TeamZuro team) {
    // Seekers get the attack and show-hider buttons, hiders the transform button; setting all
    // three each time lets a change of role leave no button of the other side.
    const bool seeker = team == TeamZuro::Seeker;
    if (ButtonScaleKesto* b = attackButton.Get()) b->GetGameObject().SetActive(seeker);
    if (ButtonScaleKesto* b = showHiderButton.Get()) b->GetGameObject().SetActive(seeker);
    if (ButtonScaleKesto* b = transformButton.Get()) b->GetGameObject().SetActive(!seeker);
}

void GameplayHuntUIControllerKesto::OnWaitCountDown(int t) {
    if (UIText* text = waitCountDownText.Get()) text->Text = TimeText(t);
}

void GameplayHuntUIControllerKesto::OnStartGame() {
    if (GameObject* g = waitGroup.Get()) g->SetActive(false);
    if (GameObject* g = gameplayGroup.Get()) g->SetActive(true);
}

void GameplayHuntUIControllerKesto::OnGameplayCountDown(int t) {
    // The warning sound is handed over as a callback, which looks the manager up when it runs and
    // does nothing if the match has gone.
    MatchHudKesto::ShowClock(countDownText.Get(), extraCountDownText.Get(), t, ExtraCountdownFrom, [] {
        if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->PlayWarringTimeSFX();
    });
}

// The counts keep their places whichever side the player is on: hiders in the first text, seekers
// in the second.
void GameplayHuntUIControllerKesto::OnHiderFound(int hiders, int seekers) {
    if (UIText* t = curTeamNumText.Get()) t->Text = std::to_string(hiders);
    if (UIText* t = enemyTeamNumText.Get()) t->Text = std::to_string(seekers);
}

// --- buttons -------------------------------------------------------------------------------------

void GameplayHuntUIControllerKesto::PlayButtonSound() const { MatchHudKesto::PlayButtonSound(); }

void GameplayHuntUIControllerKesto::OnSettingClick() {
    PlayButtonSound();
    if (!MatchHudKesto::OpenSettings()) Log::Info("GameplayHuntUI: no SettingUI screen yet; the match is not paused");
}

void GameplayHuntUIControllerKesto::OnCameraClick() {
    PlayButtonSound();
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->ChangeCamView();
    // Comes after ChangeCamView so that the icon shows the view just chosen, not the one left.
    RefreshCameraIcon();
}

void GameplayHuntUIControllerKesto::OnAttackClick() {
    PlayButtonSound();
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->OnUserAttack();
}

void GameplayHuntUIControllerKesto::OnTransformClick() {
    PlayButtonSound();
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->OnUserTransform();
}

void GameplayHuntUIControllerKesto::OnJumpClick() {
    PlayButtonSound();
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->OnUserJump();
}

void GameplayHuntUIControllerKesto::OnCommentClick(int i) {
    PlayButtonSound();
    // The index picks an entry of the text table, so a button beyond the table's end makes its
    // sound and sends nothing.
    if (i < 0 || i >= static_cast<int>(GameplayConstantZuro::GameplayText.size())) return;
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins)
        gm->OnUserComment(std::string(GameplayConstantZuro::GameplayText[static_cast<size_t>(i)]));
}

// The role name used in the booster events. With no match it is "seeker"; a hider is "baby" when
// the manager marks a special character, otherwise "hider".
std::string GameplayHuntUIControllerKesto::RoleForEvents() const {
    const GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    if (!gm || gm->CurPlayerTeam() != TeamZuro::Hider) return "seeker";
    return gm->IsSpecialCharacter ? "baby" : "hider";
}

// Offers the speed booster for a rewarded video. The press is logged before the video is
// requested, so the events count requests, not boosters granted.
void GameplayHuntUIControllerKesto::OnSpeedClick() {
    PlayButtonSound();
    // Refuses a second press while a video is out, or after the booster was used, when the button
    // is disabled.
    if (speedVideoOut || !Pressable(speedButton.Get())) return;
    IAnalyticsLog& log = GetWorld().Service<AnalyticsLogHub>().Log();
    log.LogAnalyticsEvent("Zuro_Use_Speed_Booster", {{"map", std::string("bonus")}, {"role", RoleForEvents()}});
    const GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    log.LogAnalyticsEvent("LevelBonus__UseSpeed_" + std::string(EnumName(gm ? gm->CurPlayerTeam() : TeamZuro::Seeker)));
    // Set before the request: if the answer came back within the call, setting it afterwards would
    // leave the button locked.
    speedVideoOut = true;
    // A copy of the counter for the callback. If the HUD is opened a second time while the video
    // plays, `at` is 1 and `opening` 2, and the answer is dropped.
    const int at = opening;
    ScreenAds::Rewarded(*this, AdLocation::UseSpeed, [this, at](bool completed) {
        // Returns before touching the flag, since Init has reset it and a video of the new opening
        // may already be using it.
        if (at != opening) return;
        // Cleared before the result is looked at, so that a video not watched to the end can be
        // asked for again.
        speedVideoOut = false;
        if (!completed) return;
        if (ButtonScaleKesto* b = speedButton.Get()) {
            if (auto* img = b->GetComponent<UIImage>()) {
                img->SetSprite(buttonBoosterSprite[1]);
                img->SetNativeSize();
            }
            // One use per opening: the button stays disabled until ResetBoosters enables it again.
            b->SetInteractable(false);
        }
        if (GameManagerHuntZuro* g = GameManagerHuntZuro::Ins) g->OnUseSpeedBooster();
    });
}

// Works like OnSpeedClick, but the button is neither disabled nor given another sprite after a
// completed video, so this booster can be asked for repeatedly in one opening.
void GameplayHuntUIControllerKesto::OnShowHiderClick() {
    PlayButtonSound();
    if (showHiderVideoOut) return;
    IAnalyticsLog& log = GetWorld().Service<AnalyticsLogHub>().Log();
    log.LogAnalyticsEvent("Zuro_Use_ShowHider_Booster", {{"map", std::string("bonus")}, {"role", RoleForEvents()}});
    log.LogAnalyticsEvent("LevelBonus_UseShowHider");
    showHiderVideoOut = true;
    const int at = opening;
    ScreenAds::Rewarded(*this, AdLocation::UseShowHider, [this, at](bool completed) {
        if (at != opening) return;
        showHiderVideoOut = false;
        if (!completed) return;
        if (GameManagerHuntZuro* g = GameManagerHuntZuro::Ins) g->UseShowHiderBooster();
    });
}

// --- keys ----------------------------------------------------------------------------------------

bool GameplayHuntUIControllerKesto::Pressable(const ButtonScaleKesto* b) { return MatchHudKesto::Pressable(b); }

void GameplayHuntUIControllerKesto::Update() { Keys(); }

// Each key needs its button to be pressable and then calls the click handler itself, so a key
// gives the same sound, logging and video as a click.
void GameplayHuntUIControllerKesto::Keys() {
    World& world = GetWorld();
    const InputSystem& keys = world.Service<InputSystem>();
    InputActions& actions = InputActions::Of(world);
    if (actions.WasPressed(InputActions::Action) && Pressable(attackButton.Get())) OnAttackClick();
    if (actions.WasPressed(InputActions::Jump) && Pressable(jumpButton.Get())) OnJumpClick();
    if (keys.WasKeyPressed(Key::E) && Pressable(transformButton.Get())) OnTransformClick();
    if (keys.WasKeyPressed(Key::C) && Pressable(cameraControlButton.Get())) OnCameraClick();
    if (keys.WasKeyPressed(Key::B) && Pressable(showHiderButton.Get())) OnShowHiderClick();
    if (keys.WasKeyPressed(Key::V) && Pressable(speedButton.Get())) OnSpeedClick();
    // One key per chat button, matched by index; the array must have at least as many keys as
    // `commentButton` has entries, or the loop reads past its end.
    const Key chat[] = {Key::Num1, Key::Num2, Key::Num3};
    for (size_t i = 0; i < commentButton.size(); ++i)
        if (keys.WasKeyPressed(chat[i]) && Pressable(commentButton[i].Get())) OnCommentClick(static_cast<int>(i));
}

}  // namespace hideout
