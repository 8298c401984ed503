#pragma once
// The keyboard of a Hunt match in a window, and a debug status line. While the touch HUD
// ("GameplayHuntUI") shows, it presses the match's buttons itself (F, Space, E, C, 1-3, B, V: see
// GameplayHuntUIControllerKesto) and this HUD keeps only the keys below the line; with no touch
// HUD (a world without screens) these keys act on the match directly, boosters granted at once:
//
//   Space (Jump)   jump                      F (Action)   strike (a seeker)
//   E              disguise / undisguise (a hider)
//   B              show the nearest hider (the show-hider booster)
//   V              run faster (the speed booster, once a match)
//   C              the next camera distance preset
//   1, 2, 3        chat lines
//   ---
//   Enter          with no match: a match as the home screen's bonus button starts one (the role
//                  screen chooses the side)
//   N              a new match, same role        Tab   a new match, the other role
//   Escape         leave the match
//   F1             the status line on / off      F2    what each bot is doing, over its head
//   P              the automatic player plays for you (again: you play)
//
// The status line (role, clock or countdown, hiders left, seekers, the result) is hidden while
// the touch HUD shows (F1 brings it back). Without the touch HUD this HUD also starts the warning
// sound at 10 seconds left, once.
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
