/*
 * Stores text scale and reduced motion for a world; the static readers fall back to defaults
 * instead of creating the service, and the setters raise Changed only when the stored value
 * differs.
 */
#include "platform/ui/UIPreferences.h"

#include <algorithm>
#include <cmath>

namespace hideout {

float UIPreferences::TextScaleOf(const World& world) {
    const auto* prefs = world.FindService<UIPreferences>();
    return prefs ? prefs->textScale : 1.f;
}

bool UIPreferences::ReducedMotionOf(const World& world) {
    const auto* prefs = world.FindService<UIPreferences>();
    return prefs && prefs->reducedMotion;
}

void UIPreferences::SetTextScale(float scale) {
    // NaN would pass through clamp and never equal the stored value, so anything not finite
    // becomes 1; 3 becomes 2.
    const float s = std::isfinite(scale) ? std::clamp(scale, MinTextScale, MaxTextScale) : 1.f;
    if (s == textScale) return;
    textScale = s;
    Changed.Raise();
}

void UIPreferences::SetReducedMotion(bool on) {
    if (on == reducedMotion) return;
    reducedMotion = on;
    Changed.Raise();
}

}  // namespace hideout
