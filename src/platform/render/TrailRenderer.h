#pragma once
// A ribbon left behind a moving object (bullets): while Emitting, the object's position is
// recorded each LateUpdate once it has moved MinVertexDistance from the last recorded point;
// points older than Time seconds are dropped. The ribbon runs from the object (t = 0) through
// the points to the oldest (t = 1) and faces the camera; Width and Colors are read at t.
// Runs on game time (time scale 0 freezes it). Clear() forgets every point (a pooled bullet
// that is fired again must not draw a streak from where it was).
#include <memory>
#include <vector>

#include "platform/render/DynamicRenderer.h"
#include "platform/render/FloatCurve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hideout {

class TrailRenderer : public DynamicRenderer {
public:
    struct Point {
        Vector3 Position;
        float Birth;  // trail clock, seconds
    };

    TrailRenderer();
    // Copies the settings; the copy starts without points.
    TrailRenderer(const TrailRenderer& other);

    // Seconds a point stays.
    float Time = 0.3f;
    // Metres across, along the ribbon (0 at the object, 1 at the oldest point).
    FloatCurve Width = FloatCurve::Linear(0.2f, 0.f);
    Gradient Colors = Gradient::Between(Color::White(), Color{1, 1, 1, 0});
    float MinVertexDistance = 0.1f;
    bool Emitting = true;
    // Blending of the ribbon; a texture is stretched along it (u from head to tail).
    bool Additive = false;
    std::shared_ptr<Texture> RibbonTexture;

    void SetWidth(float start, float end) { Width = FloatCurve::Linear(start, end); }
    void Clear();
    // Recorded points, oldest first (the object's live position is not among them).
    const std::vector<Point>& Points() const { return points; }
    int PointCount() const { return static_cast<int>(points.size()); }
    // The trail's clock (seconds of game time since it was enabled).
    float Now() const { return now; }
    // The ribbon built by the last Collect (world space), for tests and tools.
    const Mesh& RibbonMesh() const { return *mesh; }

    // Records and drops points; LateUpdate calls it with the frame's game time (0 does nothing).
    void Advance(float seconds);

    void OnEnable() override;
    void LateUpdate() override;
    void Collect(const RenderView& view, RenderQueue& queue) override;

private:
    std::vector<Point> points;
    std::shared_ptr<Mesh> mesh;
    Material material;
    float now = 0;
};

}  // namespace hideout
