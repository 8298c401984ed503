#pragma once
// The camera drag area: publishes how far the finger moved since the last report (pixels), and
// (0, 0) when it begins, rests or ends.
#include "gameplay/common/BaseInputZuro.h"

namespace hideout {

class RotateInputZuro : public BaseInputZuro {
public:
    void OnBeginTouch(const Vector2& pos) override;
    void OnDrag(const Vector2& pos) override;
    void OnStationary(const Vector2& pos) override;
    void OnEndTouch() override;
};

}  // namespace hideout
