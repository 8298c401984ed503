/*
 * Holds the text of an entry field and shows it through the text component and placeholder. Typing
 * and Backspace build a new string and hand it to SetText, which cuts, stores and announces it.
 * The focus is kept by the UI system: activating and deactivating ask it for a change, and
 * LoseFocus then raises OnEndEdit. Update handles the keys and refreshes the display, which also
 * drives the caret.
 */
#include "platform/ui/UIInputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Utf8.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Utf8Edit.h"

namespace hideout {

std::string UIInputField::Limited(std::string value) const {
    if (CharacterLimit <= 0) return value;
    size_t pos = 0, count = 0;
    char32_t cp = 0;
    size_t cut = 0;
    while (count < static_cast<size_t>(CharacterLimit) && NextCodepoint(value, pos, cp)) {
        ++count;
        // Byte offset just after the last counted code point, so a multi-byte character is never
        // split. With a limit of 2, "aéb" is cut at byte 3.
        cut = pos;
    }
    if (count == static_cast<size_t>(CharacterLimit)) value.resize(cut);
    return value;
}

void UIInputField::SetTextWithoutNotify(std::string value) {
    text = Limited(std::move(value));
    Refresh();
}

void UIInputField::SetText(std::string value) {
    std::string next = Limited(std::move(value));
    // Compared after cutting, so typing into a full field raises nothing.
    if (next == text) return;
    text = std::move(next);
    Refresh();
    OnValueChanged.Raise(text);
}

bool UIInputField::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

bool UIInputField::IsFocused() const {
    const auto* ui = GetWorld().FindService<UISystem>();
    return ui && ui->FocusedField() == this;
}

void UIInputField::ActivateInputField() {
    // Activating a focused field again must not restart the caret's blink.
    if (!IsInteractable() || IsFocused()) return;
    UISystem::Of(GetWorld()).SetFocus(this);
    focusTime = GetWorld().GetTime().UnscaledTimeD();
    Refresh();
}

void UIInputField::DeactivateInputField() {
    if (!IsFocused()) return;
    UISystem::Of(GetWorld()).SetFocus(nullptr);  // calls LoseFocus
}

void UIInputField::LoseFocus() {
    Refresh();
    OnEndEdit.Raise(text);
}

void UIInputField::Insert(std::string_view utf8) {
    std::string next = text;
    size_t pos = 0;
    char32_t cp = 0;
    while (NextCodepoint(utf8, pos, cp))
        if (cp >= 0x20 && cp != 0x7F) AppendUtf8(next, cp);
    SetText(std::move(next));
}

void UIInputField::Backspace() {
    std::string next = text;
    DropLastCodepoint(next);
    SetText(std::move(next));
}

void UIInputField::OnPointerClick(PointerEventData& /*e*/) { ActivateInputField(); }

void UIInputField::OnDisable() {
    if (IsFocused()) DeactivateInputField();
}

void UIInputField::Update() {
    if (IsFocused()) {
        if (!IsInteractable()) {
            DeactivateInputField();
        } else if (const auto* input = GetWorld().FindService<InputSystem>()) {
            if (input->WasKeyPressed(Key::Backspace)) Backspace();
            // Runs after Backspace, so when both come in one update OnEndEdit carries the
            // shortened text.
            if (input->WasKeyPressed(Key::Enter) || input->WasKeyPressed(Key::Escape)) DeactivateInputField();
        }
    }
    Refresh();
}

void UIInputField::Refresh() {
    const bool focused = IsFocused();
    if (UIText* t = TextComponent.Get()) {
        t->Text = text;
        const double since = GetWorld().GetTime().UnscaledTimeD() - focusTime;
        // Focused at 10.0, the caret shows at 12.3 (remainder 0.3) and is hidden at 12.7.
        t->ShowCaret = focused && std::fmod(since, 1.0) < 0.5;
    }
    if (UIGraphic* p = Placeholder.Get()) p->SetEnabled(text.empty());
}

}  // namespace hideout
