/*
 * Runs the prize wheel's screen: Awake binds the elements, the first Init builds the wheel and the
 * bar, and later ones only refresh them. A spin press goes through Ready to RunSpin, where the
 * rules settle the result first and the wheel is then turned to the slot already decided; the
 * callback at its stop shows the prize. isAnimRuning is set while a video, a turning wheel or the
 * way out is pending. The rules object comes into being in the first Init, so nothing that uses it
 * may run earlier.
 */
#include "ui/LuckySpinUIControllerKesto.h"

#include <algorithm>
#include <cmath>

#include "data/DynamicDataManagerZuro.h"
#include "data/LuckySpinZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "services/AdLocation.h"
#include "services/AdManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/LuckySpinControllerKesto.h"
#include "ui/LuckySpinExtraItemControllerKesto.h"
#include "ui/LuckySpinItemControllerKesto.h"
#include "ui/ScreenSampleStage.h"

namespace hideout {

namespace {

// The wedges' colours, round the wheel.
constexpr Color WedgeColors[] = {Color::Hex(0xFF6B6B), Color::Hex(0xFFC93C), Color::Hex(0x4ECB71),
                                 Color::Hex(0x4D96FF), Color::Hex(0xFF8FAB), Color::Hex(0xFF9F45),
                                 Color::Hex(0x2EC4B6), Color::Hex(0x9B5DE5)};
// Where a slot's centre sits from the wheel's centre (units).
constexpr float SlotRadius = 170.f;
constexpr const char* Safe = "Panel/Safe/";

}  // namespace

// Defined here because the header only declares LuckySpinZuro, and destroying the unique_ptr that
// holds it needs the complete type.
LuckySpinUIControllerKesto::LuckySpinUIControllerKesto() = default;
LuckySpinUIControllerKesto::~LuckySpinUIControllerKesto() = default;

void LuckySpinUIControllerKesto::Awake() {
    const std::string s = Safe;
    BindEffect();
    backButton = FindElement<ButtonScaleKesto>(s + "TopBar/BackButton");
    freeSpinButton = FindElement<ButtonScaleKesto>(s + "Buttons/FreeSpinButton");
    freeSpinText = FindElement<UIText>(s + "Buttons/FreeSpinButton/Label");
    freeSpinIcon = FindElement<UIImage>(s + "Buttons/FreeSpinButton/Icon");
    videoSpinButton = FindElement<ButtonScaleKesto>(s + "Buttons/VideoSpinButton");
    roulette = FindElement<RectTransform>(s + "Wheel/Roulette");
    if (auto* wheel = FindElement<RectTransform>(s + "Wheel")) {
        spin = wheel->GetGameObject().AddComponent<LuckySpinControllerKesto>();
        spin->roulette = roulette;
    }
    curSpinNumText = FindElement<UIText>(s + "Progress/SpinCount/Value");
    extraPrizeFill = FindElement<UIImage>(s + "Progress/Bar/Fill");
    arrowRect = FindElement<RectTransform>(s + "Progress/Bar/Arrow");
    extrasParent = FindElement<RectTransform>(s + "Progress/Bar/Extras");
    // The pieces the wheel and the bar are built from, hidden and never shown themselves.
    for (auto [path, slot] : {std::pair{s + "Wheel/Roulette/Wedge", &wedgePrefab},
                              {s + "Wheel/Roulette/Slot", &slotPrefab},
                              {s + "Progress/Bar/Extras/Extra", &extraPrefab}})
        if (auto* rt = FindElement<RectTransform>(path)) {
            *slot = &rt->GetGameObject();
            rt->GetGameObject().SetActive(false);
        }
    if (backButton) backButton->OnClick.Add(*this, [this] { OnBack(); });
    if (freeSpinButton) freeSpinButton->OnClick.Add(*this, [this] { OnFreeSpin(); });
    if (videoSpinButton) videoSpinButton->OnClick.Add(*this, [this] { OnVideoSpin(); });
}

void LuckySpinUIControllerKesto::Init(const InitParams& /*initParams*/) {
    auto* store = DynamicDataManagerZuro::Ins;
    const auto* data = StaticDataManagerZuro::Ins;
    // RefreshBar and Build use the store and the spin data without testing them again, so this
    // check has to stay ahead of both.
    if (!store || !store->IsDataLoaded || !data || !data->LuckySpinData) {
        Log::Error("LuckySpinUI: opened before the progress was loaded");
        Close();
        return;
    }
    // percentSpin doubles as the mark that the wheel is built. Building twice would add a second
    // set of wedges, slots and listeners.
    if (!percentSpin) {
        rules = std::make_unique<LuckySpinZuro>(*store, *data->LuckySpinData);
        Build();
    } else {
        RefreshSlots();
        for (const auto& e : spinExtraItem)
            if (e) e->UpdateData();
    }
    RefreshBar();
    StartCountDown();
    SlideIn();
}

// Creates the wheel's pieces and the bar's extra prizes from the data rows, and keeps them in row
// order. With 8 rows a step is 45 degrees and each wedge fills 1/8 of the circle.
void LuckySpinUIControllerKesto::Build() {
    const LuckySpinDatabaseZuro& data = *StaticDataManagerZuro::Ins->LuckySpinData;
    percentSpin = LuckySpinZuro::RunningTotals(data.NormalPrizeData);
    const int n = rules->SlotCount();
    // With no rows the step is 0 instead of a division by zero, and the loop does not run.
    const float step = n > 0 ? 360.f / static_cast<float>(n) : 0.f;
    World& world = GetWorld();
    for (int k = 0; k < n && roulette && wedgePrefab && slotPrefab; ++k) {
        // Slot k sits k steps clockwise from the pointer; its wedge is centred on it.
        const float clockwise = step * static_cast<float>(k);
        GameObject* wedge = world.Instantiate(*wedgePrefab, &roulette->GetTransform());
        wedge->SetName("Wedge" + std::to_string(k));
        // The piece was switched off in Awake, so each copy is switched on explicitly.
        wedge->SetActive(true);
        if (auto* image = wedge->GetComponent<UIImage>()) {
            image->SetFillAmount(1.f / static_cast<float>(n));
            // The colours repeat on a wheel with more slots than colours: slot 8 takes colour 0
            // again.
            image->SetColor(WedgeColors[static_cast<size_t>(k) % std::size(WedgeColors)]);
        }
        // The half step centres the wedge on its slot, and a negative angle turns it clockwise.
        // With 8 slots, wedge 2 gets 22.5 - 90 = -67.5 degrees.
        wedge->transform.SetLocalEulerAngles({0, 0, step * 0.5f - clockwise});

        GameObject* slot = world.Instantiate(*slotPrefab, &roulette->GetTransform());
        slot->SetName("Slot" + std::to_string(k));
        slot->SetActive(true);
        // The angle runs clockwise from the top, which is why sine gives x and cosine gives y.
        // Slot 2 of 8, at 90 degrees, lands at (170, 0), right of the centre.
        const float rad = clockwise * 3.14159265f / 180.f;
        if (auto* rt = slot->GetComponent<RectTransform>())
            rt->AnchoredPosition = {SlotRadius * std::sin(rad), SlotRadius * std::cos(rad)};
        // Turned with its place on the wheel, so the slot stands upright once the wheel has
        // brought it to the pointer.
        slot->transform.SetLocalEulerAngles({0, 0, -clockwise});
        auto* item = slot->AddComponent<LuckySpinItemControllerKesto>();
        item->Setup(data.NormalPrizeData[static_cast<size_t>(k)]);
        // The position in spinItem is the slot's number, and the list's size is the slot count
        // RunSpin hands to the wheel.
        spinItem.emplace_back(item);
    }
    // At least 1, so a bar without extra prizes does not divide by zero.
    const float last = static_cast<float>(std::max(1, rules->LastThreshold()));
    for (int i = 0; i < rules->ExtraCount() && extrasParent && extraPrefab; ++i) {
        GameObject* go = world.Instantiate(*extraPrefab, &extrasParent->GetTransform());
        go->SetName("Extra" + std::to_string(i));
        go->SetActive(true);
        const auto& row = data.ExtraPrizeData[static_cast<size_t>(i)];
        if (auto* rt = go->GetComponent<RectTransform>()) {
            // Along the bar by its threshold, whatever the bar's length in this orientation.
            const float x = static_cast<float>(row.NumGet) / last;
            // Both anchors get the same x, which pins the prize to a point on the bar: a threshold
            // of 10 with a last one of 40 gives 0.25. The y anchors stay as the template has them.
            rt->AnchorMin = {x, rt->AnchorMin.y};
            rt->AnchorMax = {x, rt->AnchorMax.y};
        }
        auto* extra = go->AddComponent<LuckySpinExtraItemControllerKesto>();
        extra->Setup(i, row, *rules);
        // The same number is the rules' id for the prize and its place in spinExtraItem, which
        // OnExtra relies on.
        const int id = i;
        if (extra->button) extra->button->OnClick.Add(*this, [this, id] { OnExtra(id); });
        spinExtraItem.emplace_back(extra);
    }
}

void LuckySpinUIControllerKesto::RefreshSlots() {
    for (const auto& s : spinItem)
        if (s) s->UpdateData();
}

// Shows the spins made as a number, a fill and a marker, then lets each extra prize update its
// state. With a last threshold of 40, 10 spins give 0.25; 50 spins give 1.25, and the marker is
// held at 1.
void LuckySpinUIControllerKesto::RefreshBar() {
    const int spins = DynamicDataManagerZuro::Ins->CurNumSpin();
    if (curSpinNumText) curSpinNumText->Text = std::to_string(spins);
    const float f = static_cast<float>(spins) / static_cast<float>(std::max(1, rules->LastThreshold()));
    if (extraPrizeFill) extraPrizeFill->SetFillAmount(f);
    if (arrowRect) {
        // The marker stops at the end of the bar rather than leaving the screen.
        const float x = std::clamp(f, 0.f, 1.f);
        arrowRect->AnchorMin = {x, arrowRect->AnchorMin.y};
        arrowRect->AnchorMax = {x, arrowRect->AnchorMax.y};
        // The anchor alone places the marker along the bar, so a sideways offset left from the
        // template would shift it off the value.
        arrowRect->AnchoredPosition = {0, arrowRect->AnchoredPosition.y};
    }
    for (const auto& e : spinExtraItem)
        if (e) e->UpdateState();
}

void LuckySpinUIControllerKesto::StartCountDown() {
    // The running countdown is stopped first; otherwise two routines would write to the same
    // button and label.
    StopCoroutine(countDown);
    countDown = StartCoroutine(CountDown());
}

// The button goes off at once and comes on again only when no seconds are left, which also ends
// the routine. After a free spin it must therefore be started anew through StartCountDown.
Routine LuckySpinUIControllerKesto::CountDown() {
    if (freeSpinButton) freeSpinButton->SetInteractable(false);
    for (;;) {
        const int left = rules->FreeSpinSecondsLeft();
        const bool ready = left <= 0;
        if (freeSpinText) freeSpinText->Text = ready ? "Free Spin" : LuckySpinZuro::TimerText(left);
        if (freeSpinIcon) freeSpinIcon->SetSprite(SpriteAtlas::Of(GetWorld()).Get(ready ? "wheel" : "clock"));
        if (ready) {
            if (freeSpinButton) freeSpinButton->SetInteractable(true);
            co_return;
        }
        co_await WaitForSeconds(1.f);
    }
}

bool LuckySpinUIControllerKesto::Ready() {
    // The wheel may still turn after an opening's slide ended (the screen opened again meanwhile).
    if (spin && spin->IsSpinning()) return false;
    return Accept();
}

void LuckySpinUIControllerKesto::OnFreeSpin() {
    if (Ready()) RunSpin(true);
}

void LuckySpinUIControllerKesto::OnVideoSpin() {
    if (!Ready()) return;
    if (!AdManager::Ins) {
        RunSpin(false);
        return;
    }
    // No second press while the video is asked for and shown.
    isAnimRuning = true;
    // The video can outlast the screen. The handle tests false once the screen is gone, where a
    // plain pointer would dangle.
    Handle<LuckySpinUIControllerKesto> self(this);
    AdManager::Ins->ShowRewardedVideo(AdLocation::LuckySpin, [self](bool completed) {
        if (!self) return;
        // Released whether or not the video was completed, so a broken-off one leaves the buttons
        // usable. RunSpin sets it again when a spin really starts.
        self->isAnimRuning = false;
        if (completed) self->RunSpin(false);
    });
}

// Asks the rules for a result before anything moves. An empty result leaves the wheel and the bar
// as they are.
void LuckySpinUIControllerKesto::RunSpin(bool isFree) {
    const auto result = rules->Spin(isFree, GetWorld().GetRandom());
    if (!result) {
        StartCountDown();  // the free spin was not ready after all: show why
        return;
    }
    // The spin is already counted, so the bar moves now. The slots wait for the wheel to stop,
    // since a refresh here could swap the won prize for its backup while it is still turning.
    RefreshBar();
    if (isFree) StartCountDown();
    curPrizeId = result->Slot;
    isAnimRuning = true;
    // Copied into the callback, which runs after `result` is gone. Asking the slot instead could
    // give the backup, because the primary may be owned by then.
    const PrizeDataZuro prize = result->Prize;
    spin->Spin(curPrizeId, static_cast<int>(spinItem.size()), [this, prize] {
        isAnimRuning = false;
        ShowPrize(prize);
        RefreshSlots();
    });
}

void LuckySpinUIControllerKesto::ShowPrize(const PrizeDataZuro& prize) {
    // Paid already; the bars hear of it now, as the prize shows.
    if (auto* store = DynamicDataManagerZuro::Ins) {
        if (prize.Type == PrizeTypeZuro::Coin) store->UpdateCoinText();
        if (prize.Type == PrizeTypeZuro::Gem) store->UpdateGemText();
    }
    // The prize screen is given a list, so a single prize goes in as a list of one.
    if (CanvasManager::Ins)
        CanvasManager::Ins->OpenUI(UIConfigKesto::Prize, UIParams{std::vector<PrizeDataZuro>{prize}});
}

void LuckySpinUIControllerKesto::OnExtra(int id) {
    const auto prize = rules->ClaimExtra(id);
    // Nothing was claimed, so neither the prize screen nor the marks change.
    if (!prize) return;
    ShowPrize(*prize);
    if (static_cast<size_t>(id) < spinExtraItem.size() && spinExtraItem[static_cast<size_t>(id)]) {
        spinExtraItem[static_cast<size_t>(id)]->UpdateData();
        spinExtraItem[static_cast<size_t>(id)]->UpdateState();
    }
    // An extra prize may be one that a wheel slot offers too, so the slots choose again.
    RefreshSlots();
}

// The slide out waits for the interstitial's callback, or starts at once without an ad service.
// The flag is set before the ad is asked for, and the handle covers the screen going away
// meanwhile.
void LuckySpinUIControllerKesto::OnBack() {
    if (!Ready()) return;
    isAnimRuning = true;
    Handle<LuckySpinUIControllerKesto> self(this);
    auto leave = [self] {
        if (self) self->SlideOut();
    };
    if (AdManager::Ins)
        AdManager::Ins->ShowFull(AdLocation::SpinBack, leave);
    else
        leave();
}

// The store is filled before Open because Init reads the spin count for the bar.
void LuckySpinUIControllerKesto::SampleReady(ScreenSampleStage& stage) {
    stage.Store().SetCurNumSpin(7);
    stage.Store().SetNumCoin(1840);
    stage.Store().SetNumGem(26);
    stage.Open(UIConfigKesto::LuckySpin);
    stage.Advance(0.8);
}

void LuckySpinUIControllerKesto::SampleTimer(ScreenSampleStage& stage) {
    stage.Store().SetCurNumSpin(13);
    stage.Store().GetLuckySpinExtraPrizeData(0);
    stage.Store().SetNumCoin(1840);
    stage.Store().SetNumGem(26);
    stage.Open(UIConfigKesto::LuckySpin);
    stage.Advance(0.8);
    // The time passed before this tap lets the slide in run, as Ready may turn down a press during
    // it.
    stage.Tap(std::string(UIConfigKesto::LuckySpin) + "/Panel/Safe/Buttons/FreeSpinButton");
    stage.Advance(1.6);
}

}  // namespace hideout
