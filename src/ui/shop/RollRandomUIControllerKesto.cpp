/*
 * Runs a random unlock from payment to result. Init gathers the locked candidates, lets the strip
 * settle the winner, has the store charge for it and grant it, and only then marks the roll busy.
 * When the strip stops, OnComplete starts ShowResult, which names the prize, waits, reports to the
 * caller and closes the screen. curType decides between skins and boxes throughout.
 */
#include "ui/shop/RollRandomUIControllerKesto.h"

#include <vector>

#include "data/DynamicDataManagerZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIText.h"
#include "ui/CanvasManager.h"
#include "ui/PopupEffectControllerKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/shop/HorizontalSpinControllKesto.h"
#include "ui/shop/ShowcaseModels.h"

namespace hideout {

using PurchaseResult = DynamicDataManagerZuro::PurchaseResult;

void RollRandomUIControllerKesto::Awake() {
    effect = FindElement<PopupEffectControllerKesto>("Panel");
    spinControl = FindElement<HorizontalSpinControllKesto>("Panel/Card/Strip");
    if (Transform* line = GetTransform().Find("Panel/Card/GetLine")) getLine = &line->GetGameObject();
    resultText = FindElement<UIText>("Panel/Card/Result");
    hintText = FindElement<UIText>("Panel/Card/Hint");
}

void RollRandomUIControllerKesto::Init(const InitParams& params) {
    if (busy) {
        Log::Info("SkinRollUI: a roll is already running; this opening is ignored");
        return;
    }
    const auto* callback = Param<std::function<void(int)>>(params, 0);
    onComplete = callback ? *callback : std::function<void(int)>();
    curType = ParamInt(params, 1, 0);
    const bool box = curType != 0;
    DynamicDataManagerZuro* store = DynamicDataManagerZuro::Ins;
    std::vector<int> candidates;
    // Without a store the list stays empty and the opening ends below, which is why the purchase
    // further down can use store without checking it.
    if (store) {
        const auto* list = Param<std::vector<int>>(params, 2);
        candidates = box ? store->GetLockBox() : store->GetLockSkinIdFromList(list ? *list : std::vector<int>{});
    }
    if (resultText) resultText->GetGameObject().SetActive(false);
    if (hintText) hintText->GetGameObject().SetActive(true);
    prize = -1;
    // Nothing left to win: close at once, no callback, nothing charged.
    if (candidates.empty() || !spinControl ||
        !(box ? spinControl->SetupBox(candidates, [this](int id) { OnComplete(id); })
              : spinControl->SetupSkin(candidates, [this](int id) { OnComplete(id); }))) {
        Close();  // still inside the opening: the screen hides itself
        return;
    }
    // The price and the prize land together, before the strip moves.
    const PurchaseResult paid = store->BuyRoll(box, spinControl->WinnerId());
    // The strip had to be set up first, because the purchase needs its winner; a refusal therefore
    // has to stop a roll that has already started.
    if (paid != PurchaseResult::Done) {
        spinControl->StopRoll();
        // Any other refusal, and also too few coins when there is no canvas manager, goes to the
        // log instead.
        if (paid == PurchaseResult::NotEnoughCoins && CanvasManager::Ins)
            CanvasManager::Ins->OpenUI(UIConfigKesto::NotEnough, UIParams{CurrencyZuro::Coin});
        else
            Log::Error("SkinRollUI: the roll's prize (row {}) could not be granted", spinControl->WinnerId());
        Close();
        return;
    }
    prize = spinControl->WinnerId();
    // Set only once the purchase is done, so the early exits above leave the screen free to be
    // opened again.
    busy = true;
    if (getLine) getLine->SetActive(true);
    BaseUIMenu::Init(params);
    if (effect) effect->OpenPopup();
}

void RollRandomUIControllerKesto::OnComplete(int id) {
    if (getLine) getLine->SetActive(false);
    StartCoroutine(ShowResult(id));
}

Routine RollRandomUIControllerKesto::ShowResult(int id) {
    if (hintText) hintText->GetGameObject().SetActive(false);
    if (resultText) {
        resultText->Text = "You got " + RowName(id) + "!";
        resultText->GetGameObject().SetActive(true);
    }
    // Real time keeps a paused or slowed game from holding up the result.
    co_await WaitForSecondsRealtime(ResultSeconds);
    // Cleared before the callback, so an opening requested from inside it is not turned away by
    // the busy check in Init.
    busy = false;
    if (onComplete) onComplete(id);
    if (effect) {
        // The slide may outlast the screen, so its callback goes through a handle.
        Handle<RollRandomUIControllerKesto> self(this);
        effect->ClosePopup([self] {
            if (self) self->Leave();
        });
    } else {
        Leave();
    }
}

void RollRandomUIControllerKesto::Leave() {
    busy = false;
    CloseThroughManager();
}

// curType picks the table, so it must still be the type the roll was opened with. Missing data or
// an id outside the table gives "?"; with 3 rows, ids 0 to 2 have names and 3 does not.
std::string RollRandomUIControllerKesto::RowName(int id) const {
    const StaticDataManagerZuro* data = StaticDataManagerZuro::Ins;
    if (!data || id < 0) return "?";
    const bool box = curType != 0;
    if (box)
        return static_cast<size_t>(id) < data->BoxData->Data.size() ? data->BoxData->Data[static_cast<size_t>(id)].Name
                                                                    : "?";
    return static_cast<size_t>(id) < data->SkinData->Data.size() ? data->SkinData->Data[static_cast<size_t>(id)].Name
                                                                 : "?";
}

// The coins are set before opening because Init pays straight away. The first parameter is an
// empty callback, so no one is told of the win, and advancing 4 s stops well inside the 8.65 s
// roll.
void RollRandomUIControllerKesto::Sample(ScreenSampleStage& stage) {
    ShowcaseModels::SamplePools(stage);
    stage.Store().SetNumCoin(2600);
    std::vector<int> blocky;
    const auto& skins = StaticDataManagerZuro::Ins->SkinData->Data;
    for (size_t i = 0; i < skins.size(); ++i)
        if (skins[i].IsInShop && skins[i].Type == SkinTypeZuro::Blocky) blocky.push_back(static_cast<int>(i));
    stage.Open(UIConfigKesto::SkinRoll, UIParams{std::function<void(int)>(), 0, blocky});
    stage.Advance(4.0);
}

}  // namespace hideout
