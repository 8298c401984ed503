/*
 * Runs the offer made after a lost match: watch a video and play on, or accept the loss. Init
 * stores the opening's parameters and picks the group to show; a press then has to pass Accept.
 * Both video buttons go through SecondChance, which hands the match back, while the refusal
 * reports the loss and opens the coin screen. isAnimRuning locks the buttons during slides and
 * videos, and the opening counter lets a late callback notice that the screen has been opened
 * again.
 */
#include "ui/results/LoseUIControllerKesto.h"

#include <string>

#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/GameEnums.h"
#include "data/MatchControllers.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/AdLocation.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/ScreenAds.h"
#include "ui/ScreenSampleStage.h"
#include "ui/results/MatchExit.h"
#include "ui/results/ResultPayout.h"

namespace hideout {

namespace {
GameMode CurMode() {
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    return progress ? progress->CurGameMode : GameMode::Survival;
}
}  // namespace

void LoseUIControllerKesto::Awake() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    if (auto* g = FindElement<RectTransform>("Panel/Card/dieGroup")) dieGroup = &g->GetGameObject();
    if (auto* g = FindElement<RectTransform>("Panel/Card/timeupGroup")) timeupGroup = &g->GetGameObject();
    revivalButton = FindElement<ButtonScaleKesto>("Panel/Card/dieGroup/revivalButton");
    addTimeButton = FindElement<ButtonScaleKesto>("Panel/Card/timeupGroup/addTimeButton");
    noThanksButton = FindElement<ButtonScaleKesto>("Panel/Card/NoThanks/noThanksButton");
    if (revivalButton) revivalButton->OnClick.Add(*this, [this] { OnRevivalClick(); });
    if (addTimeButton) addTimeButton->OnClick.Add(*this, [this] { OnAddTimeClick(); });
    if (noThanksButton) noThanksButton->OnClick.Add(*this, [this] { OnNoThanksClick(); });
}

void LoseUIControllerKesto::Init(const InitParams& params) {
    BaseUIMenu::Init(params);
    // Callbacks keep a copy of this number; once a later opening has raised it, the copy no longer
    // matches and they leave the new opening's state alone.
    ++opening;
    if (SoundManager* sound = SoundManager::Ins) sound->PlaySFX(OpenSfx);
    const int cause = ParamInt(params, 0);
    curModeId = ParamInt(params, 1);
    coinNum = ParamInt(params, 2);
    if (GameObject* g = dieGroup.Get()) g->SetActive(cause == 0);
    if (GameObject* g = timeupGroup.Get()) g->SetActive(cause != 0);
    // Locked before OpenPopup is called, because its callback is what unlocks. Without a panel
    // effect nothing would call back, so the else branch unlocks at once.
    isAnimRuning = true;
    const int at = opening;
    if (PopupEffectControllerKesto* e = effect.Get())
        e->OpenPopup([this, at] {
            if (at == opening) isAnimRuning = false;
        });
    else
        isAnimRuning = false;
}

// Has a side effect: the click sound plays when the press counts. Call it once per press and set
// isAnimRuning afterwards, since this only reads the lock.
bool LoseUIControllerKesto::Accept() const {
    if (isAnimRuning || IsPopupMoving()) return false;
    if (SoundManager* sound = SoundManager::Ins) sound->PlayButtonSFX();
    return true;
}

void LoseUIControllerKesto::OnAddTimeClick() {
    SecondChance(AdLocation::AddTimeLose, [](IMatchController& match) { match.AddTime(ExtraSeconds); });
}

void LoseUIControllerKesto::OnRevivalClick() {
    SecondChance(AdLocation::RevivalLose, [](IMatchController& match) { match.Revival(); });
}

void LoseUIControllerKesto::SecondChance(const char* location, void (*secondChance)(IMatchController&)) {
    if (!Accept()) return;
    isAnimRuning = true;
    const int at = opening;
    ScreenAds::Rewarded(*this, location, [this, at, secondChance](bool completed) {
        // A stale answer returns without touching isAnimRuning, which by then belongs to a newer
        // opening or is set again by the next Init.
        if (at != opening || !GetGameObject().ActiveSelf()) return;
        if (!completed) {
            isAnimRuning = false;
            return;
        }
        // The controller is looked up when the video ends, not when the button was pressed. With
        // none for the mode, the gem is still paid and the screen still closes.
        if (IMatchController* match = GetWorld().Service<MatchControllers>().For(CurMode())) secondChance(*match);
        ResultPayout::Shown(GetWorld(), 0, VideoGems);
        auto done = [this] {
            isAnimRuning = false;
            CloseSelf();
        };
        if (PopupEffectControllerKesto* e = effect.Get())
            e->ClosePopup(done);
        else
            done();
    });
}

void LoseUIControllerKesto::OnNoThanksClick() {
    if (!Accept()) return;
    // Comes after Accept, so a second press during the slide cannot report the same loss twice.
    ReportLoss();
    isAnimRuning = true;
    auto done = [this] {
        isAnimRuning = false;
        CloseSelf();
    };
    if (PopupEffectControllerKesto* e = effect.Get())
        e->ClosePopup(done);
    else
        done();
    if (CanvasManager* canvas = CanvasManager::Ins) canvas->OpenUI(UIConfigKesto::LoseCoin, UIParams{coinNum}, 99);
}

void LoseUIControllerKesto::ReportLoss() {
    IAnalyticsLog& log = GetWorld().Service<AnalyticsLogHub>().Log();
    if (CurMode() == GameMode::Hunt) {
        const GameManagerHuntZuro* hunt = GameManagerHuntZuro::Ins;
        // The team is tested first, so a special character outside the Hider team is still logged
        // as "seeker", as is a match without a hunt manager.
        const std::string role = !hunt || hunt->CurPlayerTeam() != TeamZuro::Hider ? "seeker"
                                 : hunt->IsSpecialCharacter                        ? "baby"
                                                                                   : "hider";
        log.LogAnalyticsEvent("Zuro_Level_Bonus", {{"state", std::string("lose")}, {"role", role}});
        log.LogAnalyticsEvent("Level_Bonus");
        return;
    }
    // The loss is recorded before the row is checked, so a bad mode id costs the events but not
    // the record.
    if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins) progress->OnPlayModeLose(curModeId);
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    // With 6 rows, id 5 passes while 6 and -1 end in the error line, which keeps the lookup below
    // in range.
    if (!data || !data->ModeData || curModeId < 0 || static_cast<size_t>(curModeId) >= data->ModeData->Data.size()) {
        Log::Error("LoseUI: no mode row " + std::to_string(curModeId) + " to report the loss of");
        return;
    }
    const std::string& name = data->ModeData->Data[static_cast<size_t>(curModeId)].ModeName;
    log.LogAnalyticsEvent("Zuro_Level_" + name, {{"state", std::string("lose")}});
    log.LogAnalyticsEvent("Level_" + name + "_Lose");
}

void LoseUIControllerKesto::CloseSelf() { MatchExit::CloseIfOpen(*this); }

void LoseUIControllerKesto::SampleCaught(ScreenSampleStage& stage) {
    stage.Open(UIConfigKesto::Lose, UIParams{0, 6, 50});
    stage.Advance(1.8);
}

void LoseUIControllerKesto::SampleTimeUp(ScreenSampleStage& stage) {
    stage.Open(UIConfigKesto::Lose, UIParams{1, 6, 50});
    stage.Advance(1.8);
}

}  // namespace hideout
