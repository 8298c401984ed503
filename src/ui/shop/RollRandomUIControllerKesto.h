#pragma once
// "SkinRollUI": the shop's random unlock. Opened with [0] a callback taking the row won (may be
// none), [1] 0 to roll over skins or any other int for boxes, [2] for skins the candidate rows (the
// shop passes its Blocky list). Candidates are the locked ones: GetLockSkinIdFromList(list) or
// GetLockBox().
//
// No candidate: the screen closes at once, with no callback and no charge. Otherwise the strip is
// set up, which decides the item; the roll's price and the item (unlocked and worn) are then
// saved in one store transaction before anything moves, so a game killed mid-roll has the item it
// paid for. Too few coins: the screen closes at once and "NotEnoughUI" tells the player so. The
// strip rolls (8.65 s), the result shows for 3 s of real time, the callback gets the row and the
// screen closes. An opening while a roll is running is ignored: one roll per opening.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class GameObject;
class HorizontalSpinControllKesto;
class PopupEffectControllerKesto;
class ScreenSampleStage;
class UIText;

class RollRandomUIControllerKesto : public BaseUIMenu {
public:
    static constexpr float ResultSeconds = 3.f;

    Handle<HorizontalSpinControllKesto> spinControl;
    Handle<GameObject> getLine;
    int curType = 0;
    std::function<void(int)> onComplete;

    void Init(const InitParams& initParams) override;
    void Awake() override;

    bool IsRolling() const { return busy; }
    // The row being rolled for (known from the start), -1 when none.
    int Prize() const { return prize; }

    // The pictures' state: the strip half-way through a roll over the locked Blocky skins.
    static void Sample(ScreenSampleStage& stage);

private:
    void OnComplete(int id);
    Routine ShowResult(int id);
    void Leave();
    std::string RowName(int id) const;

    Handle<PopupEffectControllerKesto> effect;
    Handle<UIText> resultText;
    Handle<UIText> hintText;
    bool busy = false;
    int prize = -1;
};

}  // namespace hideout
