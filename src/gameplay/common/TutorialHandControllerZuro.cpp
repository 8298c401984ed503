/*
 * Enabling starts an endless yoyo tween of the hand's position and a delayed call that hides it;
 * disabling stops both. The closures hold a handle, not a pointer, since the rectangle may go away
 * before they run.
 */
#include "gameplay/common/TutorialHandControllerZuro.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace hideout {

void TutorialHandControllerZuro::OnEnable() {
    RectTransform* hand = target.Get();
    if (!hand) return;
    // Set before the tween, whose getter reads the current position; a hand enabled again would
    // otherwise swing from where it last stopped.
    hand->AnchoredPosition = startPos;
    Handle<RectTransform> h(hand);
    moveTween = TweenManager::Of(GetWorld())
                    .To([h] { return h ? h->AnchoredPosition : Vector2{0.f}; },
                        [h](const Vector2& v) {
                            if (h) h->AnchoredPosition = v;
                        },
                        endPos, time)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetUpdate(true)
                    .SetTarget(*hand);
    const float showFor = GetWorld().GetRandom().Range(MinShowSeconds, MaxShowSeconds);
    Invoke(HideCall, showFor, [h] {
        if (h) h->GetGameObject().SetActive(false);
    });
}

void TutorialHandControllerZuro::OnDisable() {
    moveTween.Kill();
    CancelInvoke(HideCall);
}

}  // namespace hideout
