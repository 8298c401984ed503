/*
 * Binds the HUD's elements by path, subscribes to the match's events and turns button presses into
 * calls on the match or its player. Awake binds first, because wiring and the tutorial pages' hole
 * use the handles that Bind fills; Init then clears what the last match left behind. Events write
 * straight to the widgets, while the flags they leave (canShoot, shotLessonPending,
 * gunTakenThisMatch) are read by the per-frame update, which picks the tutorial page and shows the
 * gun button. The pause card and the shot lesson both set the world's time scale, so their ways
 * out put it back to 1.
 */
#include "ui/survival/GameplayUIControllerKesto.h"

#include <algorithm>
#include <cctype>

#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/GameplayConstantZuro.h"
#include "data/MatchControllers.h"
#include "data/UIConfigKesto.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/AdLocation.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/MatchHudKesto.h"
#include "ui/ScreenAds.h"
#include "ui/StaticClass.h"
#include "ui/TutorialControllerKesto.h"
#include "ui/TutorialSpotlightKesto.h"
#include "ui/results/MatchExit.h"

namespace hideout {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A missing element is skipped, so callers can pass a handle's pointer without a check of their
// own.
void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

std::string GameplayUIControllerKesto::ShowTimeString(int seconds) { return StaticClass::ShowTimeString(seconds); }

GameManagerSurvivorZuro* GameplayUIControllerKesto::Match() { return GameManagerSurvivorZuro::Ins; }

// Asked afresh on each use, not cached; null without a match and also while the match holds no
// player, so callers check the result.
PlayerControllerSurvivalZuro* GameplayUIControllerKesto::Player() {
    GameManagerSurvivorZuro* m = Match();
    return m ? m->player.Get() : nullptr;
}

void GameplayUIControllerKesto::Bind() {
    // A group is found through its RectTransform, and its GameObject is what gets kept, since
    // groups are only switched on and off. A path that is not found leaves the handle null.
    auto group = [this](const std::string& path) -> GameObject* {
        auto* rt = FindElement<RectTransform>(path);
        return rt ? &rt->GetGameObject() : nullptr;
    };
    waitGroup = group("Safe/TopBar/waitGroup");
    gameplayGroup = group("Safe/TopBar/gameplayGroup");
    waitCountDownText = FindElement<UIText>("Safe/TopBar/waitGroup/waitCountDownText");
    countDownText = FindElement<UIText>("Safe/TopBar/gameplayGroup/countDownText");
    collectItemIcon = FindElement<UIImage>("Safe/TopBar/gameplayGroup/Items/collectItemIcon");
    collectItemText = FindElement<UIText>("Safe/TopBar/gameplayGroup/Items/collectItemText");
    collectNumText = FindElement<UIText>("Safe/TopBar/gameplayGroup/Items/collectNumText");
    collectorNumText = FindElement<UIText>("Safe/TopBar/gameplayGroup/Collectors/collectorNumText");
    extraCountDownText = FindElement<UIText>("Safe/extraCountDownText");
    settingButton = FindElement<ButtonScaleKesto>("Safe/TopBar/settingButton");
    cameraControlButton = FindElement<ButtonScaleKesto>("Safe/TopBar/cameraControlButton");
    cameraControlIcon = FindElement<UIImage>("Safe/TopBar/cameraControlButton/cameraControlIcon");
    transformButton = FindElement<ButtonScaleKesto>("Safe/Actions/transformButton");
    gunButton = FindElement<ButtonScaleKesto>("Safe/Actions/gunButton");
    shotGroup = group("Safe/Actions/shotGroup");
    shotButton = FindElement<ButtonScaleKesto>("Safe/Actions/shotGroup/shotButton");
    bulletNumText = FindElement<UIText>("Safe/Actions/shotGroup/Bullets/bulletNumText");
    shotInRange = group("Safe/Actions/shotGroup/InRange");
    magnetButton = FindElement<ButtonScaleKesto>("Safe/Actions/magnetButton");
    speedButton = FindElement<ButtonScaleKesto>("Safe/Actions/speedButton");
    adsIconMagnet = FindElement<UIImage>("Safe/Actions/magnetButton/Video");
    adsIconSpeed = FindElement<UIImage>("Safe/Actions/speedButton/Video");
    magnetSkillTutorialHand = group("Safe/Actions/magnetSkillTutorialHand");
    speedSkillTutorialHand = group("Safe/Actions/speedSkillTutorialHand");
    pauseGroup = group("pauseGroup");
    resumeButton = FindElement<ButtonScaleKesto>("pauseGroup/Card/resumeButton");
    homeButton = FindElement<ButtonScaleKesto>("pauseGroup/Card/homeButton");
    tutorialGroup = FindElement<TutorialControllerKesto>("tutorialGroup");
    noButtonTutorialGroup = FindElement<TutorialControllerKesto>("noButtonTutorialGroup");
    // The index is part of the path: i = 2 binds "Safe/Chat/commentButton2" and its text
    // "Safe/Chat/commentButton2/Label". The same index later picks the line to say.
    for (size_t i = 0; i < commentButton.size(); ++i) {
        const std::string path = "Safe/Chat/commentButton" + std::to_string(i);
        commentButton[i] = FindElement<ButtonScaleKesto>(path);
        commentText[i] = FindElement<UIText>(path + "/Label");
    }
}

void GameplayUIControllerKesto::Awake() {
    Bind();
    MatchHudKesto::Wire<GameplayUIControllerKesto>(
        *this, {{&settingButton, &GameplayUIControllerKesto::OnSettingButtonClick},
                {&cameraControlButton, &GameplayUIControllerKesto::OnCameraControlButtonClick},
                {&transformButton, &GameplayUIControllerKesto::OnTransformButtonClick},
                {&magnetButton, &GameplayUIControllerKesto::OnMagnetButtonClick},
                {&speedButton, &GameplayUIControllerKesto::OnSpeedButtonClick},
                {&shotButton, &GameplayUIControllerKesto::OnShotButtonClick},
                {&gunButton, &GameplayUIControllerKesto::OnGunButtonClick},
                {&resumeButton, &GameplayUIControllerKesto::OnResumeClick},
                {&homeButton, &GameplayUIControllerKesto::OnLeaveClick}});
    MatchHudKesto::WireChat(*this, commentButton, commentText, &GameplayUIControllerKesto::OnCommentButtonClick);
    RefreshCameraIcon();
    // Both shot pages keep the shot button pressable through their hole.
    RectTransform* shot = shotButton ? shotButton->GetComponent<RectTransform>() : nullptr;
    for (const char* page : {"tutorialGroup/Step1", "noButtonTutorialGroup/Step0"})
        if (auto* spot = FindElement<TutorialSpotlightKesto>(page)) spot->SetTarget(shot);
    // At once, not at Start: the match raises its first events in the frame it opens the HUD.
    Subscribe();
}

void GameplayUIControllerKesto::Subscribe() {
    GameManagerSurvivorZuro* gm = Match();
    // Without a match the HUD stays unsubscribed and still works as a picture, with the event
    // methods called by hand.
    if (!gm) return;
    gm->OnGameLoaded.Add(*this, [this](const ModeDataZuro& mode, int n) { OnGameLoaded(mode, n); });
    gm->WaitCountDown.Add(*this, [this](int t) { OnWaitCountDown(t); });
    gm->StartGame.Add(*this, [this] { OnStartGame(); });
    gm->GameplayCountDown.Add(*this, [this](int t) { OnGameplayCountDown(t); });
    gm->OnItemDropOff.Add(*this, [this](int cur, int total) { OnItemDropOff(cur, total); });
    gm->OnCollectorDie.Add(*this, [this](int cur, int total) { OnCollectorDie(cur, total); });
    gm->OnWeaponInRange.Add(*this, [this](bool can) { OnCanShot(can); });
    // The bullet count is raised by the player, not by the match, so it can be subscribed only
    // when the match already holds its player.
    if (PlayerControllerSurvivalZuro* p = gm->player.Get()) {
        p->OnBulletNumChange.Add(*this, [this](int num, int total) { OnWeaponBulletNumChange(num, total); });
        subscribedPlayer = p;
    }
    // Set last, so that a match asking whether the HUD is ready gets a yes only once the handlers
    // above are in place.
    gm->IsHudInited = [] { return true; };
}

void GameplayUIControllerKesto::OnDestroy() {
    // The match no longer waits for a HUD that is gone.
    if (GameManagerSurvivorZuro* gm = Match()) gm->IsHudInited = nullptr;
}

void GameplayUIControllerKesto::Init(const InitParams& params) {
    BaseUIMenu::Init(params);
    // Numbers this opening. A booster video asked for in opening 3 that comes back in opening 4
    // sees the difference and is ignored.
    ++opening;
    Show(waitGroup.Get(), true);
    Show(gameplayGroup.Get(), false);
    if (UIText* t = extraCountDownText.Get()) t->GetGameObject().SetActive(false);
    ShowPause(false);
    const GameManagerSurvivorZuro* gm = Match();
    // The mode may be known already when the HUD opens; if it is not, OnGameLoaded fills the page
    // later.
    if (gm && gm->CurMode()) FillHowToPlay(*gm->CurMode());
    if (TutorialControllerKesto* t = tutorialGroup.Get()) {
        if (Step() == StepHowToPlay)
            t->SetupTutorial(0);
        else
            t->GetGameObject().SetActive(false);
    }
    if (TutorialControllerKesto* t = noButtonTutorialGroup.Get()) t->GetGameObject().SetActive(false);
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    // The count already includes the match being opened: 2 is the second match and shows the
    // magnet hand, 3 is the third and shows the speed hand. Without a progress store it is 0 and
    // neither shows.
    const int played = progress ? progress->NumLevelPlay() : 0;
    Show(magnetSkillTutorialHand.Get(), played == 2);
    Show(speedSkillTutorialHand.Get(), played == 3);
    ResetBoosters();
    Show(shotGroup.Get(), false);
    // A true left over from the last match would light the ring round the shot button and could
    // bring up the shot page before a monster is in range.
    canShoot = false;
    isPlayShotTutorial = shotLessonPending = freeGunOffered = gunTakenThisMatch = false;
    RefreshCameraIcon();
    // The countdown's length is known once the player is placed; until then the pill shows none.
    if (UIText* t = waitCountDownText.Get())
        t->Text = gm && gm->Phase() == SurvivalPhase::Countdown ? ShowTimeString(gm->CountdownLeft()) : "";
    UpdateGunButton();
}

void GameplayUIControllerKesto::Close() {
    // False closes the page without counting as Got it!, whose keys pass true.
    for (TutorialControllerKesto* t : {tutorialGroup.Get(), noButtonTutorialGroup.Get()})
        if (t) t->TurnOff(false);
    // Goes together with its page: left set, the next shot would be taken for the lesson's and
    // move the stored step on.
    isPlayShotTutorial = false;
    ShowPause(false);
    BaseUIMenu::Close();
}

void GameplayUIControllerKesto::ResetBoosters() {
    // Frees both buttons even if a video is still out; its late answer is dropped by the opening
    // number, so it cannot touch the new match's flags.
    magnetVideoOut = speedVideoOut = false;
    for (UIImage* badge : {adsIconMagnet.Get(), adsIconSpeed.Get()})
        if (badge) badge->GetGameObject().SetActive(true);
    for (ButtonScaleKesto* b : {magnetButton.Get(), speedButton.Get()})
        if (b)
            if (auto* img = b->GetComponent<UIImage>()) {
                // The sprite comes first, because the native size is that of the sprite the image
                // holds at that moment.
                img->SetSprite(buttonNotUse);
                img->SetNativeSize();
            }
}

void GameplayUIControllerKesto::RefreshCameraIcon() {
    MatchHudKesto::ShowCameraPreset(cameraControlIcon.Get(), cameraButtonSprite);
}

// Called from Init and again from OnGameLoaded, so it only overwrites texts and can run any number
// of times.
void GameplayUIControllerKesto::FillHowToPlay(const ModeDataZuro& mode) {
    if (auto* icon = FindElement<UIImage>("tutorialGroup/Step0/Card/PickUp/Icon"))
        icon->SetSprite(mode.CollectIcon.Name);
    // Lowered to sit inside the sentence: a CollectText of "Keys" reads "Pick up the keys".
    if (auto* t = FindElement<UIText>("tutorialGroup/Step0/Card/PickUp/Text"))
        t->Text = "Pick up the " + Lower(mode.CollectText);
    // Only Rack reads as a shelf; any other drop-off type is called a tower.
    if (auto* t = FindElement<UIText>("tutorialGroup/Step0/Card/Deliver/Text"))
        t->Text = std::string("Bring them to a ") + (mode.DropOffType == DropOffType::Rack ? "shelf" : "tower");
}

// --- the match's events --------------------------------------------------------------------------

void GameplayUIControllerKesto::OnGameLoaded(const ModeDataZuro& mode, int numCollector) {
    // Fitted to its chip: the item pictures are drawn larger than the chip shows them.
    if (UIImage* icon = collectItemIcon.Get()) icon->SetSprite(mode.CollectIcon.Name);
    if (UIText* t = collectItemText.Get()) t->Text = mode.CollectText;
    FillHowToPlay(mode);
    // The opening figures go through the event handlers, so their format lives in one place: with
    // 24 items and 10 collectors the panel starts at "0/24" and "10/10".
    OnItemDropOff(0, mode.NumItemCollect);
    OnCollectorDie(numCollector, numCollector);
}

void GameplayUIControllerKesto::OnItemDropOff(int cur, int total) {
    if (UIText* t = collectNumText.Get()) t->Text = std::to_string(cur) + "/" + std::to_string(total);
}

void GameplayUIControllerKesto::OnCollectorDie(int cur, int total) {
    if (UIText* t = collectorNumText.Get()) t->Text = std::to_string(cur) + "/" + std::to_string(total);
}

void GameplayUIControllerKesto::OnWaitCountDown(int t) {
    if (UIText* text = waitCountDownText.Get()) text->Text = ShowTimeString(t);
    UpdateGunButton();  // the countdown has begun: the gun's time
}

void GameplayUIControllerKesto::OnStartGame() {
    Show(waitGroup.Get(), false);
    Show(gameplayGroup.Get(), true);
    // The gun is chosen during the countdown; a choice still open goes (the free one stays).
    if (CanvasManager* canvas = CanvasManager::Ins)
        if (BaseUIMenu* choice = canvas->GetLoaded(UIConfigKesto::SelectWeapon);
            choice && choice->GetGameObject().ActiveSelf() && Step() != StepFreeGun)
            MatchExit::CloseIfOpen(*choice);
    // Hides the gun button now if the phase has left the countdown, without waiting for the next
    // Update.
    UpdateGunButton();
}

void GameplayUIControllerKesto::OnGameplayCountDown(int t) {
    // The lambda captures nothing: Match is static and is asked when the sound is due, so no
    // pointer to the match is held.
    MatchHudKesto::ShowClock(countDownText.Get(), extraCountDownText.Get(), t, ExtraCountdownFrom, [] {
        if (GameManagerSurvivorZuro* gm = Match()) gm->PlayWarringTimeSFX();
    });
}

// Only remembers the answer; Update switches the ring by it and UpdateTutorial waits for it before
// the shot page.
void GameplayUIControllerKesto::OnCanShot(bool isCanShot) { canShoot = isCanShot; }

void GameplayUIControllerKesto::OnWeaponBulletNumChange(int num, int total) {
    if (UIText* t = bulletNumText.Get()) t->Text = std::to_string(num) + "/" + std::to_string(total);
    // Not cleared when the count falls back to 0, so a gun shot empty still counts as this match's
    // gun and the gun button is not offered again.
    if (num > 0) gunTakenThisMatch = true;
    // The shot page follows once the gun choice has gone (its closing lets time run again).
    if (Step() == StepFreeGun && num > 0) shotLessonPending = true;
    // At 0 bullets the whole group goes, and with it the shot button, the count and the ring,
    // which are its children.
    Show(shotGroup.Get(), num > 0);
    UpdateGunButton();
}

// --- buttons -------------------------------------------------------------------------------------

void GameplayUIControllerKesto::PlayButtonSound() const { MatchHudKesto::PlayButtonSound(); }

bool GameplayUIControllerKesto::IsPaused() const { return pauseGroup && pauseGroup->ActiveSelf(); }

void GameplayUIControllerKesto::ShowPause(bool on) {
    // Acts on a real change only. Otherwise ShowPause(false) with the card already down would set
    // time running under a tutorial page that has frozen it, and the match would hear
    // OnPauseGame(false) without a pause before it.
    if (!pauseGroup || pauseGroup->ActiveSelf() == on) return;
    pauseGroup->SetActive(on);
    GetWorld().GetTime().SetTimeScale(on ? 0.f : 1.f);
    if (IMatchController* m = GetWorld().Service<MatchControllers>().For(GameMode::Survival)) m->OnPauseGame(on);
}

void GameplayUIControllerKesto::OnSettingButtonClick() {
    PlayButtonSound();
    if (!MatchHudKesto::OpenSettings()) ShowPause(true);
}

void GameplayUIControllerKesto::OnResumeClick() {
    PlayButtonSound();
    ShowPause(false);
}

void GameplayUIControllerKesto::OnLeaveClick() {
    PlayButtonSound();
    // Ends the pause before leaving, so the time scale of 0 is not carried over to the home
    // screen.
    ShowPause(false);
    MatchExit::LeaveToHome(*this);
}

void GameplayUIControllerKesto::OnCameraControlButtonClick() {
    PlayButtonSound();
    if (GameManagerSurvivorZuro* gm = Match()) gm->ChangeCamView();
    // Must follow the change: the refresh is given no preset and shows whichever is current when
    // it runs.
    RefreshCameraIcon();
}

void GameplayUIControllerKesto::OnTransformButtonClick() {
    PlayButtonSound();
    // Outside play the press makes its sound and nothing more.
    if (PlayerControllerSurvivalZuro* p = Player(); p && p->IsPlaying()) p->Transform();
}

void GameplayUIControllerKesto::OnCommentButtonClick(int i) {
    PlayButtonSound();
    // Checked against the number of texts, not of buttons. The negative test is needed because the
    // cast below would turn -1 into a huge index.
    if (i < 0 || i >= static_cast<int>(GameplayConstantZuro::GameplayText.size())) return;
    if (PlayerControllerSurvivalZuro* p = Player())
        p->ShowText(std::string(GameplayConstantZuro::GameplayText[static_cast<size_t>(i)]));
}

void GameplayUIControllerKesto::OnGunButtonClick() {
    PlayButtonSound();
    CanvasManager* canvas = CanvasManager::Ins;
    // False asks for the ordinary choice; the tutorial opens the same screen with true for the
    // free gun.
    if (canvas && canvas->HasScreen(UIConfigKesto::SelectWeapon))
        canvas->OpenUI(UIConfigKesto::SelectWeapon, UIParams{false}, 99);
}

void GameplayUIControllerKesto::OnShotButtonClick() {
    PlayButtonSound();
    // Fired before the lesson is settled, so the press that leaves a tutorial page is also a real
    // shot.
    if (PlayerControllerSurvivalZuro* p = Player()) p->Shot();
    if (isPlayShotTutorial) {
        isPlayShotTutorial = false;
        // The lesson's page opens only at step 5 (StepShot), so this stores 6, StepSurvivalDone.
        // The flag is cleared above, so a second press cannot add another step.
        SetStep(Step() + 1);
        if (TutorialControllerKesto* t = noButtonTutorialGroup.Get()) t->TurnOff(false);
        GetWorld().GetTime().SetTimeScale(1.f);
        return;
    }
    // Shot through the gun page's hole: the page has done its work.
    if (TutorialControllerKesto* t = tutorialGroup.Get(); t && t->IsShown() && t->CurrentStep() == 1) t->TurnOff(false);
    // The first shot ends the gun lesson, whether or not its page came.
    if (Step() == StepShot) SetStep(StepSurvivalDone);
}

void GameplayUIControllerKesto::OnMagnetButtonClick() { UseBooster(true); }

void GameplayUIControllerKesto::OnSpeedButtonClick() { UseBooster(false); }

void GameplayUIControllerKesto::UseBooster(bool magnet) {
    PlayButtonSound();
    // A reference to the chosen booster's flag, so the test here and the set further down act on
    // the same one; the two boosters lock separately.
    bool& out = magnet ? magnetVideoOut : speedVideoOut;
    if (out) return;
    const GameManagerSurvivorZuro* gm = Match();
    // Without a match or a mode the name passed on is empty, and the press is still logged.
    const std::string map =
        GameplayConstantZuro::CheckStringLogEvent(gm && gm->CurMode() ? gm->CurMode()->ModeName : "");
    IAnalyticsLog& log = GetWorld().Service<AnalyticsLogHub>().Log();
    // Logged at the press, before the video's outcome is known, so videos broken off are counted
    // too. Two events go out: the first carries the map, the second has no parameters.
    log.LogAnalyticsEvent(magnet ? "Zuro_Use_Magnet_Booster" : "Zuro_Use_Speed_Booster", {{"map", map}});
    log.LogAnalyticsEvent(magnet ? "Use_Magnet_Booster" : "Use_Speed_Booster");
    // Must be set before the request: without an ad service the answer can come inside the call,
    // and setting the flag afterwards would then leave the button locked until the next opening.
    out = true;
    const int at = opening;
    ScreenAds::Rewarded(*this, magnet ? AdLocation::UseMagnet : AdLocation::UseSpeedUp, [this, at, magnet](bool done) {
        // Leaves even the flag alone, since Init has already reset it and it may by now stand for
        // a newer video.
        if (at != opening) return;
        (magnet ? magnetVideoOut : speedVideoOut) = false;
        // The lock is off by this point, so after an unfinished video the player can press again
        // at once.
        if (!done) return;
        Show(magnet ? magnetSkillTutorialHand.Get() : speedSkillTutorialHand.Get(), false);
        if (UIImage* badge = magnet ? adsIconMagnet.Get() : adsIconSpeed.Get()) badge->GetGameObject().SetActive(false);
        if (ButtonScaleKesto* b = magnet ? magnetButton.Get() : speedButton.Get())
            if (auto* img = b->GetComponent<UIImage>()) {
                img->SetSprite(buttonUsed);
                img->SetNativeSize();
            }
        // Looked up when the video ends, not when it was asked for, because the player may have
        // gone in the meantime.
        if (PlayerControllerSurvivalZuro* p = Player()) {
            if (magnet)
                p->OnUseMagnetBooster();
            else
                p->OnUseSpeedBooster();
        }
    });
}

}  // namespace hideout
