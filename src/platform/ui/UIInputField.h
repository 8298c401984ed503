#pragma once
// A one-line text entry. A tap focuses it (and ends editing of any other field); while focused,
// the text the app forwards (SDL_TEXTINPUT, through UISystem::InjectText) is appended, Backspace
// removes the last character, and Enter, Escape or a touch anywhere else ends editing, which
// raises OnEndEdit with the text. Control characters are dropped; CharacterLimit (code points,
// 0 = none) cuts what does not fit. The placeholder shows while the text is empty; the text shows
// a blinking caret (half a second on, half off, real time) while focused.
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIText.h"

namespace hideout {

class UIInputField : public Component, public IPointerHandler {
public:
    bool Interactable = true;
    int CharacterLimit = 0;
    Handle<UIText> TextComponent;
    Handle<UIGraphic> Placeholder;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return text; }
    // Cut to the limit; raises OnValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool IsInteractable() const;
    bool IsFocused() const;
    // Takes or gives up the focus (giving it up raises OnEndEdit).
    void ActivateInputField();
    void DeactivateInputField();

    // Typed text (the UI system passes what the app injected, while this field is focused).
    void Insert(std::string_view utf8);
    void Backspace();

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void Update() override;

private:
    friend class UISystem;
    // The UI system took the focus away (another field, a touch elsewhere).
    void LoseFocus();
    std::string Limited(std::string value) const;
    void Refresh();

    std::string text;
    double focusTime = 0;
};

}  // namespace hideout
