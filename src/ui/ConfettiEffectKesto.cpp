/*
 * Throws coloured strips from one point and moves them by a formula instead of step by step. Play
 * makes the strips on first use, gives each a random velocity and spin, and starts one tween that
 * runs `progress` from 0 to 1. Each tween step calls Place, which computes every strip's position
 * from the elapsed time alone, so frame rate does not change the paths. The strips are kept and
 * reused; completion and OnDisable both hide them.
 */
#include "ui/ConfettiEffectKesto.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UIComponentSpec.h"
#include "platform/ui/UIComponentTypes.h"
#include "platform/ui/UIImage.h"

namespace hideout {

namespace {
constexpr float Gravity = 700.f;  // units a second squared
const Color Palette[] = {Color::Hex(0xFF5252), Color::Hex(0xFFD740), Color::Hex(0x69F0AE),
                         Color::Hex(0x40C4FF), Color::Hex(0xE040FB), Color::Hex(0xFFAB40)};
}  // namespace

// Runs once it has made strips, so changing `pieces` after that does not change their number.
void ConfettiEffectKesto::MakePieces() {
    if (!made.empty()) return;
    World& world = GetWorld();
    const auto strip = SpriteAtlas::Of(world).Get("white");
    for (int i = 0; i < pieces; ++i) {
        GameObject* go = world.CreateGameObject("Piece" + std::to_string(i), &GetTransform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSize({14.f, 26.f});
        auto* img = go->AddComponent<UIImage>();
        img->SetSprite(strip);
        img->RaycastTarget = false;
        go->SetActive(false);
        made.push_back({rt, img, {0, 0}, 0});
    }
}

// The seed grows by one with each call, so successive bursts differ, yet the nth burst is the same
// for every instance.
void ConfettiEffectKesto::Play() {
    MakePieces();
    burst.Kill();
    // The same burst every time: the world's random numbers are the match's, not the decoration's.
    Random random(0xC0FFEEull + bursts++);
    for (size_t i = 0; i < made.size(); ++i) {
        Piece& p = made[i];
        const float angle = random.Range(-160.f, -20.f) * math::Deg2Rad;
        const float speed = random.Range(300.f, 800.f);
        // The angles lie between -160 and -20 degrees, so their sine is negative and the minus
        // sign sends every strip upwards at first.
        p.Velocity = {std::cos(angle) * speed, -std::sin(angle) * speed};
        p.Spin = random.Range(-540.f, 540.f);
        if (UIImage* img = p.Image.Get()) img->SetColor(Palette[i % std::size(Palette)]);
        if (RectTransform* rt = p.Rect.Get()) rt->GetGameObject().SetActive(true);
    }
    // The tween starts from this value; left at 1 by a finished burst, it would have no way to go.
    // Place(0) then moves the strips off their old positions before the first tween step.
    progress = 0;
    Place(0);
    burst = TweenManager::Of(GetWorld())
                .To([this] { return progress; },
                    [this](float t) {
                        progress = t;
                        Place(t);
                    },
                    1.f, time)
                .SetEase(Ease::Linear)
                .SetUpdate(true)
                .SetTarget(*this)
                .OnComplete([this] { HidePieces(); });
}

void ConfettiEffectKesto::Place(float t) {
    const RectTransform* self = GetComponent<RectTransform>();
    const Vector2 size = self ? self->RectSize() : Vector2{720, 1280};
    // Offset from the element's middle: with 720 x 1280 and the origin (0.5, 0.78) it is (0,
    // 358.4).
    const Vector2 start{(origin.x - 0.5f) * size.x, (origin.y - 0.5f) * size.y};
    const float s = t * time;
    // Opaque for the first three quarters, then a linear fade: t = 0.9 gives 0.1 / 0.25 = 0.4.
    const float alpha = t < 0.75f ? 1.f : std::max(0.f, (1.f - t) / 0.25f);
    for (Piece& p : made) {
        RectTransform* rt = p.Rect.Get();
        if (!rt) continue;
        rt->AnchoredPosition = start + p.Velocity * s + Vector2{0.f, -0.5f * Gravity * s * s};
        rt->GetTransform().SetLocalEulerAngles({0.f, 0.f, p.Spin * s});
        if (UIImage* img = p.Image.Get()) img->SetAlpha(alpha);
    }
}

void ConfettiEffectKesto::HidePieces() {
    for (Piece& p : made)
        if (RectTransform* rt = p.Rect.Get()) rt->GetGameObject().SetActive(false);
}

// A killed burst does not reach its completion callback, so the strips have to be hidden here as
// well.
void ConfettiEffectKesto::OnDisable() {
    burst.Kill();
    HidePieces();
}

void ConfettiEffectKesto::RegisterTemplateKind(UIComponentTypes& types) {
    types.Register("Confetti", {"pieces", "time", "origin"}, [](UIComponentSpec& spec) {
        auto* c = spec.Add<ConfettiEffectKesto>();
        if (auto v = spec.Number("pieces")) c->pieces = std::clamp(static_cast<int>(*v), 0, 200);
        // The lower limit keeps the burst from having no length.
        if (auto v = spec.Number("time")) c->time = std::max(0.1f, *v);
        if (auto v = spec.Vec2("origin")) c->origin = *v;
    });
}

}  // namespace hideout
