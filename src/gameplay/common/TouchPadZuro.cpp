/*
 * Runs a floating joystick: the first touch fixes the centre in prePos, and later reports publish
 * the unit direction from it. Start has to come before any drag, since it takes maxRadius from the
 * pad's width. The touch handlers leave their picture state in Pad and Thumb, which LateUpdate
 * draws with textures made on first use.
 */
#include "gameplay/common/TouchPadZuro.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace hideout {

namespace {

constexpr int kTextureSize = 128;

// A white round picture with soft edges: a ring of `inner`..1 of the radius, or a disc (inner 0).
std::shared_ptr<Texture> RoundTexture(float inner) {
    auto tex = std::make_shared<Texture>(kTextureSize, kTextureSize);
    std::vector<uint8_t> px(static_cast<size_t>(kTextureSize * kTextureSize * 4));
    const float half = kTextureSize * 0.5f;
    const float edge = 1.5f / half;  // about a pixel and a half of blur at full size
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            // Measured from the pixel's centre as a share of the radius: 1 is the rim, and the
            // corners, beyond 1, clamp to alpha 0.
            const float r = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            float a = std::clamp((1.f - r) / edge, 0.f, 1.f);
            // For inner 0.8 the alpha climbs from 0 at r = 0.8 to full at about 0.823, as edge is
            // 1.5 / 64.
            if (inner > 0.f) a *= std::clamp((r - inner) / edge, 0.f, 1.f);
            uint8_t* p = &px[static_cast<size_t>((y * kTextureSize + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.f));
        }
    tex->Write(0, 0, kTextureSize, kTextureSize, px.data());
    return tex;
}

}  // namespace

Vector2 TouchPadZuro::Direction(const Vector2& from, const Vector2& to) {
    const Vector2 d = to - from;
    const float length = glm::length(d);
    return length > MinMove ? d / length : Vector2(0);
}

void TouchPadZuro::Start() {
    maxRadius = Pad.Width * 0.5f;
    Pad.Shown = Thumb.Shown = false;
}

void TouchPadZuro::OnBeginTouch(const Vector2& pos) {
    Pad.Position = Thumb.Position = pos;
    Pad.Shown = Thumb.Shown = true;
    prePos = pos;
    Publish(Vector2(0));
}

void TouchPadZuro::OnDrag(const Vector2& pos) {
    const Vector2 u = Direction(prePos, pos);
    // prePos stays at the first touch. With maxRadius 150, a finger 200 pixels to the right puts
    // the thumb at 150.
    Thumb.Position = glm::length(pos - prePos) > maxRadius ? prePos + u * maxRadius : pos;
    Publish(u);
}

void TouchPadZuro::OnStationary(const Vector2& pos) { Publish(Direction(prePos, pos)); }

void TouchPadZuro::OnEndTouch() {
    Pad.Shown = Thumb.Shown = false;
    Publish(Vector2(0));
}

void TouchPadZuro::LateUpdate() {
    if (DrawOnCanvas && (Pad.Shown || Thumb.Shown)) Draw();
}

void TouchPadZuro::Draw() {
    auto* render = GetWorld().FindService<RenderSystem>();
    if (!render) return;
    if (!ring) ring = RoundTexture(0.8f);
    if (!disc) disc = RoundTexture(0.f);
    const float screenHeight = static_cast<float>(GetWorld().Service<Screen>().Height());
    auto draw = [&](const TouchPadImage& image, const std::shared_ptr<Texture>& tex) {
        if (!image.Shown) return;
        const Vector2 c = LocalToScreen(image.Position);
        const float h = image.Width * 0.5f;
        // Flips y and steps back half a width to the top-left corner: screen height 1000, c.y 300
        // and width 200 give a top of 600.
        render->Canvas().FillRect({c.x - h, screenHeight - c.y - h, image.Width, image.Width}, image.Tint, tex);
    };
    draw(Pad, ring);
    draw(Thumb, disc);
}

}  // namespace hideout
