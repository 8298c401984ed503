/*
 * Moves and scales one tile of the strip through tweens. Setup places it at rest, MoveToPos
 * replaces its current move with the next one, ScaleUp enlarges it, and disabling stops both
 * tweens.
 */
#include "ui/shop/RollItemControllerKesto.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIImage.h"

namespace hideout {

void RollItemControllerKesto::Awake() {
    if (!rectTrans) rectTrans = GetComponent<RectTransform>();
}

void RollItemControllerKesto::Setup(int moveTo, int item, Vector2 position, std::shared_ptr<Sprite> icon) {
    itemId = item;
    SetIcon(std::move(icon));
    moveToId = moveTo;
    if (rectTrans) rectTrans->AnchoredPosition = position;
    // A growth still running from an earlier win would overwrite the rest scale set next.
    scaleTween.Kill();
    GetTransform().SetLocalScale(Vector3{RestScale});
}

void RollItemControllerKesto::SetIcon(std::shared_ptr<Sprite> icon) {
    if (skinIcon) skinIcon->SetSprite(std::move(icon));
}

void RollItemControllerKesto::MoveToPos(int moveTo, Vector2 current, Vector2 target, float seconds) {
    // Two moves at once would both write the same position.
    moveTween.Kill();
    moveToId = moveTo;
    if (!rectTrans) return;
    // The jump comes before the tween, which reads its start from here, so a tile sent from one
    // end to the other does not glide back across the strip.
    rectTrans->AnchoredPosition = current;
    // The rect may be destroyed while the tween runs, so the lambdas check a handle.
    Handle<RectTransform> rect = rectTrans;
    moveTween = TweenManager::Of(GetWorld())
                    .To([rect] { return rect ? rect->AnchoredPosition : Vector2{0}; },
                        [rect](Vector2 v) {
                            if (rect) rect->AnchoredPosition = v;
                        },
                        target, seconds)
                    .SetEase(Ease::Linear)
                    .SetTarget(*this);
}

void RollItemControllerKesto::ScaleUp() {
    scaleTween = TweenManager::Of(GetWorld()).Scale(GetTransform(), WonScale, WonSeconds).SetEase(Ease::Linear);
}

void RollItemControllerKesto::OnDisable() {
    moveTween.Kill();
    scaleTween.Kill();
}

}  // namespace hideout
