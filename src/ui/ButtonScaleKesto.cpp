/*
 * Shrinks a held button and eases it back, and builds such buttons from templates. The pointer
 * handlers only set isPressed; LateUpdate turns that flag into a scale.
 */
#include "ui/ButtonScaleKesto.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"

namespace hideout {

void ButtonScaleKesto::SetInteractable(bool isOn) {
    UIButton::SetInteractable(isOn);
    const Color tint = isOn ? Colors.Normal : Colors.Disabled;
    for (const auto& image : extraTargetGraphic)
        if (UIImage* img = image.Get()) img->SetStateTint(tint);
}

void ButtonScaleKesto::OnPointerDown(PointerEventData& e) {
    UIButton::OnPointerDown(e);
    if (IsInteractable()) isPressed = true;
}

void ButtonScaleKesto::OnPointerUp(PointerEventData& e) {
    UIButton::OnPointerUp(e);
    // Cleared even when the button is not interactable, so one switched off while held still grows
    // back.
    isPressed = false;
}

void ButtonScaleKesto::OnDisable() {
    UIButton::OnDisable();
    // Hidden while held: it comes back at full size, not shrunk.
    if (isPressed) GetTransform().SetLocalScale(Vector3{1});
    isPressed = false;
}

void ButtonScaleKesto::LateUpdate() {
    const Vector3 target = Vector3{1} * (isPressed ? zoomInScale : 1.f);
    const Vector3 current = GetTransform().LocalScale();
    // Exact comparison works because the last step below lands on the target itself.
    if (current == target) return;
    const float t = std::clamp(zoomSpeed, 0.f, 1.f);
    // The share is per frame, not per second. With 0.9 and 0.5 a press gives 0.95, 0.925, 0.9125
    // and so on; the distance, about 0.173 as a vector, halves each frame and snaps on the
    // eleventh.
    Vector3 next = current + (target - current) * t;
    // The easing never quite arrives; a ten-thousandth away is there.
    if (glm::length(target - next) < 1e-4f) next = target;
    GetTransform().SetLocalScale(next);
}

void ButtonScaleKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.RegisterButton(
        "ButtonScale", {"zoomInScale", "zoomSpeed", "extraTargetGraphic"},
        [](GameObject& go) -> UIButton* { return go.AddComponent<ButtonScaleKesto>(); },
        [](UIComponentSpec& spec) {
            auto* button = spec.Element().GetComponent<ButtonScaleKesto>();
            if (!button) return;
            // A key missing from the template leaves the field's default in place.
            if (auto v = spec.Number("zoomInScale")) button->zoomInScale = *v;
            if (auto v = spec.Number("zoomSpeed")) button->zoomSpeed = *v;
            for (GameObject* go : spec.ElementsAt("extraTargetGraphic")) {
                if (auto* img = go->GetComponent<UIImage>())
                    button->extraTargetGraphic.emplace_back(img);
                else
                    spec.Error("'extraTargetGraphic' names '" + go->Name() + "', which is not an image");
            }
        });
}

}  // namespace hideout
