#pragma once
// "LuckySpinUI": the prize wheel, opened with no parameters.
//
// Opening builds the wheel on the first time (one wedge and one slot per row of
// LuckySpinDatabase, slot k drawn k x 360 / n degrees clockwise from the pointer; one extra
// prize per extra row, placed along the bar at NumGet / the last NumGet), refreshes the slots,
// the extra prizes and the bar, starts the free-spin countdown and slides in.
//
//   Free spin   ready when the stored time has come ("Free Spin"); otherwise the button is off
//               and shows the time left as "hh:mm:ss" with a clock (not by colour alone). The
//               countdown reads the stored time every second of game time, so a clock changed
//               while the screen is open shows at once (LuckySpinZuro keeps it within two hours).
//   Video spin  a rewarded video ("lucky_spin"); only a completed one spins, and the free-spin
//               timer is left alone. Without an ad service the spin runs at once.
//   A spin      paid and saved before the wheel turns (LuckySpinZuro::Spin, one transaction);
//               the wheel turns to the slot; when it stops the bars show the new totals, the
//               prize screen opens with the prize and the slots refresh (a skin just won offers
//               its backup from now on). The screen's buttons are ignored while it turns.
//   Extra       a claimable extra prize pays at its press (one transaction) and shows on the
//               prize screen.
//   Back        an interstitial ("spin_back") may show; then the screen slides out and hides.
//
// The bar fills by spins made / the last threshold; its marker stops at the bar's end.
#include <memory>
#include <optional>
#include <vector>

#include "data/CatalogueRecords.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/BasePopupMenu.h"

namespace hideout {

class ButtonScaleKesto;
class LuckySpinControllerKesto;
class LuckySpinExtraItemControllerKesto;
class LuckySpinItemControllerKesto;
class LuckySpinZuro;
class RectTransform;
class ScreenSampleStage;
class UIImage;
class UIText;

class LuckySpinUIControllerKesto : public BasePopupMenu {
public:
    Handle<ButtonScaleKesto> backButton;
    Handle<ButtonScaleKesto> freeSpinButton;
    Handle<UIText> freeSpinText;
    Handle<UIImage> freeSpinIcon;
    Handle<ButtonScaleKesto> videoSpinButton;
    std::vector<Handle<LuckySpinItemControllerKesto>> spinItem;
    std::vector<Handle<LuckySpinExtraItemControllerKesto>> spinExtraItem;
    Handle<LuckySpinControllerKesto> spin;
    Handle<UIText> curSpinNumText;
    Handle<RectTransform> arrowRect;
    Handle<UIImage> extraPrizeFill;
    // Running totals of the slots' weights; none until the first opening.
    std::optional<std::vector<int>> percentSpin;
    int curPrizeId = 0;

    LuckySpinUIControllerKesto();
    ~LuckySpinUIControllerKesto() override;

    void Awake() override;
    void Init(const InitParams& initParams) override;

    // The rules the screen shows (null before the first opening).
    LuckySpinZuro* Rules() const { return rules.get(); }

    // The free spin ready, seven spins made (the first extra prize claimable).
    static void SampleReady(ScreenSampleStage& stage);
    // A free spin just made: the wheel turning, the timer running, the first extra claimed.
    static void SampleTimer(ScreenSampleStage& stage);

private:
    void Build();
    void RefreshSlots();
    void RefreshBar();
    void StartCountDown();
    Routine CountDown();
    // Accept, and not while the wheel turns.
    bool Ready();
    void OnFreeSpin();
    void OnVideoSpin();
    void OnBack();
    void OnExtra(int id);
    void RunSpin(bool isFree);
    void ShowPrize(const PrizeDataZuro& prize);

    std::unique_ptr<LuckySpinZuro> rules;
    RoutineHandle countDown;
    Handle<GameObject> wedgePrefab, slotPrefab, extraPrefab;
    Handle<RectTransform> roulette, extrasParent;
};

}  // namespace hideout
