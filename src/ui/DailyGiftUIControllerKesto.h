#pragma once
// "DailyGiftUI": the daily gift's calendar, opened with no parameters (from the home screen's
// gift button, and by the home screen itself when a new day has begun).
//
// The first opening makes one day card per day of DailyGiftDatabase, laid out in a grid (3
// columns in portrait, 4 in landscape; the last day spans what is left of its row); every
// opening computes the days' states (DailyGiftZuro: one free day per local date, further days
// for videos, the calendar over again after the last day) and slides in. A free claim, or a
// completed rewarded video ("daily_video") on the Video day, pays the day (one transaction),
// shows its prizes on the prize screen and refreshes every day. A video that is not completed
// claims nothing. The back button slides out and hides the screen; presses are ignored while it
// slides.
#include <memory>
#include <vector>

#include "data/DailyGiftZuro.h"
#include "platform/core/Object.h"
#include "ui/BasePopupMenu.h"

namespace hideout {

class ButtonScaleKesto;
class DailyGiftItemController;
class RectTransform;
class ScreenSampleStage;

class DailyGiftUIControllerKesto : public BasePopupMenu {
public:
    // The days' colours, cool to warm, the last gold.
    static const std::vector<Color>& DayTextColors();

    std::vector<Handle<DailyGiftItemController>> dailyItem;
    Handle<ButtonScaleKesto> backButton;
    std::vector<Color> dayTextColor;
    bool isSetData = false;

    DailyGiftUIControllerKesto();
    ~DailyGiftUIControllerKesto() override;

    void Awake() override;
    void Init(const InitParams& initParams) override;
    void Update() override;

    DailyGiftZuro* Rules() const { return rules.get(); }

    // Two days claimed, the third claimable today.
    static void SampleClaimable(ScreenSampleStage& stage);
    // Today's day claimed: the next one for a video.
    static void SampleVideo(ScreenSampleStage& stage);

private:
    void Refresh();
    void Layout();
    void OnClaim(int day, bool byVideo);
    void Claim(int day, bool byVideo);
    void OnBack();

    std::unique_ptr<DailyGiftZuro> rules;
    Handle<GameObject> dayPrefab;
    Handle<RectTransform> days;
    int laidOut = -1;
};

}  // namespace hideout
