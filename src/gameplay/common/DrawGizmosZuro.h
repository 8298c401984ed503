#pragma once
// A debugging aid: a sphere of `size` and `gizmosColor` at its object, for seeing authored points
// (spawn points, spots, item points). Nothing is drawn in play; the development views switch
// gizmos on for the whole world (the tour's G key) with DrawGizmosZuro::SetShown.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace hideout {

class MeshRenderer;
class World;

class DrawGizmosZuro : public Component {
public:
    DrawGizmosZuro() = default;
    DrawGizmosZuro(const DrawGizmosZuro& other) : Component(other), size(other.size), gizmosColor(other.gizmosColor) {}

    float size = 1.f;  // diameter, metres
    Color gizmosColor{1.f, 1.f, 1.f, 0.6f};

    // Whether the gizmos of `world` are drawn (off unless a development view turns them on).
    static bool IsShown(World& world);
    static void SetShown(World& world, bool on);

    bool IsDrawn() const;
    void LateUpdate() override;

private:
    Handle<MeshRenderer> sphere;
};

}  // namespace hideout
