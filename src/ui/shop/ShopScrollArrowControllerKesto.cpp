/*
 * Sets the two arrows from two sources: every scroll event goes to UpdatePos, and a countdown
 * started by OnEnable or Refresh lets Update set the starting state later. Both ask Overflows, so
 * a list that fits its view shows no arrows either way.
 */
#include "ui/shop/ShopScrollArrowControllerKesto.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIScrollView.h"

namespace hideout {

bool ShopScrollArrowControllerKesto::Overflows() const {
    if (!content || !scrollRectTrans) return false;
    // The limit itself still counts as fitting: content of 410 in a view of 400 gives 10 > 10,
    // false.
    return content->RectSize().y - scrollRectTrans->RectSize().y > Slack;
}

void ShopScrollArrowControllerKesto::UpdatePos(Vector2 p) {
    // Between 0.2 and 0.8 both arrows show; at 0.9 only the down arrow does, at 0.1 only the up
    // arrow.
    const bool overflows = Overflows();
    if (upArrow) upArrow->SetActive(overflows && p.y < 0.8f);
    if (downArrow) downArrow->SetActive(overflows && p.y > 0.2f);
}

void ShopScrollArrowControllerKesto::Refresh() { refreshIn = 1; }

void ShopScrollArrowControllerKesto::OnEnable() {
    // The flag keeps each later showing from adding another listener; while no scroll view is
    // bound it stays false, so the next showing tries again.
    if (!subscribed && scrollRect) {
        scrollRect->OnValueChanged.Add(*this, [this](Vector2 p) { UpdatePos(p); });
        subscribed = true;
    }
    refreshIn = 1;
}

void ShopScrollArrowControllerKesto::Update() {
    // From 1, the first Update lowers the count to 0 and returns; the second finds 0, lowers it to
    // -1 and sets the arrows; after that the first test returns at once.
    if (refreshIn < 0 || refreshIn-- > 0) return;
    if (upArrow) upArrow->SetActive(false);
    if (downArrow) downArrow->SetActive(Overflows());
}

void ShopScrollArrowControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("ShopScrollArrow", {"up", "down", "scroll"}, [](UIComponentSpec& spec) {
        auto* arrows = spec.Add<ShopScrollArrowControllerKesto>();
        arrows->upArrow = spec.ElementAt("up");
        arrows->downArrow = spec.ElementAt("down");
        if (auto* scroll = spec.ComponentAt<UIScrollView>("scroll")) {
            arrows->scrollRect = scroll;
            arrows->content = scroll->Content;
            arrows->scrollRectTrans = scroll->Viewport ? scroll->Viewport : scroll->GetComponent<RectTransform>();
        }
        if (!spec.Has("up") || !spec.Has("down") || !spec.Has("scroll"))
            spec.Error("needs the paths of its 'up' and 'down' arrows and its 'scroll' view");
    });
}

}  // namespace hideout
