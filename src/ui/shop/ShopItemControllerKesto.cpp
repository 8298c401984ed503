/*
 * Keeps one tile's marks in step with its state and passes its presses to whoever filled it. Setup
 * stores the callback, id and icon, then goes through UpdateState, which also clears the selection
 * frame; a press shows the frame and hands back the id with the state last set. A tile knows
 * nothing of its neighbours, so the owner of the list has to call OnUnSelect on the tile selected
 * before.
 */
#include "ui/shop/ShopItemControllerKesto.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIImage.h"
#include "services/SoundManager.h"

namespace hideout {

void ShopItemControllerKesto::Awake() {
    // A button bound by the template is kept; otherwise the one on the tile's own element is used.
    if (!button) button = GetComponent<UIButton>();
    if (button) button->OnClick.Add(*this, [this] { OnPress(); });
}

void ShopItemControllerKesto::Setup(int id, std::shared_ptr<Sprite> icon, ShopItemState state,
                                    std::function<void(int, ShopItemState)> onButtonClick) {
    onItemSelected = std::move(onButtonClick);
    itemId = id;
    // The icons are drawn square; fitted to the icon's box rather than at their pixel size.
    if (itemIcon) itemIcon->SetSprite(std::move(icon));
    UpdateState(state);
}

void ShopItemControllerKesto::UpdateState(ShopItemState state) {
    curState = state;
    if (curUseTick) curUseTick->SetActive(state == ShopItemState::Used);
    if (lockIcon) lockIcon->SetActive(state == ShopItemState::Lock);
    // Any change of state drops the selection, so a tile that is to stay selected needs its frame
    // shown again afterwards.
    if (selectedFrame) selectedFrame->SetActive(false);
}

void ShopItemControllerKesto::OnUnSelect() {
    if (selectedFrame) selectedFrame->SetActive(false);
}

// The frame's active flag is the only record of the selection; a tile without a frame never counts
// as selected.
bool ShopItemControllerKesto::IsSelected() const { return selectedFrame && selectedFrame->ActiveSelf(); }

void ShopItemControllerKesto::OnPress() {
    if (SoundManager::Ins) SoundManager::Ins->PlayButtonSFX();
    // Shown before the callback runs, so code called from there already finds IsSelected true.
    if (selectedFrame) selectedFrame->SetActive(true);
    if (onItemSelected) onItemSelected(itemId, curState);
}

void ShopItemControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("ShopItem", {"icon", "frame", "tick", "lock"}, [](UIComponentSpec& spec) {
        auto* item = spec.Add<ShopItemControllerKesto>();
        item->itemIcon = spec.ComponentAt<UIImage>("icon", "Icon");
        item->selectedFrame = spec.ElementAt("frame", "Frame");
        item->curUseTick = spec.ElementAt("tick", "Tick");
        item->lockIcon = spec.ElementAt("lock", "Lock");
        item->button = spec.Element().GetComponent<UIButton>();
    });
}

std::string_view EnumName(ShopItemState s) {
    switch (s) {
        case ShopItemState::Lock:
            return "Lock";
        case ShopItemState::Unlock:
            return "Unlock";
        case ShopItemState::Used:
            return "Used";
    }
    // Reached only by a number cast to the enum from outside its range, such as 3.
    return "?";
}

}  // namespace hideout
