#pragma once
// The line under a name field that says what became of the name typed: a refused name shows why
// (a cross and red words), a kept one "Saved." (a tick and green words); empty otherwise.
//
// Submit applies the name rule (PlayerName): a good name is trimmed, stored in the progress
// store and written back to the field; a bad one is refused with its hint and the stored name
// stays as it was.
#include "data/PlayerName.h"
#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class DynamicDataManagerZuro;

class NameHintKesto : public BaseUIComp {
public:
    static constexpr Color ErrorColor = Color::Hex(0xC62828);
    static constexpr Color SavedColor = Color::Hex(0x2E7D32);

    Handle<UIText> hintText;
    Handle<UIImage> mark;

    // Binds to the element's children "Text" and "Mark".
    void Awake() override;
    // True when the name was good and is stored now.
    bool Submit(UIInputField& field, DynamicDataManagerZuro& store, bool sayWhenSaved);
    void ShowProblem(NameProblem problem);
    void ShowSaved();
    void Clear();
    std::string Shown() const;

private:
    void Show(const std::string& words, const char* sprite, const Color& color);
};

}  // namespace hideout
