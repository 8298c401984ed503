/*
 * Gives screens their defaults: Init and back presses do nothing, and closing only hides the
 * object, so it can be shown again. One moving pop-up effect below the screen is enough to block
 * presses.
 */
#include "ui/BaseUIMenu.h"

#include "ui/CanvasManager.h"
#include "ui/PopupEffectControllerKesto.h"

namespace hideout {

void BaseUIMenu::Init(const InitParams& /*initParams*/) {}

void BaseUIMenu::Close() { GetGameObject().SetActive(false); }

void BaseUIMenu::CloseThroughManager() {
    if (CanvasManager::Ins)
        CanvasManager::Ins->CloseUI(this);
    else
        Close();
}

void BaseUIMenu::OnBackClick() {}

bool BaseUIMenu::IsPopupMoving() const {
    for (const auto* effect : GetGameObject().GetComponentsInChildren<PopupEffectControllerKesto>(true))
        if (effect->IsMoving()) return true;
    return false;
}

}  // namespace hideout
