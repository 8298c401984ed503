/*
 * Turns key and pad state into a movement stick, a camera drag and named buttons. A hook in the
 * Input phase runs BeginFrame, which stores both vectors for the frame and hands the stick to
 * InputSystem. The button queries keep no state: they look up the action's bindings and ask
 * InputSystem at the time of the call, so a changed binding counts at once and an unknown action
 * reads as false.
 */
#include "platform/input/InputActions.h"

#include <algorithm>
#include <cmath>

namespace hideout {

// Fetching InputSystem here creates it first if needed; services are destroyed in reverse order,
// so the reference stays valid for this object's whole life.
InputActions::InputActions(World& w) : world(w), input(w.Service<InputSystem>()) {
    hookId = world.AddPhaseHook(
        Phase::Input, [this] { BeginFrame(); }, HookOrder);
    Bind(Jump, Key::Space);
    Bind(Jump, PadButton::South);
    Bind(Action, Key::F);
    Bind(Action, PadButton::West);
    Bind(Back, Key::Escape);
    Bind(Back, Key::Backspace);
    Bind(Back, PadButton::East);
    Bind(Back, PadButton::Back);
}

// The hook captures this, so it must not outlive the object.
InputActions::~InputActions() { world.RemovePhaseHook(hookId); }

Vector2 InputActions::ApplyDeadZone(const Vector2& raw, float deadZone) {
    const float length = glm::length(raw);
    // For a dead zone of 0 or more, this keeps both divisors below above zero; a NaN length also
    // gives zero.
    if (!(length > deadZone) || deadZone >= 1.f) return Vector2(0);
    // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5, so movement starts from
    // zero at the edge. The cap holds corner readings longer than 1 to unit length.
    const float scaled = std::min(1.f, (length - deadZone) / (1.f - deadZone));
    return raw / length * scaled;
}

void InputActions::BeginFrame() {
    auto axis = [&](Key plus, Key plusAlt, Key minus, Key minusAlt) {
        const bool p = input.IsKeyHeld(plus) || input.IsKeyHeld(plusAlt);
        const bool m = input.IsKeyHeld(minus) || input.IsKeyHeld(minusAlt);
        return static_cast<float>(p) - static_cast<float>(m);
    };
    const Vector2 keys{axis(Key::D, Key::Right, Key::A, Key::Left), axis(Key::W, Key::Up, Key::S, Key::Down)};
    // Keys replace the pad's stick, but opposite keys that cancel out leave it in charge. The test
    // also keeps normalize from dividing by zero.
    if (keys != Vector2(0)) {
        stick = glm::normalize(keys);
    } else {
        stick = ApplyDeadZone({input.PadAxisValue(PadAxis::LeftX), input.PadAxisValue(PadAxis::LeftY)});
    }
    input.SetStickValue(stick);

    const Vector2 rightStick =
        ApplyDeadZone({input.PadAxisValue(PadAxis::RightX), input.PadAxisValue(PadAxis::RightY)});
    // The drag is already a distance, while the stick is a speed and needs the frame time: full
    // tilt for 0.02 s adds 18 pixels at the default 900. Unscaled time keeps the stick working
    // while game time stands still.
    look = input.LookDrag() + rightStick * LookStickPixelsPerSecond * world.GetTime().UnscaledDeltaTime();
}

const InputActions::Binding* InputActions::Find(std::string_view action) const {
    for (const Binding& b : bindings)
        if (b.Name == action) return &b;
    return nullptr;
}

InputActions::Binding& InputActions::FindOrAdd(std::string_view action) {
    for (Binding& b : bindings)
        if (b.Name == action) return b;
    // Growing the vector can move its elements, so a returned reference holds only until the next
    // action is added or removed.
    bindings.push_back(Binding{std::string(action), {}, {}});
    return bindings.back();
}

void InputActions::Bind(std::string_view action, Key key) {
    Binding& b = FindOrAdd(action);
    if (std::find(b.Keys.begin(), b.Keys.end(), key) == b.Keys.end()) b.Keys.push_back(key);
}

void InputActions::Bind(std::string_view action, PadButton button) {
    Binding& b = FindOrAdd(action);
    if (std::find(b.Buttons.begin(), b.Buttons.end(), button) == b.Buttons.end()) b.Buttons.push_back(button);
}

void InputActions::Unbind(std::string_view action) {
    std::erase_if(bindings, [&](const Binding& b) { return b.Name == action; });
}

std::vector<std::string> InputActions::ActionNames() const {
    std::vector<std::string> names;
    for (const Binding& b : bindings) names.push_back(b.Name);
    return names;
}

bool InputActions::IsHeld(std::string_view action) const {
    const Binding* b = Find(action);
    if (!b) return false;
    for (Key k : b->Keys)
        if (input.IsKeyHeld(k)) return true;
    for (PadButton p : b->Buttons)
        if (input.IsPadButtonHeld(p)) return true;
    return false;
}

bool InputActions::WasPressed(std::string_view action) const {
    const Binding* b = Find(action);
    if (!b) return false;
    for (Key k : b->Keys)
        if (input.WasKeyPressed(k)) return true;
    for (PadButton p : b->Buttons)
        if (input.WasPadButtonPressed(p)) return true;
    return false;
}

bool InputActions::WasReleased(std::string_view action) const {
    const Binding* b = Find(action);
    // With Space and South both down, letting go of Space alone is no release.
    if (!b || IsHeld(action)) return false;
    for (Key k : b->Keys)
        if (input.WasKeyReleased(k)) return true;
    for (PadButton p : b->Buttons)
        if (input.WasPadButtonReleased(p)) return true;
    return false;
}

}  // namespace hideout
