#pragma once
// Turns SDL events into InputSystem injections.
//  - The mouse is finger 0 while its left button is held (desktop builds and the editor window).
//  - SDL touch fingers get small ids that stay the same while the finger is down: the lowest id
//    not used by another finger or by the held mouse, so the first finger on a phone is 0.
//  - Keys by physical position (scancode); auto-repeat is dropped.
//  - Losing the window focus cancels every finger and releases every key.
// SDL's synthetic mouse-from-touch and touch-from-mouse events are switched off by
// ConfigureHints, so one physical press never arrives twice.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include <SDL.h>

#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"

namespace hideout {

class SdlInput {
public:
    SdlInput(InputSystem& input, const Screen& screen);

    // Sets SDL_HINT_TOUCH_MOUSE_EVENTS and SDL_HINT_MOUSE_TOUCH_EVENTS to "0". Call before SDL_Init.
    static void ConfigureHints();
    // Our key for an SDL scancode, or none for keys the game does not use.
    static std::optional<Key> KeyFromScancode(SDL_Scancode code);

    // Mouse coordinates arrive in window units, which differ from pixels on high-density
    // displays; the window passes its size in those units (0 = same as the screen's pixels).
    void SetWindowSize(int widthUnits, int heightUnits);

    // True when the event was input and has been injected.
    bool Handle(const SDL_Event& event);

private:
    Vector2 MouseToPixels(int x, int y) const;
    bool TouchUses(int fingerId) const;
    int AllocateFingerId() const;
    void Forget();

    InputSystem& input;
    const Screen& screen;
    int windowWidth = 0, windowHeight = 0;
    bool mouseDown = false;
    std::map<std::pair<int64_t, int64_t>, int> fingers;  // (SDL touch device, SDL finger) -> our id
};

}  // namespace hideout
