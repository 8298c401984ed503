#pragma once
// The player's reading and motion preferences, for every canvas of the world:
//   TextScale      every UIText is drawn at FontSize x TextScale, grown only as far as its
//                  rectangle allows and never below FontSize (see UIText), so a layout made for
//                  1.0 still fits at 1.5; clamped to [MinTextScale, MaxTextScale]
//   ReducedMotion  widgets that move for effect move less or not at all (pop-ups fade instead of
//                  sliding, decorative loops stand still); each widget reads it when it starts
// A world service; the game sets both from its saved settings. Changed is raised after a change.
#include "platform/core/Event.h"
#include "platform/core/World.h"

namespace hideout {

class UIPreferences : public WorldService {
public:
    static constexpr float MinTextScale = 0.5f;
    static constexpr float MaxTextScale = 2.f;

    explicit UIPreferences(World&) {}

    static UIPreferences& Of(World& world) { return world.Service<UIPreferences>(); }
    // The world's values without creating the service: 1 and false when it has none.
    static float TextScaleOf(const World& world);
    static bool ReducedMotionOf(const World& world);

    float TextScale() const { return textScale; }
    void SetTextScale(float scale);
    bool ReducedMotion() const { return reducedMotion; }
    void SetReducedMotion(bool on);

    Event<> Changed;

private:
    float textScale = 1.f;
    bool reducedMotion = false;
};

}  // namespace hideout
