/*
 * Runs the daily gift screen: it builds one card per day, arranges them for the screen's
 * orientation and carries out claims. Awake binds the template, and the first successful Init
 * creates the rules object and the cards; later openings only refresh them. A press travels from a
 * card to OnClaim, through a rewarded video if needed, then to Claim, which asks the rules, has
 * the store announce its counts and opens the prize screen. The rules decide each day's state, and
 * the cards are redrawn from them after every claim.
 */
#include "ui/DailyGiftUIControllerKesto.h"

#include <algorithm>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"
#include "services/AdLocation.h"
#include "services/AdManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/DailyGiftItemController.h"
#include "ui/ScreenSampleStage.h"

namespace hideout {

namespace {
constexpr float Gap = 16.f;
}  // namespace

const std::vector<Color>& DailyGiftUIControllerKesto::DayTextColors() {
    static const std::vector<Color> colors{Color::Hex(0x3A6FD8), Color::Hex(0x2E8FCF), Color::Hex(0x1E9E8F),
                                           Color::Hex(0x3E9B45), Color::Hex(0xC9791B), Color::Hex(0xD4532A),
                                           Color::Hex(0xB8860B)};
    return colors;
}

DailyGiftUIControllerKesto::DailyGiftUIControllerKesto() = default;
DailyGiftUIControllerKesto::~DailyGiftUIControllerKesto() = default;

void DailyGiftUIControllerKesto::Awake() {
    BindEffect();
    backButton = FindElement<ButtonScaleKesto>("Panel/Card/BackButton");
    days = FindElement<RectTransform>("Panel/Card/Days");
    // The day in the template is the pattern for the cards; switched off, it does not show as an
    // extra day.
    if (auto* prefab = FindElement<RectTransform>("Panel/Card/Days/Day")) {
        dayPrefab = &prefab->GetGameObject();
        prefab->GetGameObject().SetActive(false);
    }
    dayTextColor = DayTextColors();
    if (backButton) backButton->OnClick.Add(*this, [this] { OnBack(); });
}

// Needs loaded progress and the gift data. If either is missing the screen closes before isSetData
// is set, so a later opening can still build the cards.
void DailyGiftUIControllerKesto::Init(const InitParams& /*initParams*/) {
    auto* store = DynamicDataManagerZuro::Ins;
    const auto* data = StaticDataManagerZuro::Ins;
    if (!store || !store->IsDataLoaded || !data || !data->DailyGiftData) {
        Log::Error("DailyGiftUI: opened before the progress was loaded");
        Close();
        return;
    }
    if (!isSetData) {
        rules = std::make_unique<DailyGiftZuro>(*store, *data->DailyGiftData);
        const std::vector<DailyItemState> states = rules->States();
        isSetData = true;
        for (int i = 0; i < rules->DayCount() && dayPrefab && days; ++i) {
            GameObject* go = GetWorld().Instantiate(*dayPrefab, &days->GetTransform());
            go->SetName("Day" + std::to_string(i + 1));
            go->SetActive(true);
            auto* item = go->AddComponent<DailyGiftItemController>();
            // Days beyond the end of the list share the last colour: with seven colours, index 7
            // uses number 6.
            const Color color = dayTextColor[std::min(static_cast<size_t>(i), dayTextColor.size() - 1)];
            item->Setup(states[static_cast<size_t>(i)], i, color,
                        data->DailyGiftData->PrizeData[static_cast<size_t>(i)],
                        [this](int day, bool byVideo) { OnClaim(day, byVideo); });
            dailyItem.emplace_back(item);
        }
        laidOut = -1;
        Layout();
    } else {
        Refresh();
    }
    SlideIn();
}

void DailyGiftUIControllerKesto::Update() {
    // laidOut is 0 for portrait and 1 for landscape, so the cards are placed again when the
    // orientation changes, not every frame.
    if (isSetData && laidOut != (GetWorld().Service<Screen>().IsPortrait() ? 0 : 1)) Layout();
}

void DailyGiftUIControllerKesto::Layout() {
    const bool portrait = GetWorld().Service<Screen>().IsPortrait();
    // Recorded before the return for an empty list; otherwise Update would call Layout again on
    // every frame.
    laidOut = portrait ? 0 : 1;
    const int columns = portrait ? 3 : 4;
    const int n = static_cast<int>(dailyItem.size());
    if (n == 0) return;
    // Rounds up. Seven days need (7 + 2) / 3 = 3 rows in portrait and (7 + 3) / 4 = 2 in
    // landscape.
    const int rows = (n + columns - 1) / columns;
    // Fractions of the area for each cell, with a gap between cells.
    for (int i = 0; i < n; ++i) {
        auto* rt = dailyItem[static_cast<size_t>(i)] ? dailyItem[static_cast<size_t>(i)]->GetComponent<RectTransform>()
                                                     : nullptr;
        if (!rt) continue;
        const int row = i / columns, col = i % columns;
        // Of seven days the last is alone in its portrait row and spans all 3 columns; in
        // landscape it starts at column 2 and spans 2, from 0.5 to 1 of the width.
        const int span = i == n - 1 ? columns - col : 1;  // the last day takes the rest of its row
        const float x0 = static_cast<float>(col) / static_cast<float>(columns);
        const float x1 = static_cast<float>(col + span) / static_cast<float>(columns);
        // Anchors count upwards from the bottom while rows count downwards, hence the subtraction:
        // row 0 of 3 lies between 2/3 and 1.
        const float y1 = 1.f - static_cast<float>(row) / static_cast<float>(rows);
        const float y0 = 1.f - static_cast<float>(row + 1) / static_cast<float>(rows);
        rt->SetAnchors({x0, y0}, {x1, y1});
        rt->Pivot = {0.5f, 0.5f};
        rt->AnchoredPosition = {0, 0};
        // With a centred pivot and no offset the card loses 8 units on each side, which leaves 16
        // between neighbours and 8 at the outer edge.
        rt->SizeDelta = {-Gap, -Gap};
    }
}

// Redraws every day, not just the claimed one, since a claim can change the state or the offered
// prize of others. Needs `rules`, so it must not run before Init has built the cards.
void DailyGiftUIControllerKesto::Refresh() {
    const std::vector<DailyItemState> states = rules->States();
    for (size_t i = 0; i < dailyItem.size() && i < states.size(); ++i)
        if (DailyGiftItemController* item = dailyItem[i].Get()) {
            item->UpdateData();
            item->UpdateStage(states[i]);
        }
}

void DailyGiftUIControllerKesto::OnClaim(int day, bool byVideo) {
    if (!Accept()) return;
    // An ordinary claim, or any claim when there is no ad manager, is settled at once.
    if (!byVideo || !AdManager::Ins) {
        Claim(day, byVideo);
        return;
    }
    isAnimRuning = true;  // one video at a time
    // The answer can come after the screen is destroyed; the handle is then empty and nothing is
    // claimed.
    Handle<DailyGiftUIControllerKesto> self(this);
    AdManager::Ins->ShowRewardedVideo(AdLocation::DailyVideo, [self, day](bool completed) {
        if (!self) return;
        // Cleared for an unfinished video too, which pays nothing but must let the player press
        // again.
        self->isAnimRuning = false;
        if (completed) self->Claim(day, true);
    });
}

// An empty result from the rules means nothing was paid: no announcement and no prize screen, but
// the cards are still brought up to date.
void DailyGiftUIControllerKesto::Claim(int day, bool byVideo) {
    const auto paid = rules->Claim(day, byVideo);
    if (paid) {
        auto* store = DynamicDataManagerZuro::Ins;
        // Both counts are announced, whatever the prize was, because the bars change their labels
        // on an announcement.
        store->UpdateCoinText();
        store->UpdateGemText();
        if (CanvasManager::Ins) CanvasManager::Ins->OpenUI(UIConfigKesto::Prize, UIParams{*paid});
    }
    Refresh();
}

void DailyGiftUIControllerKesto::OnBack() {
    if (Accept()) SlideOut();
}

// The store is set before the screen opens because Init reads the states while building the cards.
// Time is advanced afterwards, since Init ends by starting the slide-in.
void DailyGiftUIControllerKesto::SampleClaimable(ScreenSampleStage& stage) {
    stage.Store().SetCurDailyGift(2);
    stage.Open(UIConfigKesto::DailyGift);
    stage.Advance(0.8);
}

void DailyGiftUIControllerKesto::SampleVideo(ScreenSampleStage& stage) {
    DynamicDataManagerZuro& store = stage.Store();
    store.SetCurDailyGift(3);
    // Dates the previous gift to the current day of the stage's own clock, so the sample does not
    // depend on the day it is run.
    store.SetPreDailyGiftTime(stage.GetWorld().GetWallClock().Now().Date());
    stage.Open(UIConfigKesto::DailyGift);
    stage.Advance(0.8);
}

}  // namespace hideout
