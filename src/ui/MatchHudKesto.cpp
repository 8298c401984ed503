/*
 * Helpers the match HUDs call with their own widgets; they keep no state, and a missing widget or
 * service is passed over.
 */
#include "ui/MatchHudKesto.h"

#include <algorithm>

#include "data/DynamicDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "platform/core/GameObject.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/StaticClass.h"

namespace hideout {

namespace {
constexpr int PauseMode = 1;  // SettingUI opened from a match
}  // namespace

void MatchHudKesto::ShowCameraPreset(UIImage* icon, const std::vector<std::string>& sprites) {
    if (!icon || sprites.empty()) return;
    const DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    const int id = progress ? progress->CurCameraSizeId() : 0;
    // An id outside the list is held to its ends: with 3 sprites, 5 shows sprite 2 and -1 shows
    // sprite 0.
    icon->SetSprite(sprites[static_cast<size_t>(std::clamp(id, 0, static_cast<int>(sprites.size()) - 1))]);
}

void MatchHudKesto::ShowClock(UIText* clock, UIText* bigSeconds, int t, int from,
                              const std::function<void()>& startWarning) {
    if (clock) clock->Text = StaticClass::ShowTimeString(t);
    if (!bigSeconds) return;
    GameObject& big = bigSeconds->GetGameObject();
    // Whether the big text is active is the memory that the warning has run. With `from` at 10,
    // second 10 shows it and warns, 9 only changes the number, and 0 or 11 hides it.
    if (t > 0 && t <= from) {
        if (!big.ActiveSelf()) {
            if (startWarning) startWarning();
            big.SetActive(true);
        }
        bigSeconds->Text = std::to_string(t);
    } else if (big.ActiveSelf()) {
        // Time is up, or more time was given.
        big.SetActive(false);
    }
}

bool MatchHudKesto::Pressable(const ButtonScaleKesto* b) {
    // Active in the hierarchy, so a button under a hidden parent does not count.
    return b && b->GetGameObject().ActiveInHierarchy() && b->IsInteractable();
}

void MatchHudKesto::PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Ins) sound->PlayButtonSFX();
}

bool MatchHudKesto::OpenSettings() {
    CanvasManager* canvas = CanvasManager::Ins;
    // Checked first so the caller learns from false that no screen was opened.
    if (!canvas || !canvas->HasScreen(UIConfigKesto::Setting)) return false;
    canvas->OpenUI(UIConfigKesto::Setting, UIParams{PauseMode}, 99);
    return true;
}

}  // namespace hideout
