#pragma once
// What keys and pads mean to the game, read once a frame right after the InputSystem:
//
//  - The movement stick: WASD or the arrow keys (opposite keys cancel, a diagonal has length 1),
//    else the pad's left stick with a radial dead zone. The result is handed to
//    InputSystem::SetStickValue every frame, so InputSystem::Stick() is the one movement vector
//    the game reads (a script's stick override still wins).
//  - The camera look: the right mouse button drag (pixels) plus the pad's right stick, turned into
//    the same unit, pixels of drag, at LookStickPixelsPerSecond for a full tilt. The camera turns
//    by a drag from either exactly as by a finger drag on the screen's camera area.
//  - Named buttons that screens and controllers ask for by name, each bound to keys and pad
//    buttons. Defaults:
//        "Jump"    Space                 pad South (A)
//        "Action"  F                     pad West (X)        (strike, shoot)
//        "Back"    Escape, Backspace     pad East (B), Back  (close a screen, the phone's back)
//    Bind adds a binding, Unbind drops every binding of an action; names are case sensitive.
//
// An action is held while any of its bindings is held, pressed in a frame where any of them went
// down, released in a frame where one went up and none is held any more.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/input/Pad.h"

namespace hideout {

class InputActions : public WorldService {
public:
    // Right after the InputSystem's hook, before any game hook of the Input phase.
    static constexpr int HookOrder = InputSystem::HookOrder + 1;
    // Stick travel (0..1) ignored around the centre; the rest is stretched back to 0..1.
    static constexpr float PadDeadZone = 0.2f;

    static constexpr std::string_view Jump = "Jump";
    static constexpr std::string_view Action = "Action";
    static constexpr std::string_view Back = "Back";

    explicit InputActions(World& world);
    ~InputActions() override;
    InputActions(const InputActions&) = delete;
    InputActions& operator=(const InputActions&) = delete;

    static InputActions& Of(World& world) { return world.Service<InputActions>(); }

    // Drag speed of a fully tilted right stick (pixels per second of real time).
    float LookStickPixelsPerSecond = 900.f;

    // This frame's movement from keys and pad (before a script override), each axis -1..1.
    Vector2 KeysAndPadStick() const { return stick; }
    // This frame's camera drag in screen pixels, y up.
    Vector2 Look() const { return look; }

    bool IsHeld(std::string_view action) const;
    bool WasPressed(std::string_view action) const;
    bool WasReleased(std::string_view action) const;

    void Bind(std::string_view action, Key key);
    void Bind(std::string_view action, PadButton button);
    void Unbind(std::string_view action);
    // The actions with at least one binding, in the order they were first bound.
    std::vector<std::string> ActionNames() const;

    // A stick reading with the dead zone applied: zero inside it, then 0..1 outward.
    static Vector2 ApplyDeadZone(const Vector2& raw, float deadZone = PadDeadZone);

private:
    struct Binding {
        std::string Name;
        std::vector<Key> Keys;
        std::vector<PadButton> Buttons;
    };
    void BeginFrame();
    const Binding* Find(std::string_view action) const;
    Binding& FindOrAdd(std::string_view action);

    World& world;
    InputSystem& input;
    int hookId = 0;
    std::vector<Binding> bindings;
    Vector2 stick{0};
    Vector2 look{0};
};

}  // namespace hideout
