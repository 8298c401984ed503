#pragma once
// "SelectRoleUI": the player's side for a Hunt match. Hider, seeker and the small "baby" hider
// are each offered for a rewarded video ("select_hider", "select_seeker", "select_baby"; the
// seeker is granted whatever the video's answer); "No thanks" draws hider or seeker at once, and
// so does the 5 s countdown when it runs out (never the baby). The chosen role is announced for
// 2 s ("You Are Seeker" / "You Are Hider" / "You Are Baby Hider" with its mission line), then the
// panel slides out and the match controller is told (SetupPlayerRole).
//
// The first role announced wins: a press during the announcement, a press while a video is out,
// and a video answer that comes after the countdown has drawn a role are all ignored.
//
// Element paths (SelectRoleUI/...): bgImage, Panel (pop-up), Panel/selectGroup/waitCountDownText,
// Panel/selectGroup/Cards/hiderButton, seekerButton, babyButton, Panel/selectGroup/noThankButton,
// Panel/showTeamGroup/showTeamText, Panel/showTeamGroup/teamMissionText.
#include "data/GameEnums.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class PopupEffectControllerKesto;
class ScreenSampleStage;

class SelectRoleHuntUIControllerKesto : public BaseUIMenu {
public:
    static constexpr int CountdownSeconds = 5;
    static constexpr int TickSfx = 8;  // at 2, 1 and 0
    static constexpr float AnnounceSeconds = 2.f;
    static constexpr float ChoosingDim = 0.6f;

    Handle<PopupEffectControllerKesto> effect;
    Handle<UIImage> bgImage;
    Handle<GameObject> selectGroup;
    Handle<ButtonScaleKesto> hiderButton, seekerButton, babyButton, noThankButton;
    Handle<UIText> waitCountDownText;
    Handle<GameObject> showTeamGroup;
    Handle<UIText> showTeamText;
    Handle<UIText> teamMissionText;
    TeamZuro curSelectTeam = TeamZuro::Hider;
    RoutineHandle countDown;
    bool isAnimRuning = false;
    bool isSpecial = false;

    bool IsAnnouncing() const { return announced; }

    void Awake() override;
    void Init(const InitParams& initParams) override;

    void OnHiderClick();
    void OnSeekerClick();
    void OnBabyClick();
    void OnNoThanksClick();

    // The pictures: the choice with 3 s left, and the baby hider announced.
    static void SampleChoice(ScreenSampleStage& stage);
    static void SampleAnnounce(ScreenSampleStage& stage);

private:
    bool Accept() const;
    // The video at `location`, then (when it counts) the role is announced.
    void Offer(const char* location, TeamZuro team, bool special, bool grantedWhateverTheAnswer);
    void DrawRole();
    void AnnounceRole(TeamZuro team, bool special);
    Routine RandomCountdown(int t);
    Routine FinishAnnouncement();

    bool announced = false;
    bool videoOut = false;
    int opening = 0;
};

}  // namespace hideout
