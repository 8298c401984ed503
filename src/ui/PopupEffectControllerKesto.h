#pragma once
// Slides a pop-up panel in and out, on real time (it moves while the game is paused):
//   OpenPopup    from `startPos` units above its place down into it over `time` with `openEase`
//                (a slight overshoot), then runs onComplete
//   ClosePopup   back up from `endPos` to `startPos` with `closeEase` (a slight pull-back, then up
//                and out), then runs onComplete
// The panel keeps its size: both its corners move up by the offset from where it was laid out.
// A new slide replaces one that is still running (whose onComplete then does not run).
// With the player's reduced motion (UIPreferences) the panel stays in its place and fades in or
// out instead, over FadeShare of `time`, linear; IsMoving() is true during the fade likewise.
//
// Screens ignore their buttons while a panel moves: handlers start with
//     if (isAnimRuning || effect->IsMoving()) return;
// (BaseUIMenu::IsPopupMoving asks every pop-up effect of the screen.)
//
// Template kind "PopupEffect": {"target": path of the panel (default: this element), "time": 0.5,
// "startPos": 720, "endPos": 0, "openEase": "OutBack", "closeEase": "InBack"}.
#include <functional>

#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class CanvasGroup;
class UIComponentTypes;

class PopupEffectControllerKesto : public BaseUIComp {
public:
    static constexpr float FadeShare = 0.5f;

    // The panel's rectangle; none: this element's.
    Handle<RectTransform> target;
    float time = 0.5f;
    float startPos = 720.f;
    float endPos = 0.f;
    Ease openEase = Ease::OutBack;
    Ease closeEase = Ease::InBack;

    void OpenPopup(std::function<void()> onComplete = {});
    void ClosePopup(std::function<void()> onComplete = {});
    // True while a slide runs.
    bool IsMoving() const;
    // The panel's current offset above its place, in units.
    float Offset() const { return offset; }

    void Awake() override;

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    void Slide(float from, float to, Ease ease, std::function<void()> onComplete);
    void Fade(float from, float to, std::function<void()> onComplete);
    // The panel's group (made when `make` and it has none).
    CanvasGroup* Group(bool make);
    void SetOffset(float value);
    RectTransform* Panel();

    TweenHandle slide;
    float offset = 0.f;
    float fade = 1.f;
    bool faded = false;
    bool restTaken = false;
    Vector2 restMin{0}, restMax{0};
};

}  // namespace hideout
