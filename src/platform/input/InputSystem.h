#pragma once
// Touches, keys and the movement stick for the current frame.
//
// Everything arrives through the injection calls (the SDL translation and the automation driver
// both use them). Injections made between two frames are applied, in order, at the next Input
// phase. Each finger and each key changes at most once per frame in a way the game can see: a
// finger that goes down and up before the next frame is Began for one frame and Ended the frame
// after, a key pressed and released likewise; whatever cannot be shown this frame waits for the
// next, keeping its order. A held finger that did not move this frame is Stationary.
//
// The stick (x and y in -1..1) is computed by InputActions from keys and pads; the automation
// driver can hold it with an override, which wins while set.
//
// Game pad buttons follow the keys' rules (one change a frame, in order); pad axes take the last
// value injected before the frame. The look drag (the right mouse button held and moved) adds up
// every drag injected before the frame and reads zero in a frame without one.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/World.h"
#include "platform/input/Key.h"
#include "platform/input/Pad.h"
#include "platform/input/Touch.h"

namespace hideout {

enum class TouchAction { Down, Move, Up, Cancel };

class InputSystem : public WorldService {
public:
    // Runs before every other Input-phase hook, so they read this frame's state.
    static constexpr int HookOrder = -1000;
    // Finger ids are 0..MaxFingerId.
    static constexpr int MaxFingerId = 31;

    explicit InputSystem(World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // --- reading (this frame) ----------------------------------------------------------------
    // Fingers in the order they went down, including those Ended or Canceled this frame.
    const std::vector<Touch>& Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    // The finger with that id this frame, or null.
    const Touch* FindTouch(int fingerId) const;

    bool IsKeyHeld(Key key) const;
    bool WasKeyPressed(Key key) const;   // went down this frame
    bool WasKeyReleased(Key key) const;  // went up this frame

    bool IsPadButtonHeld(PadButton button) const;
    bool WasPadButtonPressed(PadButton button) const;   // went down this frame
    bool WasPadButtonReleased(PadButton button) const;  // went up this frame
    // Sticks -1..1 (x right, y up), triggers 0..1; no dead zone applied.
    float PadAxisValue(PadAxis axis) const;
    // Camera drag this frame (right mouse button held), screen pixels, y up.
    Vector2 LookDrag() const { return lookDrag; }

    // The movement stick, each axis clamped to -1..1: the override if set, else the computed value.
    Vector2 Stick() const;
    const std::optional<Vector2>& StickOverride() const { return stickOverride; }

    // --- injection (applied at the next Input phase) -----------------------------------------
    // Position in screen pixels (bottom-left origin). Down and Move need one; Up and Cancel
    // without one keep the finger's last position. Up or Move of a finger that is not down is
    // ignored; Down of a finger already held moves it.
    void InjectTouch(int fingerId, TouchAction action, std::optional<Vector2> position = std::nullopt);
    // Down of a held key (auto-repeat) and up of a released key are ignored.
    void InjectKey(Key key, bool down);
    void InjectPadButton(PadButton button, bool down);
    // Clamped to the axis' range.
    void InjectPadAxis(PadAxis axis, float value);
    // A camera drag of `pixels` (screen pixels, y up), added to the next frame's LookDrag.
    void InjectLookDrag(const Vector2& pixels);
    // Holds the stick at a direction, or lets it go with nullopt.
    void SetStickOverride(std::optional<Vector2> direction);
    // Cancels every held finger, releases every held key and pad button and centres the pad's
    // axes (focus lost), after what is queued.
    void ReleaseAll();

    // The movement module's value for this frame; takes effect at once.
    void SetStickValue(const Vector2& value) { computedStick = value; }

private:
    enum class EventKind { Touch, Key, PadButton, PadAxis, Look, Stick, ReleaseAll };
    // Held, went down this frame, went up this frame; for keys and for pad buttons.
    template <size_t N>
    struct ButtonStates {
        std::array<bool, N> Held{}, Pressed{}, Released{};
    };
    struct Pending {
        EventKind Kind;
        int FingerId = 0;
        TouchAction Action = TouchAction::Down;
        std::optional<Vector2> Position;
        Key KeyValue = Key::Space;
        hideout::PadButton Button = hideout::PadButton::South;
        hideout::PadAxis Axis = hideout::PadAxis::LeftX;
        float Value = 0.f;
        bool Down = false;
    };
    struct FrameBlocks;

    void BeginFrame();
    // False when the event cannot be shown this frame and must wait for the next.
    bool ApplyTouch(const Pending& e);
    template <size_t N>
    static bool ApplyButton(ButtonStates<N>& states, size_t index, bool down);
    void Apply(const Pending& e, FrameBlocks& blocks, std::vector<Pending>& later);
    Touch* FindMutable(int fingerId);

    World& world;
    int hookId = 0;
    std::vector<Touch> touches;
    ButtonStates<KeyCount> keys;
    ButtonStates<PadButtonCount> padButtons;
    std::array<float, PadAxisCount> padAxes{};
    Vector2 lookDrag{0};
    Vector2 computedStick{0};
    std::optional<Vector2> stickOverride;
    std::vector<Pending> queue;
};

}  // namespace hideout
