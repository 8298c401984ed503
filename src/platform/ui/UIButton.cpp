/*
 * Turns pointer events into a pair of flags, held and inside, and works out from them and from
 * interactability which state colour the target graphic is tinted with. The state is never stored:
 * Update derives it again each frame, so a changed flag, canvas group or colour takes effect
 * without any notification. The pointer handlers change only the flags and raise events; the tint
 * follows at the next Update.
 */
#include "platform/ui/UIButton.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"

namespace hideout {

namespace {
Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
Color Mix(const Color& a, const Color& b, float t) {
    return {math::Lerp(a.r, b.r, t), math::Lerp(a.g, b.g, t), math::Lerp(a.b, b.b, t), math::Lerp(a.a, b.a, t)};
}
}  // namespace

const char* ButtonStateName(ButtonState s) {
    switch (s) {
        case ButtonState::Normal:
            return "Normal";
        case ButtonState::Highlighted:
            return "Highlighted";
        case ButtonState::Pressed:
            return "Pressed";
        case ButtonState::Disabled:
            return "Disabled";
    }
    return "?";
}

bool UIButton::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

ButtonState UIButton::CurrentState() const {
    // Tested before held, so a button that stops being interactable in mid-press shows Disabled
    // while held stays true.
    if (!IsInteractable()) return ButtonState::Disabled;
    if (held) return inside ? ButtonState::Pressed : ButtonState::Highlighted;
    return ButtonState::Normal;
}

Color UIButton::StateColor(ButtonState s) const {
    switch (s) {
        case ButtonState::Highlighted:
            return Scaled(Colors.Highlighted, Colors.ColorMultiplier);
        case ButtonState::Pressed:
            return Scaled(Colors.Pressed, Colors.ColorMultiplier);
        case ButtonState::Disabled:
            return Scaled(Colors.Disabled, Colors.ColorMultiplier);
        case ButtonState::Normal:
            break;
    }
    return Scaled(Colors.Normal, Colors.ColorMultiplier);
}

UIGraphic* UIButton::Graphic() const {
    if (UIGraphic* g = TargetGraphic.Get()) return g;
    return GetComponent<UIGraphic>();
}

void UIButton::ApplyTint() {
    if (UIGraphic* g = Graphic()) g->SetStateTint(tint);
}

void UIButton::Awake() {
    if (!TargetGraphic) TargetGraphic = GetComponent<UIGraphic>();
}

void UIButton::OnEnable() {
    // Shown (again): the state colour applies at once, with no fade from how it was left, and
    // once more at the first Update, so colours set right after the button was added hold too.
    snapNext = true;
    tint = fadeFrom = fadeTo = StateColor(CurrentState());
    ApplyTint();
}

void UIButton::OnDisable() {
    // A press does not outlive being disabled: a later move or up finds held false and returns
    // without raising anything.
    held = false;
    inside = false;
}

void UIButton::Update() {
    const Color target = StateColor(CurrentState());
    if (snapNext || Colors.FadeDuration <= 0.f) {
        snapNext = false;
        tint = fadeFrom = fadeTo = target;
        // Marks the fade as finished. Taking this branch for a zero duration also keeps the
        // division further down from having a zero divisor.
        fadeElapsed = Colors.FadeDuration;
        ApplyTint();
        return;
    }
    if (!(target == fadeTo)) {
        // Starts from the tint shown now, not from the old target, so a fade cut short does not
        // jump. With 0.1 s from 1 to 0.78, a release after 0.05 s fades back from 0.89 over a full
        // 0.1 s.
        fadeFrom = tint;
        fadeTo = target;
        fadeElapsed = 0.f;
    }
    fadeElapsed = std::min(Colors.FadeDuration, fadeElapsed + GetWorld().GetTime().UnscaledDeltaTime());
    tint = Mix(fadeFrom, fadeTo, fadeElapsed / Colors.FadeDuration);
    ApplyTint();
}

void UIButton::OnPointerDown(PointerEventData& /*e*/) {
    if (!IsInteractable()) return;
    held = true;
    inside = true;
    OnPress.Raise();
}

void UIButton::OnPointerMove(PointerEventData& e) {
    if (!held) return;
    if (e.Dragging) {
        // The finger is scrolling something: this press is over.
        held = false;
        inside = false;
        OnRelease.Raise();
        return;
    }
    inside = e.Inside;
}

void UIButton::OnPointerUp(PointerEventData& /*e*/) {
    if (!held) return;
    held = false;
    inside = false;
    OnRelease.Raise();
}

void UIButton::OnPointerClick(PointerEventData& /*e*/) {
    // The held flag is not consulted, so the click counts whichever of OnPointerUp and this call
    // comes first.
    if (!IsInteractable()) return;
    OnClick.Raise();
}

}  // namespace hideout
