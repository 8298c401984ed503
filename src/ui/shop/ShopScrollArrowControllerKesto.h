#pragma once
// The arrows at the edge of a shop list that say there is more above or below. When the list is
// at most 10 units taller than its view both are hidden; otherwise the up arrow shows while the
// list is scrolled down from the top (normalised y < 0.8) and the down arrow while it has not
// reached the bottom (y > 0.2). A list that has just been filled starts with only the down arrow
// (a frame after it is shown, once its content has its size), or none.
//
// Template kind "ShopScrollArrow": {"up", "down", "scroll"}: paths of the two arrows and of the
// scroll view (its Content and its view rectangle are measured).
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class GameObject;
class RectTransform;
class UIComponentTypes;
class UIScrollView;

class ShopScrollArrowControllerKesto : public BaseUIComp {
public:
    static constexpr float Slack = 10.f;

    Handle<GameObject> upArrow;
    Handle<GameObject> downArrow;
    Handle<UIScrollView> scrollRect;
    Handle<RectTransform> content;
    Handle<RectTransform> scrollRectTrans;

    void UpdatePos(Vector2 scrollPos);
    // The arrows of a list just filled or shown: up hidden, down while the list overflows. Runs a
    // frame after every showing (the lists' sizes are set in that frame).
    void Refresh();

    void OnEnable() override;
    void Update() override;

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    bool Overflows() const;
    bool subscribed = false;
    int refreshIn = -1;  // frames until Refresh; -1 none pending
};

}  // namespace hideout
