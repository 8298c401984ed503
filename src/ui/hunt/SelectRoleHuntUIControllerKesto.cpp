/*
 * Carries the choice of side from the panel sliding in to the role being handed to the match. The
 * buttons and the countdown all end in AnnounceRole, which lets one role through per opening and
 * starts FinishAnnouncement to close the panel. Presses pass through Accept, which refuses them
 * while the panel moves (isAnimRuning), a video is unanswered (videoOut) or a role is fixed
 * (announced). Init resets these flags and raises opening, the number by which late callbacks tell
 * that they belong to an earlier opening.
 */
#include "ui/hunt/SelectRoleHuntUIControllerKesto.h"

#include <string>

#include "data/AnalyticsLog.h"
#include "data/UIConfigKesto.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "platform/core/World.h"
#include "services/AdLocation.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/ScreenAds.h"
#include "ui/ScreenSampleStage.h"
#include "ui/hunt/GameplayHuntUIControllerKesto.h"
#include "ui/results/MatchExit.h"

namespace hideout {

namespace {
// A null bonusName sends the first event alone, as "No thanks" does.
void LogEvents(World& world, const char* name, const char* bonusName) {
    IAnalyticsLog& log = world.Service<AnalyticsLogHub>().Log();
    log.LogAnalyticsEvent(name, {{"map", std::string("bonus")}});
    if (bonusName) log.LogAnalyticsEvent(bonusName);
}
}  // namespace

void SelectRoleHuntUIControllerKesto::Awake() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    bgImage = FindElement<UIImage>("bgImage");
    // The two groups are looked up by their RectTransform, but the GameObject is kept because they
    // are only switched on and off.
    if (auto* g = FindElement<RectTransform>("Panel/selectGroup")) selectGroup = &g->GetGameObject();
    if (auto* g = FindElement<RectTransform>("Panel/showTeamGroup")) showTeamGroup = &g->GetGameObject();
    waitCountDownText = FindElement<UIText>("Panel/selectGroup/waitCountDownText");
    hiderButton = FindElement<ButtonScaleKesto>("Panel/selectGroup/Cards/hiderButton");
    seekerButton = FindElement<ButtonScaleKesto>("Panel/selectGroup/Cards/seekerButton");
    babyButton = FindElement<ButtonScaleKesto>("Panel/selectGroup/Cards/babyButton");
    noThankButton = FindElement<ButtonScaleKesto>("Panel/selectGroup/noThankButton");
    showTeamText = FindElement<UIText>("Panel/showTeamGroup/showTeamText");
    teamMissionText = FindElement<UIText>("Panel/showTeamGroup/teamMissionText");
    // Subscribed here and not in Init, which runs on each opening and would add a second handler
    // for the same press.
    if (hiderButton) hiderButton->OnClick.Add(*this, [this] { OnHiderClick(); });
    if (seekerButton) seekerButton->OnClick.Add(*this, [this] { OnSeekerClick(); });
    if (babyButton) babyButton->OnClick.Add(*this, [this] { OnBabyClick(); });
    if (noThankButton) noThankButton->OnClick.Add(*this, [this] { OnNoThanksClick(); });
}

void SelectRoleHuntUIControllerKesto::Init(const InitParams& params) {
    BaseUIMenu::Init(params);
    ++opening;
    announced = videoOut = false;
    isSpecial = false;
    // Stays true until opened runs, so no press counts during the slide-in, before the countdown
    // exists.
    isAnimRuning = true;
    if (UIImage* bg = bgImage.Get()) bg->SetColor(Color{0, 0, 0, ChoosingDim});
    if (GameObject* g = selectGroup.Get()) g->SetActive(true);
    if (GameObject* g = showTeamGroup.Get()) g->SetActive(false);
    if (UIText* t = waitCountDownText.Get()) t->Text = std::to_string(CountdownSeconds);
    // Copied by value into the callback: a later Init changes the member but not the copy, and the
    // mismatch stops an old callback from starting a second countdown.
    const int at = opening;
    auto opened = [this, at] {
        if (at != opening) return;
        isAnimRuning = false;
        countDown = StartCoroutine(RandomCountdown(CountdownSeconds));
    };
    // Without the pop-up effect opened is called directly; otherwise isAnimRuning would stay true
    // and the countdown would never start.
    if (PopupEffectControllerKesto* e = effect.Get())
        e->OpenPopup(opened);
    else
        opened();
}

// Shows t, then waits a second before each step down, so 5 draws a role after five waits, with the
// sound on the last three steps. A t of 0 or less draws at once.
Routine SelectRoleHuntUIControllerKesto::RandomCountdown(int t) {
    if (UIText* text = waitCountDownText.Get()) text->Text = std::to_string(t);
    while (t > 0) {
        co_await WaitForSeconds(1.f);
        --t;
        if (t <= 2)
            if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(TickSfx);
        if (UIText* text = waitCountDownText.Get()) text->Text = std::to_string(t);
    }
    // Emptied before the draw, because AnnounceRole stops the routine held in countDown, and here
    // that would be the one now running.
    countDown = {};
    DrawRole();
}

// A press that counts also plays the button sound, so each handler calls this once and first; a
// refused press is silent. The countdown does not ask here, which is why it can still draw a role
// while a video is out.
bool SelectRoleHuntUIControllerKesto::Accept() const {
    if (isAnimRuning || IsPopupMoving() || announced || videoOut) return false;
    if (SoundManager* sound = SoundManager::Ins) sound->PlayButtonSFX();
    return true;
}

void SelectRoleHuntUIControllerKesto::Offer(const char* location, TeamZuro team, bool special,
                                            bool grantedWhateverTheAnswer) {
    // Raised before the video is requested, so an answer that comes at once can clear it again.
    videoOut = true;
    const int at = opening;
    ScreenAds::Rewarded(*this, location, [this, at, team, special, grantedWhateverTheAnswer](bool completed) {
        // An answer for an earlier opening must leave videoOut alone, as the flag may now stand
        // for a newer video.
        if (at != opening) return;
        videoOut = false;
        // Not watched: the countdown goes on (and draws a role when it ends).
        if (completed || grantedWhateverTheAnswer) AnnounceRole(team, special);
    });
}

void SelectRoleHuntUIControllerKesto::OnHiderClick() {
    if (!Accept()) return;
    LogEvents(GetWorld(), "Zuro_Select_Hider", "LevelBonus_SelectHider");
    Offer(AdLocation::SelectHider, TeamZuro::Hider, false, false);
}

void SelectRoleHuntUIControllerKesto::OnSeekerClick() {
    if (!Accept()) return;
    LogEvents(GetWorld(), "Zuro_Select_Seeker", "LevelBonus_SelectSeeker");
    Offer(AdLocation::SelectSeeker, TeamZuro::Seeker, false, true);
}

void SelectRoleHuntUIControllerKesto::OnBabyClick() {
    if (!Accept()) return;
    LogEvents(GetWorld(), "Zuro_Select_Baby", "LevelBonus_SelectBaby");
    // The baby is no team of its own: it is a Hider with the special flag set.
    Offer(AdLocation::SelectBaby, TeamZuro::Hider, true, false);
}

void SelectRoleHuntUIControllerKesto::OnNoThanksClick() {
    if (!Accept()) return;
    LogEvents(GetWorld(), "Zuro_Select_Random", nullptr);
    DrawRole();
}

void SelectRoleHuntUIControllerKesto::DrawRole() {
    // A value of exactly 0.5 goes to the hider: 0.3 gives Hider, 0.7 gives Seeker.
    AnnounceRole(GetWorld().GetRandom().Value() <= 0.5f ? TeamZuro::Hider : TeamZuro::Seeker, false);
}

void SelectRoleHuntUIControllerKesto::AnnounceRole(TeamZuro team, bool special) {
    if (announced) return;  // the first role announced wins
    announced = true;
    curSelectTeam = team;
    isSpecial = special && team == TeamZuro::Hider;
    // After a press the countdown is still running and would go on ticking behind the
    // announcement. When the countdown itself drew the role, the handle is already empty.
    if (countDown) StopCoroutine(countDown);
    countDown = {};
    if (GameObject* g = selectGroup.Get()) g->SetActive(false);
    if (GameObject* g = showTeamGroup.Get()) g->SetActive(true);
    if (UIImage* bg = bgImage.Get()) bg->SetColor(Color{0, 0, 0, 0});
    const bool seeker = team == TeamZuro::Seeker;
    if (UIText* t = showTeamText.Get())
        t->Text = seeker ? "You Are Seeker" : (isSpecial ? "You Are Baby Hider" : "You Are Hider");
    if (UIText* t = teamMissionText.Get()) t->Text = seeker ? "Smash everything you doubt" : "Disguised to not buster";
    StartCoroutine(FinishAnnouncement());
}

Routine SelectRoleHuntUIControllerKesto::FinishAnnouncement() {
    co_await WaitForSeconds(AnnounceSeconds);
    isAnimRuning = true;
    auto closed = [this] {
        isAnimRuning = false;
        MatchExit::CloseIfOpen(*this);
    };
    if (PopupEffectControllerKesto* e = effect.Get())
        e->ClosePopup(closed);
    else
        closed();
    // Stands outside closed, so the role is passed on once closing has begun, without waiting for
    // that callback. With no match running, as in the pictures, it is skipped.
    if (GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins) gm->SetupPlayerRole(curSelectTeam, isSpecial);
}

namespace {
// The role screen opens over the HUD of a match in its start countdown.
void OpenOverHud(ScreenSampleStage& stage) {
    auto* hud = dynamic_cast<GameplayHuntUIControllerKesto*>(stage.Open(UIConfigKesto::GameplayHunt, UIParams{}));
    if (hud) {
        hud->OnHiderFound(10, 1);
        hud->OnWaitCountDown(13);
    }
    stage.Open(UIConfigKesto::SelectRole);
}
}  // namespace

void SelectRoleHuntUIControllerKesto::SampleChoice(ScreenSampleStage& stage) {
    OpenOverHud(stage);
    // The countdown starts after the slide-in, so 5 has dropped to 3 by 2.6 s as long as the slide
    // takes no more than 0.6 s.
    stage.Advance(2.6);
}

void SelectRoleHuntUIControllerKesto::SampleAnnounce(ScreenSampleStage& stage) {
    OpenOverHud(stage);
    // The tap has to wait for the slide-in to end, or Accept would refuse it. The 0.5 s after it
    // is well inside AnnounceSeconds, so the announcement is still up.
    stage.Advance(1.0);
    stage.Tap(std::string(UIConfigKesto::SelectRole) + "/Panel/selectGroup/Cards/babyButton");
    stage.Advance(0.5);
}

}  // namespace hideout
