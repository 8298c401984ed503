/*
 * Runs the bubble as a chain in which each finished step starts the next: grow, wait, shrink,
 * deactivate. At any moment either textTween or the HideCall timer carries the chain, so Show and
 * HideNow cancel both before touching the scale.
 */
#include "gameplay/hunt/HuntChatBubble.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/WorldText.h"
#include "platform/tween/TweenManager.h"

namespace hideout {

void HuntChatBubble::Show(const std::string& text) {
    // Without this, a text shown 2 s after another would be shrunk at 2.5 s by the older timer,
    // just as it reached full size.
    CancelInvoke(HideCall);
    textTween.Kill();
    GetTransform().SetLocalScale(Vector3{0.f});
    GetGameObject().SetActive(true);
    if (WorldText* label = commentText.Get()) label->SetText(text);
    // The callbacks hold a handle, not `this`, and test it, as the bubble may be gone when they
    // run.
    Handle<HuntChatBubble> self(this);
    textTween =
        TweenManager::Of(GetWorld()).Scale(GetTransform(), 1.f, GrowSeconds).SetEase(Ease::OutBack).OnComplete([self] {
            if (!self) return;
            self->Invoke(HideCall, StaySeconds, [self] {
                if (!self) return;
                self->textTween = TweenManager::Of(self->GetWorld())
                                      .Scale(self->GetTransform(), 0.f, ShrinkSeconds)
                                      .SetEase(Ease::InBack)
                                      .OnComplete([self] {
                                          if (self) self->GetGameObject().SetActive(false);
                                      });
            });
        });
}

void HuntChatBubble::HideNow() {
    CancelInvoke(HideCall);
    textTween.Kill();
    GetTransform().SetLocalScale(Vector3{0.f});
    GetGameObject().SetActive(false);
}

bool HuntChatBubble::IsShown() const { return GetGameObject().ActiveSelf(); }

const std::string& HuntChatBubble::Text() const {
    static const std::string none;
    const WorldText* label = commentText.Get();
    return label ? label->Text() : none;
}

}  // namespace hideout
