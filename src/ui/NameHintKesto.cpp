/*
 * Checks a typed name, stores a good one, and shows the outcome through one routine that sets
 * words, picture and colour together.
 */
#include "ui/NameHintKesto.h"

#include "data/DynamicDataManagerZuro.h"
#include "platform/core/Log.h"
#include "platform/ui/SpriteAtlas.h"

namespace hideout {

void NameHintKesto::Awake() {
    hintText = FindElement<UIText>("Text");
    mark = FindElement<UIImage>("Mark");
    // Starts blank, whatever the template holds.
    Clear();
}

bool NameHintKesto::Submit(UIInputField& field, DynamicDataManagerZuro& store, bool sayWhenSaved) {
    const NameCheck check = PlayerName::Check(field.GetText());
    if (!check.Ok()) {
        Log::Info("Name refused: {}", PlayerName::Hint(check.Problem));
        ShowProblem(check.Problem);
        // Returns before the store or the field is touched, so the player can go on correcting the
        // typed text.
        return false;
    }
    store.SetUserName(check.Name);
    // Written back without notifying, so the field's own listeners do not take the trimmed name
    // for new typing.
    field.SetTextWithoutNotify(check.Name);
    if (sayWhenSaved)
        ShowSaved();
    else
        Clear();
    return true;
}

void NameHintKesto::Show(const std::string& words, const char* sprite, const Color& color) {
    if (hintText) {
        hintText->Text = words;
        hintText->SetColor(color);
    }
    if (mark) {
        // Clear switches the mark off, so it has to be switched on again here.
        mark->GetGameObject().SetActive(true);
        mark->SetSprite(SpriteAtlas::Of(GetWorld()).Get(sprite));
        mark->SetColor(color);
    }
}

void NameHintKesto::ShowProblem(NameProblem problem) { Show(PlayerName::Hint(problem), "close", ErrorColor); }

void NameHintKesto::ShowSaved() { Show("Saved.", "check", SavedColor); }

void NameHintKesto::Clear() {
    if (hintText) hintText->Text.clear();
    if (mark) mark->GetGameObject().SetActive(false);
}

std::string NameHintKesto::Shown() const { return hintText ? hintText->Text : std::string(); }

}  // namespace hideout
