#pragma once
// A sprite or a plain colour filling the element's rectangle.
//   Simple   the sprite stretched over the rectangle (PreserveAspect fits it inside instead,
//            placed by the pivot)
//   Sliced   nine-slice: the sprite's borders keep their size (scaled by the canvas), the middle
//            stretches; borders shrink together when the rectangle is smaller than both
//   Filled   only FillAmount (0..1) of it is drawn: Horizontal from the Left or Right, Vertical
//            from the Bottom or Top, Radial360 from the Bottom, Right, Top or Left edge's middle,
//            clockwise or not (progress bars, timers, cool-down rings)
// Without a sprite the rectangle is filled with the colour.
// A radial fill is drawn as true wedges (convex pieces of at most a quarter turn), so its edges
// are straight at any angle.
#include <memory>
#include <string>

#include "platform/ui/Sprite.h"
#include "platform/ui/UIGraphic.h"

namespace hideout {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 all four (where the sweep starts).
enum class FillOrigin { Left, Right, Bottom, Top };

class UIImage : public UIGraphic {
public:
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    FillOrigin Origin = FillOrigin::Left;
    bool Clockwise = true;
    bool PreserveAspect = false;
    // Nine-slice borders are multiplied by this (canvas units per border pixel).
    float BorderScale = 1.f;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    // Looks the name up in the world's sprite atlas; a missing name shows the placeholder and
    // logs one error line naming it.
    void SetSprite(const std::string& name);
    // Empty when there is no sprite.
    std::string SpriteName() const { return sprite ? sprite->Name : std::string(); }
    // Pins the anchors together and sets the size to the sprite's pixels (one pixel per unit).
    void SetNativeSize();

    void Draw(UIPainter& painter, const UIFrame& frame, float groupAlpha) override;

private:
    void DrawSliced(UIPainter& painter, const UIRect& r, const Vector2& scale, const Color& c);
    void DrawFilled(UIPainter& painter, const UIRect& r, const Color& c);
    void DrawRadial(UIPainter& painter, const UIRect& r, const Color& c);
    UIRect FitAspect(const UIRect& r, const UIFrame& frame) const;

    std::shared_ptr<Sprite> sprite;
    float fillAmount = 1.f;
};

}  // namespace hideout
