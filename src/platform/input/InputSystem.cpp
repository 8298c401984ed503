/*
 * Turns injected input events into a frame-by-frame state of touches, keys, pad and stick. The
 * injection calls only append to one queue; nothing they add shows until the Input phase hook runs
 * BeginFrame. That clears the one-frame marks, takes the queue and passes each event to Apply,
 * which either changes the state or puts the event on the list that becomes the next queue.
 * ApplyTouch and ApplyButton make that choice by returning false when the channel already shows a
 * change that this event would hide.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/core/Log.h"

namespace hideout {

namespace {
size_t Index(Key key) { return static_cast<size_t>(key); }
// Count itself fails the test, so a key that passes can index the arrays.
bool ValidKey(Key key) { return static_cast<int>(key) >= 0 && static_cast<int>(key) < KeyCount; }
bool ValidButton(PadButton b) { return static_cast<int>(b) >= 0 && static_cast<int>(b) < PadButtonCount; }
bool ValidAxis(PadAxis a) { return static_cast<int>(a) >= 0 && static_cast<int>(a) < PadAxisCount; }
bool IsTrigger(PadAxis a) { return a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger; }
// Began is left out: a finger in its first frame may not move or lift until the next one.
bool IsHeldPhase(TouchPhase p) { return p == TouchPhase::Stationary || p == TouchPhase::Moved; }
// Clamps each axis by itself, not the length: (1, 1) stays as it is, about 1.41 long.
Vector2 ClampStick(const Vector2& v) { return glm::clamp(v, Vector2(-1.f), Vector2(1.f)); }
}  // namespace

// Channels (fingers, keys) that already have an event waiting for the next frame: every later
// event on them waits too, so their order is kept.
struct InputSystem::FrameBlocks {
    std::set<int> Fingers;
    std::array<bool, KeyCount> Keys{};
    std::array<bool, PadButtonCount> PadButtons{};
};

InputSystem::InputSystem(World& w) : world(w) {
    // The hook captures this, so the destructor has to remove it before the object goes away;
    // world must still be alive then.
    hookId = world.AddPhaseHook(
        Phase::Input, [this] { BeginFrame(); }, HookOrder);
}

InputSystem::~InputSystem() { world.RemovePhaseHook(hookId); }

// The pointer leads into the touches vector, which BeginFrame erases from and appends to, so don't
// keep it past the current frame.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& t : touches)
        if (t.FingerId == fingerId) return &t;
    return nullptr;
}

Touch* InputSystem::FindMutable(int fingerId) {
    for (Touch& t : touches)
        if (t.FingerId == fingerId) return &t;
    return nullptr;
}

// The range check comes first and short-circuits, so an invalid key reads as false instead of
// indexing outside the array.
bool InputSystem::IsKeyHeld(Key key) const { return ValidKey(key) && keys.Held[Index(key)]; }
bool InputSystem::WasKeyPressed(Key key) const { return ValidKey(key) && keys.Pressed[Index(key)]; }
bool InputSystem::WasKeyReleased(Key key) const { return ValidKey(key) && keys.Released[Index(key)]; }

bool InputSystem::IsPadButtonHeld(PadButton b) const {
    return ValidButton(b) && padButtons.Held[static_cast<size_t>(b)];
}
bool InputSystem::WasPadButtonPressed(PadButton b) const {
    return ValidButton(b) && padButtons.Pressed[static_cast<size_t>(b)];
}
bool InputSystem::WasPadButtonReleased(PadButton b) const {
    return ValidButton(b) && padButtons.Released[static_cast<size_t>(b)];
}
float InputSystem::PadAxisValue(PadAxis a) const { return ValidAxis(a) ? padAxes[static_cast<size_t>(a)] : 0.f; }

// The override is stored as given and clamped here on reading, as is the computed value.
Vector2 InputSystem::Stick() const { return ClampStick(stickOverride ? *stickOverride : computedStick); }

void InputSystem::InjectTouch(int fingerId, TouchAction action, std::optional<Vector2> position) {
    if (fingerId < 0 || fingerId > MaxFingerId) {
        Log::Error("InputSystem::InjectTouch: finger id " + std::to_string(fingerId) + " is outside 0.." +
                   std::to_string(MaxFingerId));
        return;
    }
    // ApplyTouch dereferences the position of a down or move without checking, so one without a
    // position must not reach the queue.
    if ((action == TouchAction::Down || action == TouchAction::Move) && !position) {
        Log::Error("InputSystem::InjectTouch: a touch down or move needs a position");
        return;
    }
    Pending e{EventKind::Touch};
    e.FingerId = fingerId;
    e.Action = action;
    e.Position = position;
    queue.push_back(e);
}

void InputSystem::InjectKey(Key key, bool down) {
    // Apply indexes its arrays with the queued key unchecked; this is the only range check on the
    // way in.
    if (!ValidKey(key)) {
        Log::Error("InputSystem::InjectKey: not a key");
        return;
    }
    Pending e{EventKind::Key};
    e.KeyValue = key;
    e.Down = down;
    queue.push_back(e);
}

void InputSystem::InjectPadButton(PadButton button, bool down) {
    if (!ValidButton(button)) {
        Log::Error("InputSystem::InjectPadButton: not a pad button");
        return;
    }
    Pending e{EventKind::PadButton};
    e.Button = button;
    e.Down = down;
    queue.push_back(e);
}

void InputSystem::InjectPadAxis(PadAxis axis, float value) {
    if (!ValidAxis(axis)) {
        Log::Error("InputSystem::InjectPadAxis: not a pad axis");
        return;
    }
    Pending e{EventKind::PadAxis};
    e.Axis = axis;
    // A NaN would pass through clamp unchanged, so non-finite values become 0 first; that includes
    // infinity, which gives 0 and not 1. A trigger value of -0.5 becomes 0, a stick keeps it.
    e.Value = std::isfinite(value) ? std::clamp(value, IsTrigger(axis) ? 0.f : -1.f, 1.f) : 0.f;
    queue.push_back(e);
}

void InputSystem::InjectLookDrag(const Vector2& pixels) {
    // Drags are summed, so a single NaN would spoil the whole frame's total.
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        Log::Error("InputSystem::InjectLookDrag: the drag is not a finite number");
        return;
    }
    Pending e{EventKind::Look};
    e.Position = pixels;
    queue.push_back(e);
}

// Queued like the events, so it takes its turn among them, unlike SetStickValue. An empty Position
// in the queued event means the override is let go.
void InputSystem::SetStickOverride(std::optional<Vector2> direction) {
    Pending e{EventKind::Stick};
    e.Position = direction;
    queue.push_back(e);
}

void InputSystem::ReleaseAll() { queue.push_back(Pending{EventKind::ReleaseAll}); }

void InputSystem::BeginFrame() {
    // Last frame's one-frame phases end; everything still held starts the frame Stationary.
    std::erase_if(touches,
                  [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    // Runs after the erase: resetting phases first would turn Ended and Canceled touches back into
    // held ones that nobody lifts.
    for (Touch& t : touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = Vector2(0);
    }
    // Only the one-frame marks are cleared. Held and the pad axes carry over until an event
    // changes them.
    keys.Pressed.fill(false);
    keys.Released.fill(false);
    padButtons.Pressed.fill(false);
    padButtons.Released.fill(false);
    lookDrag = Vector2(0);

    std::vector<Pending> events;
    // The swap leaves queue empty and lets the loop walk a local vector, so an injection made
    // meanwhile cannot invalidate the iteration.
    events.swap(queue);
    std::vector<Pending> later;
    FrameBlocks blocks;
    for (const Pending& e : events) Apply(e, blocks, later);
    // Anything injected while applying (none today) stays behind what had to wait.
    later.insert(later.end(), queue.begin(), queue.end());
    queue = std::move(later);
}

void InputSystem::Apply(const Pending& e, FrameBlocks& blocks, std::vector<Pending>& later) {
    switch (e.Kind) {
        case EventKind::Touch:
            // The block is tested first, so a channel with a waiting event takes no more this
            // frame. For a held key with up, down, up queued, the first up applies and the down
            // waits. Without the block the second up would be swallowed as an up of a released
            // key, and next frame's down would leave the key held.
            if (blocks.Fingers.count(e.FingerId) || !ApplyTouch(e)) {
                blocks.Fingers.insert(e.FingerId);
                later.push_back(e);
            }
            break;
        case EventKind::Key:
            if (blocks.Keys[Index(e.KeyValue)] || !ApplyButton(keys, Index(e.KeyValue), e.Down)) {
                blocks.Keys[Index(e.KeyValue)] = true;
                later.push_back(e);
            }
            break;
        case EventKind::PadButton: {
            const auto b = static_cast<size_t>(e.Button);
            if (blocks.PadButtons[b] || !ApplyButton(padButtons, b, e.Down)) {
                blocks.PadButtons[b] = true;
                later.push_back(e);
            }
            break;
        }
        case EventKind::PadAxis:
            // Axes have no blocks: a later value overwrites an earlier one, and values in between
            // are not seen.
            padAxes[static_cast<size_t>(e.Axis)] = e.Value;
            break;
        case EventKind::Look:
            lookDrag += *e.Position;
            break;
        case EventKind::Stick:
            stickOverride = e.Position;
            break;
        case EventKind::ReleaseAll: {
            // A finger or key that is held now, or that has events waiting, ends after them.
            std::set<int> fingers = blocks.Fingers;
            for (const Touch& t : touches)
                if (t.Phase != TouchPhase::Ended && t.Phase != TouchPhase::Canceled) fingers.insert(t.FingerId);
            // Each release goes back through Apply as an ordinary event, so it obeys the same
            // waiting rules: a finger that Began this frame is canceled in the next. The ids come
            // from a separate set because Apply may add to blocks.Fingers meanwhile.
            for (int id : fingers) {
                Pending cancel{EventKind::Touch};
                cancel.FingerId = id;
                cancel.Action = TouchAction::Cancel;
                Apply(cancel, blocks, later);
            }
            for (int k = 0; k < KeyCount; ++k) {
                // A key that is up but blocked may have a down waiting, so it needs an up queued
                // behind it too.
                if (!keys.Held[static_cast<size_t>(k)] && !blocks.Keys[static_cast<size_t>(k)]) continue;
                Pending up{EventKind::Key};
                up.KeyValue = static_cast<Key>(k);
                up.Down = false;
                Apply(up, blocks, later);
            }
            for (int b = 0; b < PadButtonCount; ++b) {
                if (!padButtons.Held[static_cast<size_t>(b)] && !blocks.PadButtons[static_cast<size_t>(b)]) continue;
                Pending up{EventKind::PadButton};
                up.Button = static_cast<PadButton>(b);
                up.Down = false;
                Apply(up, blocks, later);
            }
            // Takes effect at once, as axis events do not wait; axis events queued after the
            // release still apply on top.
            padAxes.fill(0.f);
            break;
        }
    }
}

// Down, up, down of one finger within a frame spreads over three: Began, then Ended, then Began
// again once BeginFrame has erased the ended touch.
bool InputSystem::ApplyTouch(const Pending& e) {
    Touch* t = FindMutable(e.FingerId);
    const bool changedThisFrame = t && !IsHeldPhase(t->Phase);  // Began, Ended or Canceled
    switch (e.Action) {
        case TouchAction::Down:
            if (!t) {
                touches.push_back(Touch{e.FingerId, TouchPhase::Began, *e.Position, Vector2(0), *e.Position});
                return true;
            }
            if (changedThisFrame) return false;
            [[fallthrough]];  // already held: a down we missed the up of is just a move
        case TouchAction::Move:
            if (!t) return true;
            if (changedThisFrame) return false;
            if (*e.Position != t->Position) {
                // Adds up all moves of the frame: x going 10 to 13 to 18 leaves a delta of 8. A
                // move to the same position keeps the phase Stationary.
                t->DeltaPosition += *e.Position - t->Position;
                t->Position = *e.Position;
                t->Phase = TouchPhase::Moved;
            }
            return true;
        case TouchAction::Up:
        case TouchAction::Cancel:
            if (!t) return true;
            // The game must see Began for one frame, so the lift waits.
            if (t->Phase == TouchPhase::Began) return false;
            if (changedThisFrame) return true;  // already lifted this frame
            // Travel since the last move is still counted in the delta, though the phase will say
            // Ended or Canceled.
            if (e.Position) {
                t->DeltaPosition += *e.Position - t->Position;
                t->Position = *e.Position;
            }
            t->Phase = e.Action == TouchAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
    }
    return true;
}

// Allows one visible edge per frame. A tap queued whole gives Pressed and Held in the first frame,
// then Released without Held in the next. True means the event is used up, even if it changed
// nothing.
template <size_t N>
bool InputSystem::ApplyButton(ButtonStates<N>& s, size_t k, bool down) {
    if (down) {
        if (s.Released[k]) return false;
        // A repeated down of a held key sets no second Pressed.
        if (!s.Held[k]) s.Held[k] = s.Pressed[k] = true;
        return true;
    }
    if (s.Pressed[k]) return false;
    if (s.Held[k]) {
        s.Held[k] = false;
        s.Released[k] = true;
    }
    return true;
}

}  // namespace hideout
