#pragma once
// A pressable element. Its target graphic (the graphic on its own object unless set) is tinted by
// the colour of its state, fading there over Colors.FadeDuration seconds of real time:
//   Normal        not held
//   Pressed       held with the finger over it
//   Highlighted   held with the finger moved off it (lifting there does not click)
//   Disabled      not interactable: its own flag off, or a canvas group above says so
// A click is a release over the button that began on it, with no drag in between (a drag that
// scrolls a list cancels it). OnPress and OnRelease follow the finger; the pointer handlers are
// virtual so a derived button can add to them (call the base first).
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIGraphic.h"

namespace hideout {

struct ColorBlock {
    Color Normal = Color::White();
    Color Highlighted{0.96f, 0.96f, 0.96f, 1.f};
    Color Pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1.f;
    // Seconds of real time; 0 switches at once.
    float FadeDuration = 0.1f;
};

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

const char* ButtonStateName(ButtonState state);

class UIButton : public Component, public IPointerHandler {
public:
    bool Interactable = true;
    ColorBlock Colors;
    // Null: the first graphic on this object.
    Handle<UIGraphic> TargetGraphic;

    Event<> OnClick;
    Event<> OnPress;
    Event<> OnRelease;

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    ButtonState CurrentState() const;
    bool IsHeld() const { return held; }
    // The tint the target graphic has now (moving towards the state's colour).
    const Color& CurrentTint() const { return tint; }
    // Virtual: a derived button may tint more than its target graphic.
    virtual void SetInteractable(bool on) { Interactable = on; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerMove(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    UIGraphic* Graphic() const;
    Color StateColor(ButtonState s) const;
    void ApplyTint();

    bool held = false;
    bool inside = false;
    // The fade: from `fadeFrom` to `fadeTo` over the fade duration.
    Color tint = Color::White();
    Color fadeFrom = Color::White();
    Color fadeTo = Color::White();
    float fadeElapsed = 0.f;
    bool snapNext = true;
};

}  // namespace hideout
