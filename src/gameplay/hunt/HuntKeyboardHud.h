#pragma once
// The keyboard HUD of a Hunt match, standing in for the touch HUD ("GameplayHuntUI") until that
// screen exists, and kept afterwards as a debug overlay (F1). It draws a status line on the 2D
// layer (role, clock or countdown, hiders left, seekers, the result) and a line of keys, and maps
// keys to the HUD's buttons:
//
//   Space (Jump)   jump                      F (Action)   strike (a seeker)
//   E              disguise / undisguise (a hider)
//   B              show the nearest hider (the show-hider booster)
//   V              run faster (the speed booster, once a match)
//   C              the next camera distance preset
//   1, 2, 3        chat lines
//   Enter          after a loss: revive (caught) or 20 s more (time out), as the lose screen
//                  does after a video
//   N              a new match, same role        Tab   a new match, the other role
//   Escape         leave the match
//   F1             the status line on / off      F2    what each bot is doing, over its head
//   P              the automatic player plays for you (again: you play)
//
// The boosters are granted at once here (no video). While the touch HUD is showing, the status
// line is hidden (F1 brings it back) and the HUD starts the warning sound itself; otherwise this
// HUD starts it at 10 seconds left, once.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hideout {

class Canvas2D;
class HuntAutoPlayer;

class HuntKeyboardHud : public Component {
public:
    static constexpr int WarningAt = 10;  // seconds left

    bool ShowStatus = true;
    bool ShowIntents = false;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Keys();
    void DrawStatus(Canvas2D& c, float w, float h);
    void DrawIntents(Canvas2D& c, float w, float h);

    void ToggleAutoPlayer();

    Handle<HuntAutoPlayer> autoPlayer;
    bool speedUsed = false;
    bool warned = false;
};

}  // namespace hideout
