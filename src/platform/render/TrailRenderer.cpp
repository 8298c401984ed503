/*
 * Records where an object has been and turns those points into a camera-facing strip of triangles.
 * LateUpdate feeds game time to Advance, which moves the trail's clock, drops expired points and
 * may append the current position. Collect then rebuilds the mesh from the points, with the live
 * position as an extra head, and submits it in world space. The points stay in order of birth, and
 * both halves rely on that.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderView.h"

namespace hideout {

TrailRenderer::TrailRenderer() : mesh(std::make_shared<Mesh>()) { mesh->SetName("Trail"); }

// The copy gets a mesh of its own, since Collect rewrites the mesh in place and a shared one would
// show the other trail's ribbon.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : DynamicRenderer(o),
      Time(o.Time),
      Width(o.Width),
      Colors(o.Colors),
      MinVertexDistance(o.MinVertexDistance),
      Emitting(o.Emitting),
      Additive(o.Additive),
      RibbonTexture(o.RibbonTexture),
      mesh(std::make_shared<Mesh>()) {
    mesh->SetName("Trail");
}

void TrailRenderer::Clear() { points.clear(); }

void TrailRenderer::OnEnable() {
    DynamicRenderer::OnEnable();
    // A trail shown again (a pooled bullet) starts where its object is now.
    points.clear();
}

void TrailRenderer::Advance(float dt) {
    if (dt <= 0) return;  // a paused game neither records nor drops points
    now += dt;
    const float life = std::max(0.f, Time);
    // Points are appended in time order, so the first one still young enough ends the expired run
    // at the front.
    const auto expired =
        std::find_if(points.begin(), points.end(), [&](const Point& p) { return now - p.Birth <= life; });
    points.erase(points.begin(), expired);
    if (!Emitting) return;
    const Vector3 here = GetTransform().Position();
    if (points.empty() || glm::length(here - points.back().Position) >= MinVertexDistance)
        points.push_back({here, now});
}

void TrailRenderer::LateUpdate() { Advance(GetWorld().GetTime().DeltaTime()); }

void TrailRenderer::Collect(const RenderView& view, RenderQueue& queue) {
    const Vector3 head = GetTransform().Position();
    // The live position is left out when it sits on the newest point, which would make a segment
    // of no length. Once Emitting is off the ribbon ends at the last recorded point and ages away.
    const bool withHead = Emitting && (points.empty() || glm::length(head - points.back().Position) > 1e-4f);
    const size_t count = points.size() + (withHead ? 1 : 0);
    // The lower bound keeps the division by `life` below valid when Time is 0.
    const float life = std::max(1e-4f, Time);
    mesh->Edit([&](MeshArrays& a) {
        a.Positions.clear();
        a.Colors.clear();
        a.Uvs.clear();
        a.Normals.clear();
        a.Indices.clear();
        // The arrays are already cleared here, so too short a trail leaves no indices and nothing
        // is submitted.
        if (count < 2) return;
        // Vertex k runs from the head (k = 0) to the oldest point.
        auto at = [&](size_t k) -> const Vector3& {
            if (withHead) return k == 0 ? head : points[points.size() - k].Position;
            return points[points.size() - 1 - k].Position;
        };
        auto age = [&](size_t k) {
            if (withHead) return k == 0 ? 0.f : now - points[points.size() - k].Birth;
            return now - points[points.size() - 1 - k].Birth;
        };
        for (size_t k = 0; k < count; ++k) {
            const Vector3& p = at(k);
            // The direction spans both neighbours, so a bend is shared between its two segments;
            // at the ends it spans one segment.
            const Vector3 along = at(std::min(k + 1, count - 1)) - at(k > 0 ? k - 1 : 0);
            Vector3 side = glm::cross(along, view.Position - p);
            // The cross product vanishes when the ribbon runs straight at the camera; the view's
            // right axis then gives it a side.
            side = math::SqrMagnitude(side) > 1e-12f ? glm::normalize(side) : view.Right;
            // t follows age, not distance: with Time 0.3, a point 0.15 s old reads the curves at
            // 0.5.
            const float t = std::clamp(age(k) / life, 0.f, 1.f);
            const float half = std::max(0.f, Width.Evaluate(t)) * 0.5f;
            const Color c = Colors.Evaluate(t);
            a.Positions.push_back(p - side * half);
            a.Positions.push_back(p + side * half);
            a.Colors.push_back(c);
            a.Colors.push_back(c);
            a.Uvs.push_back({t, 1.f});
            a.Uvs.push_back({t, 0.f});
            if (k + 1 < count) {
                const auto i = static_cast<uint32_t>(k * 2);
                // Vertices 2k and 2k + 1 are the two edges at step k. For k = 1 the quad to the
                // next step is 2, 3, 5 and 2, 5, 4.
                a.Indices.insert(a.Indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
            }
        }
    });
    if (mesh->IndexCount() == 0) return;
    material.Lit = false;
    material.DoubleSided = true;
    material.Transparent = true;
    material.Additive = Additive;
    material.MainTexture = RibbonTexture;
    queue.Submit(*mesh, material, Matrix4(1.f), Color::White(), GetGameObject().Layer());
}

}  // namespace hideout
