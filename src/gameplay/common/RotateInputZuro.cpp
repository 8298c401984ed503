/*
 * Turns finger positions into steps against prePos, which each drag moves on: x at 100, 104, 110
 * publishes 4, then 6.
 */
#include "gameplay/common/RotateInputZuro.h"

namespace hideout {

void RotateInputZuro::OnBeginTouch(const Vector2& pos) {
    prePos = pos;
    Publish(Vector2(0));
}

void RotateInputZuro::OnDrag(const Vector2& pos) {
    Publish(pos - prePos);
    prePos = pos;
}

void RotateInputZuro::OnStationary(const Vector2& /*pos*/) { Publish(Vector2(0)); }

void RotateInputZuro::OnEndTouch() { Publish(Vector2(0)); }

}  // namespace hideout
