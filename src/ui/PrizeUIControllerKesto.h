#pragma once
// "PrizeUI": what the lucky spin and the daily gift have just paid, opened with
// [std::vector<PrizeDataZuro>] (the prizes are paid already; the screen only shows them).
//
// Init shows one item per prize, reusing the items made so far and making more from the hidden
// "Item" under "Items" as needed (never fewer: the surplus are hidden), laid out in centred rows
// (3 to a row in portrait, 5 in landscape; the card grows by a row for each row past the first),
// slides the card in, and schedules the screen's own close after 3 to 5 s of game time. Every
// opening cancels the close an earlier opening scheduled, so an old close never cuts a new
// showing short. Claim plays the button sound and closes at once.
#include <vector>

#include "data/CatalogueRecords.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class PopupEffectControllerKesto;
class PrizeItemControllerKesto;
class RectTransform;
class ScreenSampleStage;

class PrizeUIControllerKesto : public BaseUIMenu {
public:
    static constexpr float MinAutoCloseSeconds = 3.f;
    static constexpr float MaxAutoCloseSeconds = 5.f;
    static constexpr float RowHeight = 230.f;
    static constexpr float ItemWidth = 186.f;

    Handle<PopupEffectControllerKesto> effect;
    Handle<GameObject> itemPrefab;
    Handle<RectTransform> itemParent;
    Handle<RectTransform> card;
    Handle<ButtonScaleKesto> claimButton;
    std::vector<Handle<PrizeItemControllerKesto>> items;

    void Awake() override;
    void Init(const InitParams& initParams) override;
    void Update() override;

    // The prizes shown now, and the game time the pending close is due at (none: negative).
    int ShownCount() const { return shown; }
    double AutoCloseAt() const { return IsRoutineRunning(autoClose) ? closeAt : -1; }

    // Five prizes of each kind, the card grown to two rows.
    static void Sample(ScreenSampleStage& stage);

private:
    void Layout();
    void OnClaim();
    Routine AutoClose(float seconds);

    RoutineHandle autoClose;
    double closeAt = -1;
    int shown = 0;
    int laidOut = -1;  // orientation of the last layout: 0 portrait, 1 landscape
    float baseCardHeight = 0;
};

}  // namespace hideout
