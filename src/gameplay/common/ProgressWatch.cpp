/*
 * Keeps one mark (time, place, distance, key) and counts stuck time from it, until progress or a
 * new key replaces the mark.
 */
#include "gameplay/common/ProgressWatch.h"

#include <algorithm>

namespace hideout {

void ProgressWatch::Watch(double now, const Vector3& here, bool hasTarget, const Vector3& to, int64_t key) {
    if (!hasTarget) {
        Reset();
        return;
    }
    target = to;
    const float d = math::Distance(here, to);
    // Slow progress adds up because the mark stays put: marked at 5 m, creeping to 4.6 m renews
    // it.
    if (!hasMark || key != markKey || d <= markDistance - Nearer || math::Distance(here, markPos) >= Moved) {
        hasMark = true;
        markTime = now;
        markPos = here;
        markDistance = d;
        markKey = key;
    }
    stuckSeconds = static_cast<float>(now - markTime);
    longestStuck = std::max(longestStuck, stuckSeconds);
}

void ProgressWatch::Reset(bool all) {
    hasMark = false;
    stuckSeconds = 0.f;
    if (all) longestStuck = 0.f;
}

}  // namespace hideout
