/*
 * Opens and closes a panel by sliding it between two vertical offsets, or by fading it in place
 * when reduced motion is on. OpenPopup and ClosePopup choose the way and swap the ends; Slide and
 * Fade share the one tween handle, so a new move ends the one before. Offsets are added to the
 * resting place, which Panel must record before the first of them is applied.
 */
#include "ui/PopupEffectControllerKesto.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIPreferences.h"

namespace hideout {

// Called for its side effect: the resting place is recorded before anything moves the panel.
void PopupEffectControllerKesto::Awake() { Panel(); }

RectTransform* PopupEffectControllerKesto::Panel() {
    // With no target from the template, the component's own rectangle is the panel.
    if (!target) target = GetComponent<RectTransform>();
    RectTransform* rt = target.Get();
    // Recorded once only. Measured again at an offset of -800, the panel would take that as its
    // rest, and the next -800 would put it at -1600.
    if (rt && !restTaken) {
        // Where the layout put it: every offset is measured from there.
        restTaken = true;
        restMin = rt->OffsetMin();
        restMax = rt->OffsetMax();
    }
    return rt;
}

void PopupEffectControllerKesto::SetOffset(float value) {
    offset = value;
    if (RectTransform* rt = Panel()) {
        // Both edges move by the same amount, so the panel keeps its size.
        rt->SetOffsetMin(restMin + Vector2{0, value});
        rt->SetOffsetMax(restMax + Vector2{0, value});
    }
}

// True during a fade too, since that runs on the same handle.
bool PopupEffectControllerKesto::IsMoving() const { return slide.IsActive() && !slide.IsComplete(); }

void PopupEffectControllerKesto::OpenPopup(std::function<void()> onComplete) {
    if (UIPreferences::ReducedMotionOf(GetWorld()))
        Fade(0.f, 1.f, std::move(onComplete));
    else
        Slide(startPos, endPos, openEase, std::move(onComplete));
}

void PopupEffectControllerKesto::ClosePopup(std::function<void()> onComplete) {
    if (UIPreferences::ReducedMotionOf(GetWorld()))
        Fade(1.f, 0.f, std::move(onComplete));
    else
        Slide(endPos, startPos, closeEase, std::move(onComplete));
}

CanvasGroup* PopupEffectControllerKesto::Group(bool make) {
    RectTransform* panel = Panel();
    if (!panel) return nullptr;
    GameObject& go = panel->GetGameObject();
    auto* group = go.GetComponent<CanvasGroup>();
    // Slide passes false, so a panel that has never faded is not given a group.
    if (!group && make) group = go.AddComponent<CanvasGroup>();
    return group;
}

void PopupEffectControllerKesto::Fade(float from, float to, std::function<void()> onComplete) {
    slide.Kill();
    SetOffset(endPos);  // in its place the whole time
    CanvasGroup* group = Group(true);
    if (group) group->Alpha = from;
    // Tells the next Slide to make the panel opaque again.
    faded = true;
    // Empty when there is no panel; the tween still runs on `fade` alone, so onComplete is still
    // called.
    Handle<CanvasGroup> handle(group);
    fade = from;
    slide = TweenManager::Of(GetWorld())
                .To([this] { return fade; },
                    [this, handle](float v) {
                        fade = v;
                        if (handle) handle->Alpha = v;
                    },
                    to, time * FadeShare)
                .SetEase(Ease::Linear)
                .SetUpdate(true)
                .SetTarget(*this)
                .OnComplete([done = std::move(onComplete)] {
                    if (done) done();
                });
}

void PopupEffectControllerKesto::Slide(float from, float to, Ease ease, std::function<void()> onComplete) {
    // An interrupted move is not picked up where it stands: closing during an opening puts the
    // panel at endPos first.
    slide.Kill();
    // A fade (reduced motion) may have left the panel see-through.
    if (faded)
        if (CanvasGroup* group = Group(false)) group->Alpha = 1.f;
    faded = false;
    // At the start at once, so no frame shows the panel where it was.
    SetOffset(from);
    offset = from;
    // SetUpdate(true) runs it on real time, so a popup still moves and completes while game time
    // stands still.
    slide = TweenManager::Of(GetWorld())
                .To([this] { return offset; }, [this](float v) { SetOffset(v); }, to, time)
                .SetEase(ease)
                .SetUpdate(true)
                .SetTarget(*this)
                .OnComplete([done = std::move(onComplete)] {
                    if (done) done();
                });
}

void PopupEffectControllerKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("PopupEffect", {"target", "time", "startPos", "endPos", "openEase", "closeEase"},
                   [](UIComponentSpec& spec) {
                       auto* e = spec.Add<PopupEffectControllerKesto>();
                       if (spec.Has("target")) e->target = spec.ComponentAt<RectTransform>("target");
                       // A negative time becomes 0, and fields the template leaves out keep their
                       // defaults.
                       if (auto v = spec.Number("time")) e->time = std::max(0.f, *v);
                       if (auto v = spec.Number("startPos")) e->startPos = *v;
                       if (auto v = spec.Number("endPos")) e->endPos = *v;
                       if (auto v = spec.EaseOf("openEase")) e->openEase = *v;
                       if (auto v = spec.EaseOf("closeEase")) e->closeEase = *v;
                   });
}

}  // namespace hideout
