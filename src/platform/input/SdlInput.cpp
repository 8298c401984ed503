#include "platform/input/SdlInput.h"

namespace hideout {

namespace {
constexpr int kMouseFinger = 0;
}

SdlInput::SdlInput(InputSystem& in, const Screen& s) : input(in), screen(s) {}

void SdlInput::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

std::optional<Key> SdlInput::KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL orders the number row 1..9 then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_BACKSPACE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Backspace;  // the phone's back button arrives as AC_BACK
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

void SdlInput::SetWindowSize(int widthUnits, int heightUnits) {
    windowWidth = widthUnits > 0 ? widthUnits : 0;
    windowHeight = heightUnits > 0 ? heightUnits : 0;
}

Vector2 SdlInput::MouseToPixels(int x, int y) const {
    const float sx = windowWidth > 0 ? static_cast<float>(screen.Width()) / static_cast<float>(windowWidth) : 1.f;
    const float sy = windowHeight > 0 ? static_cast<float>(screen.Height()) / static_cast<float>(windowHeight) : 1.f;
    // Window rows count down from the top; ours count up from the bottom. The top row maps to
    // Height - 1 and the bottom row to 0.
    return {static_cast<float>(x) * sx, static_cast<float>(screen.Height()) - 1.f - static_cast<float>(y) * sy};
}

bool SdlInput::TouchUses(int fingerId) const {
    for (const auto& [key, id] : fingers)
        if (id == fingerId) return true;
    return false;
}

int SdlInput::AllocateFingerId() const {
    for (int id = 0; id <= InputSystem::MaxFingerId; ++id)
        if (!(mouseDown && id == kMouseFinger) && !TouchUses(id)) return id;
    return -1;
}

void SdlInput::Forget() {
    mouseDown = false;
    fingers.clear();
}

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown) return true;                // a press we already know of
            if (down && TouchUses(kMouseFinger)) return true;  // a real finger holds id 0: it wins
            mouseDown = down;
            input.InjectTouch(kMouseFinger, down ? TouchAction::Down : TouchAction::Up,
                              MouseToPixels(event.button.x, event.button.y));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) return false;
            input.InjectTouch(kMouseFinger, TouchAction::Move, MouseToPixels(event.motion.x, event.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto key = std::make_pair(static_cast<int64_t>(event.tfinger.touchId),
                                            static_cast<int64_t>(event.tfinger.fingerId));
            // Normalised 0..1 from the top-left corner.
            const Vector2 pixels{event.tfinger.x * static_cast<float>(screen.Width()),
                                 (1.f - event.tfinger.y) * static_cast<float>(screen.Height())};
            auto it = fingers.find(key);
            if (event.type == SDL_FINGERDOWN) {
                if (it != fingers.end()) return true;
                const int id = AllocateFingerId();
                if (id < 0) return true;  // more fingers than we track
                fingers.emplace(key, id);
                input.InjectTouch(id, TouchAction::Down, pixels);
                return true;
            }
            if (it == fingers.end()) return true;  // went down before we were listening
            if (event.type == SDL_FINGERMOTION) {
                input.InjectTouch(it->second, TouchAction::Move, pixels);
            } else {
                input.InjectTouch(it->second, TouchAction::Up, pixels);
                fingers.erase(it);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return true;
            const auto k = KeyFromScancode(event.key.keysym.scancode);
            if (!k) return false;
            input.InjectKey(*k, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            Forget();
            input.ReleaseAll();
            return true;
        default:
            return false;
    }
}

}  // namespace hideout
