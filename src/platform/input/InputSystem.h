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
// The stick (x and y in -1..1) is computed by the movement module from keys and pads; the
// automation driver can hold it with an override, which wins while set.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/World.h"
#include "platform/input/Key.h"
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
    // Holds the stick at a direction, or lets it go with nullopt.
    void SetStickOverride(std::optional<Vector2> direction);
    // Cancels every held finger and releases every held key (focus lost), after what is queued.
    void ReleaseAll();

    // The movement module's value for this frame; takes effect at once.
    void SetStickValue(const Vector2& value) { computedStick = value; }

private:
    enum class EventKind { Touch, Key, Stick, ReleaseAll };
    struct Pending {
        EventKind Kind;
        int FingerId = 0;
        TouchAction Action = TouchAction::Down;
        std::optional<Vector2> Position;
        Key KeyValue = Key::Space;
        bool Down = false;
    };
    struct FrameBlocks;

    void BeginFrame();
    // False when the event cannot be shown this frame and must wait for the next.
    bool ApplyTouch(const Pending& e);
    bool ApplyKey(const Pending& e);
    void Apply(const Pending& e, FrameBlocks& blocks, std::vector<Pending>& later);
    Touch* FindMutable(int fingerId);

    World& world;
    int hookId = 0;
    std::vector<Touch> touches;
    std::array<bool, KeyCount> held{}, pressed{}, released{};
    Vector2 computedStick{0};
    std::optional<Vector2> stickOverride;
    std::vector<Pending> queue;
};

}  // namespace hideout
