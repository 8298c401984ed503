/*
 * Shows a list of prizes on a card that closes itself. Awake binds the parts and turns the
 * template item into a hidden prefab; Init fills a growing pool of items, lays them out, starts
 * the close timer and slides the panel in. Update repeats only the layout, when the orientation
 * differs from the one recorded in laidOut. The pool and the count in shown link these steps: Init
 * must set both before Layout places anything.
 */
#include "ui/PrizeUIControllerKesto.h"

#include <algorithm>

#include "data/UIConfigKesto.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/PrizeItemControllerKesto.h"
#include "ui/ScreenSampleStage.h"

namespace hideout {

namespace {
bool IsLandscape(World& world) { return !world.Service<Screen>().IsPortrait(); }
}  // namespace

void PrizeUIControllerKesto::Awake() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    card = FindElement<RectTransform>("Panel/Card");
    itemParent = FindElement<RectTransform>("Panel/Card/Items");
    if (auto* prefab = FindElement<RectTransform>("Panel/Card/Items/Item")) {
        itemPrefab = &prefab->GetGameObject();
        prefab->GetGameObject().SetActive(false);
        // Added to the prefab itself, so that each copy Init makes already carries the component
        // it looks up.
        prefab->GetGameObject().AddComponent<PrizeItemControllerKesto>();
    }
    claimButton = FindElement<ButtonScaleKesto>("Panel/Card/ClaimButton");
    if (claimButton) claimButton->OnClick.Add(*this, [this] { OnClaim(); });
}

void PrizeUIControllerKesto::Init(const InitParams& initParams) {
    const auto* list = Param<std::vector<PrizeDataZuro>>(initParams, 0);
    if (!list) Log::Error("PrizeUI: opened without its list of prizes");
    // With no list the screen still opens: it is treated as empty, every pooled item is hidden and
    // the timed close still runs.
    const std::vector<PrizeDataZuro> prizes = list ? *list : std::vector<PrizeDataZuro>{};
    // Reuse the items made so far; make the missing ones.
    while (items.size() < prizes.size() && itemPrefab && itemParent) {
        GameObject* go = GetWorld().Instantiate(*itemPrefab, &itemParent->GetTransform());
        go->SetName("Item" + std::to_string(items.size()));
        items.emplace_back(go->GetComponent<PrizeItemControllerKesto>());
    }
    // The smaller count guards both sides: the pool may be larger than the list after an earlier
    // opening, or smaller when the prefab or parent was not found.
    shown = static_cast<int>(std::min(prizes.size(), items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        PrizeItemControllerKesto* item = items[i].Get();
        if (!item) continue;
        const bool show = static_cast<int>(i) < shown;
        item->GetGameObject().SetActive(show);
        if (show) item->Setup(prizes[i]);
    }
    laidOut = -1;
    Layout();

    // This opening's close replaces any still pending from an earlier one.
    StopCoroutine(autoClose);
    autoClose = StartCoroutine(AutoClose(GetWorld().GetRandom().Range(MinAutoCloseSeconds, MaxAutoCloseSeconds)));
    if (effect) effect->OpenPopup();
}

void PrizeUIControllerKesto::Update() {
    // A turned screen changes how many fit in a row.
    if (laidOut != (IsLandscape(GetWorld()) ? 1 : 0)) Layout();
}

void PrizeUIControllerKesto::Layout() {
    if (!card || !itemParent) return;
    const bool landscape = IsLandscape(GetWorld());
    // Update compares this with the current orientation, so the layout runs once per turn of the
    // screen and not on every frame.
    laidOut = landscape ? 1 : 0;
    // The card's height for one row in this orientation (from its template), then the rows.
    if (baseCardHeight <= 0) baseCardHeight = card->SizeDelta.y;
    const OrientationLayout* layout = card->GetComponent<OrientationLayout>();
    // Taken from the template's sizes or the height saved at the first layout, not from the card's
    // present height, which may already include extra rows and would grow again with each call.
    const float base =
        layout ? (landscape ? layout->Landscape.SizeDelta.y : layout->Portrait.SizeDelta.y) : baseCardHeight;
    const int columns = landscape ? 5 : 3;
    // Division rounded up: 5 prizes in portrait give (5 + 2) / 3 = 2 rows, so the card grows by
    // 230; in landscape (5 + 4) / 5 = 1. With no prizes the result is 0, and the max keeps the
    // card from shrinking by a row.
    const int rows = std::max(1, (shown + columns - 1) / columns);
    card->SizeDelta.y = base + RowHeight * static_cast<float>(rows - 1);
    int index = 0;
    for (const auto& h : items) {
        PrizeItemControllerKesto* item = h.Get();
        if (!item || !item->GetGameObject().ActiveSelf()) continue;
        const int row = index / columns, col = index % columns;
        // The last row may be short: of 5 prizes in portrait, row 1 holds min(3, 5 - 3) = 2.
        const int inRow = std::min(columns, shown - row * columns);
        auto* rt = item->GetComponent<RectTransform>();
        rt->AnchorMin = rt->AnchorMax = {0.5f, 1.f};
        rt->Pivot = {0.5f, 1.f};
        // Centres the row on the parent's middle: three items sit at x = -186, 0 and 186, two at
        // -93 and 93. The second row has y = -230, below the first.
        rt->AnchoredPosition = {(static_cast<float>(col) - (static_cast<float>(inRow) - 1) * 0.5f) * ItemWidth,
                                -RowHeight * static_cast<float>(row)};
        ++index;
    }
}

Routine PrizeUIControllerKesto::AutoClose(float seconds) {
    // Noted before the wait, so AutoCloseAt() can report the due time while the routine is
    // pending.
    closeAt = GetWorld().GetTime().TimeD() + seconds;
    co_await WaitForSeconds(seconds);
    Close();
}

void PrizeUIControllerKesto::OnClaim() {
    if (SoundManager::Ins) SoundManager::Ins->PlayButtonSFX();
    // Cancelled first, so the timer does not call Close() a second time after the claim.
    StopCoroutine(autoClose);
    Close();
}

void PrizeUIControllerKesto::Sample(ScreenSampleStage& stage) {
    // Five prizes over the four kinds: 3 + 2 in portrait, one full row in landscape.
    std::vector<PrizeDataZuro> prizes{{{"icon_prize_coins"}, PrizeTypeZuro::Coin, "250"},
                                      {{"icon_prize_gems"}, PrizeTypeZuro::Gem, "10"},
                                      {{"icon_skin_starlight_pip"}, PrizeTypeZuro::Skin, "Starlight Pip"},
                                      {{"icon_box_hay_bale"}, PrizeTypeZuro::Box, "Hay Bale"},
                                      {{"icon_prize_coins"}, PrizeTypeZuro::Coin, "1000"}};
    stage.Open(UIConfigKesto::Prize, UIParams{prizes});
    stage.Advance(0.8);
}

}  // namespace hideout
