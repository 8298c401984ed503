#pragma once
// A burst of confetti over a screen (the win screen's celebration): `pieces` small coloured
// strips burst out of a point near the top of the element, tumble and fall past its bottom edge
// in `time` seconds, fading out at the end. Real time; the strips take no touches. Play starts
// a new burst (a running one starts over); hiding the element stops it.
//
// Template kind "Confetti": {"pieces": 36, "time": 3.2, "origin": [0.5, 0.78] (a point of the
// element as fractions of its size)}.
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class UIComponentTypes;
class UIImage;

class ConfettiEffectKesto : public BaseUIComp {
public:
    int pieces = 36;
    float time = 3.2f;
    Vector2 origin{0.5f, 0.78f};

    void Play();
    bool IsPlaying() const { return burst.IsActive(); }

    void OnDisable() override;

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    struct Piece {
        Handle<RectTransform> Rect;
        Handle<UIImage> Image;
        Vector2 Velocity;  // units a second
        float Spin = 0;    // degrees a second
    };
    void MakePieces();
    void Place(float t);
    void HidePieces();

    std::vector<Piece> made;
    TweenHandle burst;
    float progress = 0;
    uint64_t bursts = 0;
};

}  // namespace hideout
