#pragma once
// One day of the daily gift's calendar. Its look by state, never by colour alone:
//   Pass     "Claimed" with a tick; the day's card is off (greyed)
//   Current  a gold frame and "Claim" in green; the card itself is the claim button
//   Lock     "Locked" with a padlock; the card is off
//   Video    the "Watch" button (a video claims the day); the card is off
// The day shows "Day" and its number in its colour, and one picture per prize slot with the
// amount (coins, gems) or name (skin, box) of the prize it offers now. Presses go to `onClaim`
// (the day, and whether by video); the screen claims and refreshes every day (`onDayClaim`).
// It binds to its element's children (see DailyGiftUI.json) when set up.
#include <functional>
#include <vector>

#include "data/CatalogueRecords.h"
#include "data/DailyGiftZuro.h"
#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class ButtonScaleKesto;

class DailyGiftItemController : public BaseUIComp {
public:
    std::vector<Handle<UIImage>> itemIcon;
    std::vector<Handle<UIText>> itemNum;
    std::vector<Handle<UIText>> itemName;
    Handle<UIText> dayText;
    Handle<ButtonScaleKesto> button;
    Handle<GameObject> passGroup;
    Handle<GameObject> curGroup;
    Handle<GameObject> lockGroup;
    Handle<ButtonScaleKesto> watchButton;
    std::vector<DayPrizeDataZuro> prize;
    std::vector<bool> isPrimaryPrize;
    std::function<void(int day, bool byVideo)> onClaim;

    void Setup(DailyItemState state, int day, const Color& dayTextColor, const DailyPrizeDataZuro& data,
               std::function<void(int, bool)> onClaim);
    void UpdateData();
    void UpdateStage(DailyItemState state);
    DailyItemState State() const { return state; }
    int Day() const { return day; }

private:
    int day = 0;
    DailyItemState state = DailyItemState::Lock;
    Handle<GameObject> glow;
};

}  // namespace hideout
