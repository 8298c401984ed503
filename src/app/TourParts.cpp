/*
 * Draws the tours' header strip and creates their point markers. Both work on the world passed in
 * and keep no state, so the strip must be drawn anew each frame.
 */
#include "app/TourParts.h"

#include <algorithm>

#include "gameplay/common/DrawGizmosZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

void TourParts::DrawHeader(World& world, const std::string& title, const char* wide, const char* narrow) {
    auto* render = world.FindService<RenderSystem>();
    // Without a render system there is nothing to draw on.
    if (!render) return;
    const Screen& screen = world.Service<Screen>();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    // All measures follow from this size: a 1280 by 720 screen gives 25.2, so a strip about 83
    // high.
    const float size = std::clamp(std::min(w, h) * 0.035f, 13.f, 30.f);
    Canvas2D& c = render->Canvas();
    c.FillRect({0, 0, w, size * 3.3f}, Color{0.06f, 0.08f, 0.16f, 0.62f});
    c.DrawText(title, {w * 0.5f, size * 0.35f}, size * 1.2f, Color::Hex(0xFFD23F), TextAlign::Center);
    // A square screen counts as narrow.
    c.DrawText(w > h ? wide : narrow, {w * 0.5f, size * 1.9f}, size * 0.72f, Color::White(), TextAlign::Center);
}

void TourParts::AddGizmo(World& world, Transform& parent, const Vector3& at, float size, uint32_t colour) {
    GameObject* go = world.CreateGameObject("Gizmo point", &parent);
    go->transform.SetPosition(at);
    auto* gizmo = go->AddComponent<DrawGizmosZuro>();
    gizmo->size = size;
    gizmo->gizmosColor = Color::Hex(colour);
}

}  // namespace hideout
