#pragma once
// What the map tours (hideout --tour 1 to 6) share: the strip at the top with the map, the view and
// the keys, and the gizmos on the point lists.
#include <cstdint>
#include <string>

#include "platform/core/MathTypes.h"

namespace hideout {

class Transform;
class World;

class TourParts {
public:
    // Draws the strip on the 2D layer: `title` large, then the keys (`narrow` on a portrait screen).
    static void DrawHeader(World& world, const std::string& title, const char* wide, const char* narrow);
    // A gizmo sphere of `size` at `at` (shown with DrawGizmosZuro::SetShown, the G key).
    static void AddGizmo(World& world, Transform& parent, const Vector3& at, float size, uint32_t colour);
};

}  // namespace hideout
