#pragma once
// "LoseUI": a lost match's second chance. Opened with [cause, mode row, consolation coins]:
// cause 0 (the player was caught) shows dieGroup with the revival, any other cause (time ran
// out) shows timeupGroup with 20 s more. Either for a video ("revival_lose", "add_time_lose"),
// which also gives 1 gem, and the current mode's match controller (MatchControllers) goes on.
// "No thanks" makes the loss final: the loss is reported (Hunt: "Zuro_Level_Bonus" and
// "Level_Bonus"; Survival: the mode's loss is recorded and "Zuro_Level_<mode>" and
// "Level_<mode>_Lose" are sent), and "LoseCoinUI" opens with the consolation coins.
//
// Element paths (LoseUI/...): Panel (pop-up), Panel/Card/dieGroup/revivalButton,
// Panel/Card/timeupGroup/addTimeButton, Panel/Card/NoThanks/noThanksButton.
//
// Presses are ignored while the panel slides and while a video is out; a video that is not
// watched to the end changes nothing and the offer stays.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class IMatchController;
class PopupEffectControllerKesto;
class ScreenSampleStage;

class LoseUIControllerKesto : public BaseUIMenu {
public:
    static constexpr int OpenSfx = 9;
    static constexpr int ExtraSeconds = 20;
    static constexpr int VideoGems = 1;

    Handle<PopupEffectControllerKesto> effect;
    Handle<GameObject> dieGroup;
    Handle<GameObject> timeupGroup;
    Handle<ButtonScaleKesto> addTimeButton;
    Handle<ButtonScaleKesto> revivalButton;
    Handle<ButtonScaleKesto> noThanksButton;
    bool isAnimRuning = false;
    int curModeId = 0;
    int coinNum = 0;

    void Awake() override;
    void Init(const InitParams& initParams) override;

    void OnAddTimeClick();
    void OnRevivalClick();
    void OnNoThanksClick();

    // The pictures: caught (the revival), and time up (20 s more).
    static void SampleCaught(ScreenSampleStage& stage);
    static void SampleTimeUp(ScreenSampleStage& stage);

private:
    bool Accept() const;
    // The video, then `secondChance` on the current mode's match, a gem, and the screen slides out.
    void SecondChance(const char* location, void (*secondChance)(IMatchController&));
    void ReportLoss();
    void CloseSelf();

    int opening = 0;
};

}  // namespace hideout
