#pragma once
// One tile of the shop's lists: the item's icon, a selection frame, a tick on the worn item and a
// padlock on a locked one. A press plays the button sound, shows the frame and calls back with the
// tile's id and state (tile presses are never locked by the screen's animation).
//
// Template kind "ShopItem" on the tile element (a Button): {"icon", "frame", "tick", "lock"}:
// paths of the icon image and of the three marks (defaults "Icon", "Frame", "Tick", "Lock").
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "ui/BaseUIComp.h"

namespace hideout {

struct Sprite;
class GameObject;
class UIButton;
class UIComponentTypes;
class UIImage;

enum class ShopItemState : int32_t { Lock = 0, Unlock = 1, Used = 2 };

class ShopItemControllerKesto : public BaseUIComp {
public:
    Handle<UIImage> itemIcon;
    Handle<GameObject> selectedFrame;
    Handle<GameObject> curUseTick;
    Handle<GameObject> lockIcon;
    Handle<UIButton> button;
    int itemId = 0;
    ShopItemState curState = ShopItemState::Lock;
    std::function<void(int, ShopItemState)> onItemSelected;

    void Setup(int id, std::shared_ptr<Sprite> icon, ShopItemState state,
               std::function<void(int, ShopItemState)> onButtonClick);
    // Used: the tick, no padlock; Unlock: neither; Lock: the padlock. The frame is hidden.
    void UpdateState(ShopItemState state);
    void OnUnSelect();
    bool IsSelected() const;

    void Awake() override;

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    void OnPress();
};

std::string_view EnumName(ShopItemState s);

}  // namespace hideout
