/*
 * Tests a point in screen pixels, not local coordinates, against the touch area.
 */
#include "gameplay/common/BaseInputZuro.h"

namespace hideout {

bool BaseInputZuro::CheckTouchRect(const Vector2& p) const {
    return p.x >= Rect.X && p.x <= Rect.X + Rect.Width && p.y >= Rect.Y && p.y <= Rect.Y + Rect.Height;
}

}  // namespace hideout
