#pragma once
// What the two modes' HUDs ("GameplayHuntUI", "GameplayUI") share: wiring their buttons to their
// handlers, the chat buttons' captions, the camera preset's icon, the match clock with the big
// seconds of its last ten, the keys' "only as the button would" rule, the click sound and the
// pause screen.
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/GameplayConstantZuro.h"
#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/ButtonScaleKesto.h"

namespace hideout {

class MatchHudKesto {
public:
    // Each button's clicks call its handler on `owner` (a button that is missing is skipped).
    template <class T>
    static void Wire(T& owner, std::initializer_list<std::pair<Handle<ButtonScaleKesto>*, void (T::*)()>> buttons) {
        for (const auto& [button, handler] : buttons)
            if (ButtonScaleKesto* b = button->Get()) b->OnClick.Add(owner, [&owner, h = handler] { (owner.*h)(); });
    }
    // The chat buttons' captions are the game's chat lines; a click calls `handler` with its index.
    template <class T, size_t N>
    static void WireChat(T& owner, const std::array<Handle<ButtonScaleKesto>, N>& buttons,
                         const std::array<Handle<UIText>, N>& captions, void (T::*handler)(int)) {
        static_assert(N <= GameplayConstantZuro::GameplayText.size());
        for (size_t i = 0; i < N; ++i) {
            if (UIText* t = captions[i].Get()) t->Text = std::string(GameplayConstantZuro::GameplayText[i]);
            if (ButtonScaleKesto* b = buttons[i].Get())
                b->OnClick.Add(owner, [&owner, handler, i] { (owner.*handler)(static_cast<int>(i)); });
        }
    }

    // The icon of the stored camera distance preset (CurCameraSizeId), one sprite per preset.
    static void ShowCameraPreset(UIImage* icon, const std::vector<std::string>& sprites);
    // The clock "mm:ss"; in the last `from` seconds (above 0) the big seconds show, and
    // `startWarning` runs once as they appear; at 0, or with more time, they hide.
    static void ShowClock(UIText* clock, UIText* bigSeconds, int secondsLeft, int from,
                          const std::function<void()>& startWarning);
    // A shown, pressable button: the keys act only through those.
    static bool Pressable(const ButtonScaleKesto* button);
    static void PlayButtonSound();
    // Opens "SettingUI" with [1] (from a match) on top when the game has it; false when it has not.
    static bool OpenSettings();
};

}  // namespace hideout
