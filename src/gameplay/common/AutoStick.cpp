/*
 * Turns world directions into a stick override. SteerTo keeps a path between calls, picks the
 * corner to head for and passes the direction to Push, so it must be called repeatedly until it
 * returns true. Reset drops the path but does not let go of the stick.
 */
#include "gameplay/common/AutoStick.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavWorld.h"

namespace hideout {

namespace {

Vector3 Flat(const Vector3& v) { return {v.x, 0.f, v.z}; }

}  // namespace

void AutoStick::Push(World& world, const GameObject* view, const Vector3& worldDirection) {
    Vector3 forward{0.f, 0.f, 1.f};
    if (view) forward = view->transform.Forward();
    forward = Flat(forward);
    // A view looking straight up or down has no horizontal forward to normalise, so +z stands in.
    if (math::SqrMagnitude(forward) < 1e-8f) forward = {0.f, 0.f, 1.f};
    forward = math::Normalized(forward);
    const Vector3 right = glm::cross(math::Up, forward);
    const Vector3 d = Flat(worldDirection);
    // With the view facing +x, right is -z, so a direction of +z becomes (-1, 0), full left.
    Vector2 stick{glm::dot(d, right), glm::dot(d, forward)};
    if (glm::dot(stick, stick) < 1e-8f) {
        Release(world);
        return;
    }
    world.Service<InputSystem>().SetStickOverride(glm::normalize(stick));
    held = true;
}

bool AutoStick::SteerTo(World& world, const GameObject* view, const Vector3& here, const Vector3& to, float radius,
                        int areaMask) {
    if (math::Distance(Flat(here), Flat(to)) <= radius) {
        Release(world);
        return true;
    }
    const double now = world.GetTime().TimeD();
    if (now >= repathAt || math::Distance(pathGoal, to) > 0.5f || path.Corners.empty()) {
        NavWorld::Of(world).CalculatePath(here, to, areaMask, path);
        corner = 1;
        pathGoal = to;
        repathAt = now + RepathSeconds;
    }
    // A loop, so several close corners can be passed in one call; after the last, the goal itself
    // is the target.
    while (corner < path.Corners.size() && math::Distance(Flat(here), Flat(path.Corners[corner])) < CornerReached)
        ++corner;
    next = corner < path.Corners.size() ? path.Corners[corner] : to;
    Push(world, view, next - here);
    return false;
}

void AutoStick::Release(World& world) {
    // Clears the override only if this object set one.
    if (held) world.Service<InputSystem>().SetStickOverride(std::nullopt);
    held = false;
}

void AutoStick::Reset() {
    path.Clear();
    corner = 0;
    repathAt = 0;
}

}  // namespace hideout
