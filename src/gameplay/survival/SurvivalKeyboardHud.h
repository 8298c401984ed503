#pragma once
// The keyboard HUD of a Survival match, standing in for the touch HUD ("GameplayUI") and the
// result screens until they exist, and kept afterwards as a debug overlay (F1). It draws a strip
// at the top (the mode, items delivered of needed, the clock, the collectors, what to do) and a
// line of keys, and maps keys to the HUD's and the result screens' buttons:
//
//   E          box form on / off                 1, 2, 3   chat lines
//   B          the magnet booster                V         the speed booster
//   C          the next camera distance preset
//   Enter      after a loss: revive (caught) or 20 s more (time up), as the lose screen does
//              after a video
//   R          after the end: play the mode again;  N  the next playable mode
//   Escape     leave the match
//   F1         the strip on / off                F2        what each bot and monster is doing
//   P          the automatic player plays for you (again: you play)
//
// The boosters are granted at once here (no video). The result keys work only while the result
// screens do not exist. Where the game has "GameplayUI" the strip starts hidden (F1 shows it) and
// that screen starts the warning sound itself (otherwise this HUD starts it at 10 s left, once);
// while it shows, E, B, V, C, 1-3 and Escape are its keys (its buttons), not these.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace hideout {

class Canvas2D;
class GameManagerSurvivorZuro;
class SurvivalAutoPlayer;

class SurvivalKeyboardHud : public Component {
public:
    static constexpr int WarningAt = 10;  // seconds left

    bool ShowStatus = true;
    bool ShowIntents = false;

    // Leaves a match under way and starts mode row `row` (the home screen's mode button).
    void Play(int row);
    SurvivalAutoPlayer* AutoPlayer() const;
    void ToggleAutoPlayer();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Keys(GameManagerSurvivorZuro& match);
    void DrawStatus(Canvas2D& c, float w, float h);
    void DrawIntents(Canvas2D& c, float w, float h);
    bool HasScreen(const char* name) const;
    bool IsScreenShown(const char* name) const;

    Handle<SurvivalAutoPlayer> autoPlayer;
    bool warned = false;
};

}  // namespace hideout
