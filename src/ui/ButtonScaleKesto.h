#pragma once
// The game's button: the toolkit's button that shrinks while it is held. After every frame its
// scale moves a fixed share (zoomSpeed, clamped to 0..1) of the way to zoomInScale while pressed
// and back to 1 when released, so it eases to 90 % while held and back to full size. Pressing a
// button that is not interactable does not shrink it.
//
// The button owns its element's scale: put pop-in, pulse and scale effects on a parent element.
//
// Template kind "ButtonScale", on a "Button" element (it makes the element's button, so the
// button keys apply): {"zoomInScale": 0.9, "zoomSpeed": 0.5, "extraTargetGraphic": [paths of
// images tinted with the button when it is switched on or off]}.
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace hideout {

class UIComponentTypes;

enum class ButtonScaleType { ZoomIn = 0, ZoomOut = 1 };

class ButtonScaleKesto : public UIButton {
public:
    // Images tinted with the button by SetInteractable (icons and labels beside its own graphic).
    std::vector<Handle<UIImage>> extraTargetGraphic;
    // Kept for the data; the button always zooms in.
    ButtonScaleType scaleType = ButtonScaleType::ZoomIn;
    bool isPressed = false;
    float zoomInScale = 0.9f;
    float zoomSpeed = 0.5f;

    // Switches the button on or off and tints every extra graphic with the normal or disabled
    // colour.
    void SetInteractable(bool isOn) override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;

    static void RegisterTemplateKind(UIComponentTypes& types);
};

}  // namespace hideout
