#pragma once
// One tile of the roll's strip: the icon of the item it shows, the anchor it is moving to, and its
// move. Set up at scale 0.9; the won tile grows to 1.3.
#include <memory>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"
#include "ui/BaseUIComp.h"

namespace hideout {

struct Sprite;
class RectTransform;
class UIImage;

class RollItemControllerKesto : public BaseUIComp {
public:
    static constexpr float RestScale = 0.9f, WonScale = 1.3f, WonSeconds = 0.3f;

    int itemId = 0;    // position in the strip's list of the item shown
    int moveToId = 0;  // the anchor the tile is moving to
    Handle<UIImage> skinIcon;
    Handle<RectTransform> rectTrans;
    TweenHandle moveTween;

    void Setup(int moveTo, int item, Vector2 position, std::shared_ptr<Sprite> icon);
    // Stops any move, puts the tile at `current` and moves it to `target` over `seconds`, linear.
    void MoveToPos(int moveTo, Vector2 current, Vector2 target, float seconds);
    void ScaleUp();
    void SetIcon(std::shared_ptr<Sprite> icon);

    void Awake() override;
    void OnDisable() override;

private:
    TweenHandle scaleTween;
};

}  // namespace hideout
