#pragma once
// Turns SDL events into InputSystem injections.
//  - The mouse is finger 0 while its left button is held (desktop builds and the editor window).
//    Moving it with the right button held is a camera drag (InputSystem::LookDrag).
//  - SDL touch fingers get small ids that stay the same while the finger is down: the lowest id
//    not used by another finger or by the held mouse, so the first finger on a phone is 0.
//  - Keys by physical position (scancode); auto-repeat is dropped.
//  - Game controllers (SDL's game controller mapping): every pad is opened as it is plugged in and
//    feeds the same pad state; stick y is turned to point up. The game controller subsystem is
//    started here when a window exists (SDL video is up) and stopped again with this object.
//  - Losing the window focus cancels every finger and releases every key and pad button.
// SDL's synthetic mouse-from-touch and touch-from-mouse events are switched off by
// ConfigureHints, so one physical press never arrives twice.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include <SDL.h>

#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/input/Pad.h"

namespace hideout {

class SdlInput {
public:
    SdlInput(InputSystem& input, const Screen& screen);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Sets SDL_HINT_TOUCH_MOUSE_EVENTS and SDL_HINT_MOUSE_TOUCH_EVENTS to "0". Call before SDL_Init.
    static void ConfigureHints();
    // Our key for an SDL scancode, or none for keys the game does not use.
    static std::optional<Key> KeyFromScancode(SDL_Scancode code);
    // Our pad button and axis for SDL's game controller ones, or none.
    static std::optional<PadButton> PadButtonFromSdl(Uint8 button);
    static std::optional<PadAxis> PadAxisFromSdl(Uint8 axis);
    // SDL's raw axis value as ours: sticks -1..1 with y up, triggers 0..1.
    static float PadAxisValueFromSdl(PadAxis axis, Sint16 raw);
    int OpenPadCount() const { return static_cast<int>(pads.size()); }

    // Mouse coordinates arrive in window units, which differ from pixels on high-density
    // displays; the window passes its size in those units (0 = same as the screen's pixels).
    void SetWindowSize(int widthUnits, int heightUnits);

    // True when the event was input and has been injected.
    bool Handle(const SDL_Event& event);

private:
    Vector2 MouseToPixels(int x, int y) const;
    bool TouchUses(int fingerId) const;
    int AllocateFingerId() const;
    Vector2 MouseDeltaToPixels(int dx, int dy) const;
    void Forget();
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID instance);
    void PadButtonChanged(PadButton button, bool down);

    InputSystem& input;
    const Screen& screen;
    int windowWidth = 0, windowHeight = 0;
    bool mouseDown = false;
    bool lookDown = false;  // right mouse button
    bool startedControllers = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    std::array<int, PadButtonCount> padButtonHolds{};    // pads holding each button down
    std::map<std::pair<int64_t, int64_t>, int> fingers;  // (SDL touch device, SDL finger) -> our id
};

}  // namespace hideout
