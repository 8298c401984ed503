/*
 * Translates SDL events into InputSystem injection calls. Handle sorts each event by type,
 * converts its codes and coordinates to the game's own and injects the result, so the game sees it
 * at the next Input phase. To do that it remembers which fingers, mouse buttons and pads are
 * active, and this memory decides which events are passed on and which are dropped. The left mouse
 * button acts as a finger and shares the id range with real touches, while the right one turns
 * motion into look drags. Losing focus clears the memory here and the held state in InputSystem
 * together.
 */
#include "platform/input/SdlInput.h"

#include <algorithm>

namespace hideout {

namespace {
// The id the mouse presses with. Real fingers may use it too while the mouse is up.
constexpr int kMouseFinger = 0;
}

SdlInput::SdlInput(InputSystem& in, const Screen& s) : input(in), screen(s) {
    // Without a window (tests, headless runs) there is nothing to read pads for.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        startedControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlInput::~SdlInput() {
    // The pads are closed before the subsystem that owns them is shut down.
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    pads.clear();
    if (startedControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Stops SDL from making mouse events out of touches and touches out of mouse events; otherwise one
// press could arrive twice, under two finger ids.
void SdlInput::ConfigureHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

std::optional<Key> SdlInput::KeyFromScancode(SDL_Scancode code) {
    // Both enums list the letters in a row, so the offset carries over: SDL_SCANCODE_C is 2 past A
    // and gives Key::A + 2, Key::C. Reordering the letters, digits or F keys in Key would break
    // these ranges.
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

// Maps by position, so SDL's A is South. Buttons the game has no name for give nullopt, and Handle
// then reports the event as unused.
std::optional<PadButton> SdlInput::PadButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

std::optional<PadAxis> SdlInput::PadAxisFromSdl(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

// -32768 / 32767 falls just below -1, hence the clamp. A raw y of 32767, the stick pulled fully
// down, comes out as -1.
float SdlInput::PadAxisValueFromSdl(PadAxis axis, Sint16 raw) {
    // SDL gives -32768..32767 with y pointing down; triggers 0..32767.
    const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    switch (axis) {
        case PadAxis::LeftY:
        case PadAxis::RightY:
            return -v;
        case PadAxis::LeftTrigger:
        case PadAxis::RightTrigger:
            return std::max(v, 0.f);
        default:
            return v;
    }
}

// Zero stands for an unknown size; the mouse conversions then use a scale of 1.
void SdlInput::SetWindowSize(int widthUnits, int heightUnits) {
    windowWidth = widthUnits > 0 ? widthUnits : 0;
    windowHeight = heightUnits > 0 ? heightUnits : 0;
}

// Mouse events come in window units, which can differ from pixels. With an 800x600 window on a
// 1600x1200 screen the scale is 2, so (100, 50) becomes (200, 1199 - 100) = (200, 1099).
Vector2 SdlInput::MouseToPixels(int x, int y) const {
    const float sx = windowWidth > 0 ? static_cast<float>(screen.Width()) / static_cast<float>(windowWidth) : 1.f;
    const float sy = windowHeight > 0 ? static_cast<float>(screen.Height()) / static_cast<float>(windowHeight) : 1.f;
    // Window rows count down from the top; ours count up from the bottom. The top row maps to
    // Height - 1 and the bottom row to 0.
    return {static_cast<float>(x) * sx, static_cast<float>(screen.Height()) - 1.f - static_cast<float>(y) * sy};
}

// A difference has no origin, so it is scaled and y is flipped without the height: at scale 2, (3,
// -4) becomes (6, 8).
Vector2 SdlInput::MouseDeltaToPixels(int dx, int dy) const {
    const float sx = windowWidth > 0 ? static_cast<float>(screen.Width()) / static_cast<float>(windowWidth) : 1.f;
    const float sy = windowHeight > 0 ? static_cast<float>(screen.Height()) / static_cast<float>(windowHeight) : 1.f;
    return {static_cast<float>(dx) * sx, -static_cast<float>(dy) * sy};
}

bool SdlInput::TouchUses(int fingerId) const {
    for (const auto& [key, id] : fingers)
        if (id == fingerId) return true;
    return false;
}

// Gives the lowest free id, or -1 when all are taken. Id 0 is skipped while the mouse holds it, so
// a finger landing during a mouse press gets 1.
int SdlInput::AllocateFingerId() const {
    for (int id = 0; id <= InputSystem::MaxFingerId; ++id)
        if (!(mouseDown && id == kMouseFinger) && !TouchUses(id)) return id;
    return -1;
}

// Clears the tracking without injecting anything, so the caller must release the input side as
// well. Pads stay open. A later lift of a forgotten finger or pad button finds no record and is
// ignored.
void SdlInput::Forget() {
    mouseDown = false;
    lookDown = false;
    fingers.clear();
    padButtonHolds.fill(0);
}

void SdlInput::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // Pads are stored by instance id, which stays with a pad while it is connected; the device
    // index is only good for opening it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads.count(id)) {
        SDL_GameControllerClose(pad);  // opened twice (added events for pads present at start)
        return;
    }
    pads.emplace(id, pad);
}

void SdlInput::ClosePad(SDL_JoystickID instance) {
    auto it = pads.find(instance);
    if (it != pads.end()) {
        SDL_GameControllerClose(it->second);
        pads.erase(it);
    }
    if (!pads.empty()) return;
    // The last pad is gone: nothing it held stays held.
    for (int b = 0; b < PadButtonCount; ++b)
        if (padButtonHolds[static_cast<size_t>(b)] > 0) input.InjectPadButton(static_cast<PadButton>(b), false);
    // Reset only after the loop, which reads the counts to know which buttons to release.
    padButtonHolds.fill(0);
    // With no pad left, no motion event would bring a deflected stick back, so every axis is
    // centred here.
    for (int a = 0; a < PadAxisCount; ++a) input.InjectPadAxis(static_cast<PadAxis>(a), 0.f);
}

void SdlInput::PadButtonChanged(PadButton button, bool down) {
    // Two pads holding one button: it is up when the last lets go.
    int& holds = padButtonHolds[static_cast<size_t>(button)];
    // Two pads pressing the same button count 0 to 1 (down injected) and 1 to 2 (silent); letting
    // go counts 2 to 1 (silent) and 1 to 0 (up injected). An up at 0, as after Forget, does
    // nothing.
    if (down) {
        if (holds++ == 0) input.InjectPadButton(button, true);
    } else if (holds > 0 && --holds == 0) {
        input.InjectPadButton(button, false);
    }
}

// Returns true when the event belongs to the input handled here, even if it is deliberately
// dropped, and false when it is of no use here.
bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL derived from a touch are skipped, since the finger events
            // already cover them.
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            if (event.button.button == SDL_BUTTON_RIGHT) {
                // Only notes the state; the drag itself comes from the motion events.
                lookDown = event.type == SDL_MOUSEBUTTONDOWN;
                return true;
            }
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown) return true;                // a press we already know of
            if (down && TouchUses(kMouseFinger)) return true;  // a real finger holds id 0: it wins
            // Stays false when a real finger won above, so that press's motion makes no touch move
            // and its up is dropped by the comparison with mouseDown.
            mouseDown = down;
            input.InjectTouch(kMouseFinger, down ? TouchAction::Down : TouchAction::Up,
                              MouseToPixels(event.button.x, event.button.y));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || (!mouseDown && !lookDown)) return false;
            // Look uses the relative motion, the finger below the absolute position. With both
            // buttons held, one event feeds both.
            if (lookDown && (event.motion.xrel != 0 || event.motion.yrel != 0))
                input.InjectLookDrag(MouseDeltaToPixels(event.motion.xrel, event.motion.yrel));
            if (mouseDown)
                input.InjectTouch(kMouseFinger, TouchAction::Move, MouseToPixels(event.motion.x, event.motion.y));
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in the added event but an instance id in the removed one, so
            // the two must not be swapped.
            OpenPad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(static_cast<SDL_JoystickID>(event.cdevice.which));
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const auto axis = PadAxisFromSdl(event.caxis.axis);
            if (!axis) return false;
            // All pads write to the same axis, so the last one to move sets the value.
            input.InjectPadAxis(*axis, PadAxisValueFromSdl(*axis, event.caxis.value));
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = PadButtonFromSdl(event.cbutton.button);
            if (!button) return false;
            PadButtonChanged(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The touch device is part of the key, so equal finger ids on two devices stay apart.
            const auto key = std::make_pair(static_cast<int64_t>(event.tfinger.touchId),
                                            static_cast<int64_t>(event.tfinger.fingerId));
            // Normalised 0..1 from the top-left corner.
            const Vector2 pixels{event.tfinger.x * static_cast<float>(screen.Width()),
                                 (1.f - event.tfinger.y) * static_cast<float>(screen.Height())};
            auto it = fingers.find(key);
            if (event.type == SDL_FINGERDOWN) {
                if (it != fingers.end()) return true;
                const int id = AllocateFingerId();
                // Nothing is stored for this finger, so its motion and lift are dropped by the
                // lookup below.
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
                // Erased after the id was read for the up. The id is free again at once; if a new
                // finger takes it within the same frame, InputSystem holds that down back until
                // the old touch has ended.
                fingers.erase(it);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat carries no change of state, so it is dropped here but still counts as
            // handled.
            if (event.key.repeat) return true;
            const auto k = KeyFromScancode(event.key.keysym.scancode);
            if (!k) return false;
            input.InjectKey(*k, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            // Both calls are needed: if mouseDown stayed true after the release, the next left
            // press would look like one already known and be ignored.
            Forget();
            input.ReleaseAll();
            return true;
        default:
            return false;
    }
}

}  // namespace hideout
