/*
 * Binds one calendar card to its child elements and shows a day's prizes and state on it. Setup
 * finds the children, clones one slot per prize and connects both buttons, then runs UpdateData
 * and UpdateStage. The owner calls those two again after a claim, without another Setup. The card
 * decides nothing about claiming: it passes the day and the kind of press to `onClaim`.
 */
#include "ui/DailyGiftItemController.h"

#include "data/DynamicDataManagerZuro.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/PrizeLook.h"

namespace hideout {

namespace {
GameObject* Child(const Transform& t, const char* path) {
    Transform* c = t.Find(path);
    return c ? &c->GetGameObject() : nullptr;
}
}  // namespace

// Call it once per card, since slots and click handlers are added to those already there. The
// prizes are copied, so later refreshes do not need `data`.
void DailyGiftItemController::Setup(DailyItemState s, int dayIndex, const Color& color, const DailyPrizeDataZuro& data,
                                    std::function<void(int, bool)> claim) {
    day = dayIndex;
    prize = data.Prize;
    onClaim = std::move(claim);
    dayText = FindElement<UIText>("DayText");
    button = GetComponent<ButtonScaleKesto>();
    passGroup = Child(GetTransform(), "Footer/PassGroup");
    curGroup = Child(GetTransform(), "Footer/CurGroup");
    lockGroup = Child(GetTransform(), "Footer/LockGroup");
    glow = Child(GetTransform(), "Glow");
    watchButton = FindElement<ButtonScaleKesto>("Footer/WatchButton");
    if (dayText) {
        dayText->Text = "Day" + std::to_string(day + 1);
        dayText->SetColor(color);
    }
    // One picture per prize slot, side by side.
    auto* parent = FindElement<RectTransform>("Prizes");
    GameObject* slotPrefab = Child(GetTransform(), "Prizes/Prize");
    if (parent && slotPrefab) {
        // The slot in the template is only a pattern; it stays hidden and each clone is switched
        // on by itself.
        slotPrefab->SetActive(false);
        const float n = static_cast<float>(prize.size());
        for (size_t i = 0; i < prize.size(); ++i) {
            GameObject* slot = GetWorld().Instantiate(*slotPrefab, &parent->GetTransform());
            slot->SetName("Prize" + std::to_string(i));
            slot->SetActive(true);
            auto* rt = slot->GetComponent<RectTransform>();
            // Equal shares of the width: of two prizes, slot 1 covers 0.5 to 1. Zero offsets then
            // put the slot's edges exactly on its anchors.
            rt->SetAnchors({static_cast<float>(i) / n, 0}, {static_cast<float>(i + 1) / n, 1});
            rt->SetOffsetMin({0, 0});
            rt->SetOffsetMax({0, 0});
            // The slot pattern must have children named Icon, Num and Name; they are used without
            // a check.
            itemIcon.emplace_back(slot->transform.Find("Icon")->GetGameObject().GetComponent<UIImage>());
            itemNum.emplace_back(slot->transform.Find("Num")->GetGameObject().GetComponent<UIText>());
            itemName.emplace_back(slot->transform.Find("Name")->GetGameObject().GetComponent<UIText>());
        }
    }
    // Sized before UpdateData, which writes to it by index.
    isPrimaryPrize.assign(prize.size(), false);
    if (button)
        button->OnClick.Add(*this, [this] {
            if (onClaim) onClaim(day, false);
        });
    if (watchButton)
        watchButton->OnClick.Add(*this, [this] {
            if (onClaim) onClaim(day, true);
        });
    UpdateData();
    UpdateStage(s);
}

// Chooses again for every slot, because the store may stop offering a primary prize; the backup is
// then shown. Without a store the primary is shown. The second limit covers a card whose slot
// pattern was not found and which has no icons.
void DailyGiftItemController::UpdateData() {
    const auto* store = DynamicDataManagerZuro::Ins;
    for (size_t i = 0; i < prize.size() && i < itemIcon.size(); ++i) {
        isPrimaryPrize[i] = !store || store->IsPrimaryPrizeOffered(prize[i].PrimaryPrize);
        const PrizeDataZuro& offered = isPrimaryPrize[i] ? prize[i].PrimaryPrize : prize[i].BackUpPrize;
        PrizeLook::Show(GetWorld(), itemIcon[i].Get(), itemNum[i].Get(), itemName[i].Get(), offered);
    }
}

// Every part is set on each call, so any state can follow any other. In Video the three footer
// groups are all off and just the watch button shows.
void DailyGiftItemController::UpdateStage(DailyItemState s) {
    state = s;
    if (button) button->SetInteractable(s == DailyItemState::Current);
    if (passGroup) passGroup->SetActive(s == DailyItemState::Pass);
    if (curGroup) curGroup->SetActive(s == DailyItemState::Current);
    if (glow) glow->SetActive(s == DailyItemState::Current);
    if (lockGroup) lockGroup->SetActive(s == DailyItemState::Lock);
    if (watchButton) watchButton->GetGameObject().SetActive(s == DailyItemState::Video);
}

}  // namespace hideout
