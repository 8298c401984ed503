#pragma once
// The movement stick of an automatic player (the sims' and the tests'): it pushes the stick the
// way a thumb would (InputSystem's stick override, read through UserInputZuro like a finger, a
// key or a pad), so the player's own controller walks the character. Directions are in the world
// and turned into the stick's frame by the follow camera's pivot (its forward is the stick's up).
//
//   AutoStick stick;                               // one per automatic player
//   if (stick.SteerTo(world, pivot, here, goal, 0.6f)) ...   // arrived: the stick is let go
//   stick.Push(world, pivot, away);               // straight that way
//   stick.Release(world);
#include "platform/core/MathTypes.h"
#include "platform/nav/NavTypes.h"

namespace hideout {

class GameObject;
class World;

class AutoStick {
public:
    // Path corners count as passed this close (metres); paths are asked for again this often.
    static constexpr float CornerReached = 0.35f;
    float RepathSeconds = 0.5f;

    // Pushes the stick fully towards `worldDirection` as seen from `view` (none: the world's
    // +z is up); a zero direction lets go.
    void Push(World& world, const GameObject* view, const Vector3& worldDirection);
    // Walks along a path over the areas of `areaMask` to `to`; true (and the stick let go) once
    // within `radius` metres across.
    bool SteerTo(World& world, const GameObject* view, const Vector3& here, const Vector3& to, float radius,
                 int areaMask);
    void Release(World& world);
    // Forgets the path (a new match, a teleport).
    void Reset();
    bool Held() const { return held; }
    // The corner walked to now, or the goal.
    const Vector3& NextCorner() const { return next; }

private:
    NavMeshPath path;
    size_t corner = 0;
    Vector3 pathGoal{0.f};
    Vector3 next{0.f};
    double repathAt = 0;
    bool held = false;
};

}  // namespace hideout
