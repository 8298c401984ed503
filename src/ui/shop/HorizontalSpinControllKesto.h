#pragma once
// The roll's strip: tiles that scroll left one anchor a step like a slot machine, slow down and
// stop; the item under the middle anchor is won. Set up with the candidate ids (skins or boxes),
// put into a random order; the tiles show them in turn, a tile leaving on the left coming back on
// the right with the item `tile count` further on. So the item won is the one at position
// (floor(M / 2) + moveTime) mod n of the shuffled list (M anchors, n candidates): WinnerId()
// knows it the moment the strip is set up.
//
// Steps last 0.05 s, then grow by 0.01 s over the last 30 steps and by 0.05 s over the last 10
// (with moveTime 40: 8.15 s of steps), then a 0.5 s pause; the waits are real time, the tile moves
// ordinary animations. Disabled, the strip stops rolling.
//
// Template kind "HorizontalSpin" on the strip: {"moveTime": 40, "tiles": [tile paths, each with an
// "Icon" image], "anchors": [anchor paths, one more than tiles, left to right]}.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/BaseUIComp.h"
#include "ui/shop/RollItemControllerKesto.h"

namespace hideout {

struct Sprite;
class RectTransform;
class UIComponentTypes;

class HorizontalSpinControllKesto : public BaseUIComp {
public:
    struct SpinData {
        int Id = 0;
        std::shared_ptr<Sprite> Icon;
    };

    int moveTime = 40;
    std::vector<Handle<RollItemControllerKesto>> spinItem;
    std::vector<Handle<RectTransform>> movePos;
    std::vector<SpinData> listData;
    int curTopId = 0;
    std::function<void(int)> onComplete;

    // Build the strip from candidate rows (never empty) and start the roll; onComplete gets the
    // row won. False, with nothing started, for an empty list or a strip without tiles.
    bool SetupSkin(const std::vector<int>& ids, std::function<void(int)> callback);
    bool SetupBox(const std::vector<int>& ids, std::function<void(int)> callback);
    // The row the roll under way will stop on; -1 before a set-up.
    int WinnerId() const;
    bool IsRolling() const { return rolling; }
    void StopRoll();
    // Seconds a whole roll takes before its result (the steps and the final pause).
    double RollSeconds() const;

    void OnDisable() override;

    static void RegisterTemplateKind(UIComponentTypes& types);

private:
    bool Setup(bool box, const std::vector<int>& ids, std::function<void(int)> callback);
    Routine Roll();
    Vector2 AnchorPos(int index) const;
    // The length of step `step` given the one before it.
    float StepSeconds(int step, float previous) const;

    RoutineHandle roll;
    bool rolling = false;
};

}  // namespace hideout
