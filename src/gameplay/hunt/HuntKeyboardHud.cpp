/*
 * Turns key presses into calls on the running match, and draws a status line and bot labels over
 * the picture. Start hooks the match's countdown and phase events; Update then reads the keys and
 * LateUpdate draws, both doing nothing while there is no match controller or the mode is off.
 * speedUsed and warned each allow one use per match and are cleared when the phase becomes
 * Loading. Whether the touch HUD shows is asked afresh each time, so the two can take over from
 * each other mid-match.
 */
#include "gameplay/hunt/HuntKeyboardHud.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/GameplayConstantZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/hunt/GameManagerHuntZuro.h"
#include "gameplay/hunt/HiderBotControllerZuro.h"
#include "gameplay/hunt/HuntAutoPlayer.h"
#include "gameplay/hunt/HuntScreens.h"
#include "gameplay/hunt/PlayerControllerHuntZuro.h"
#include "gameplay/hunt/SeekerBotControllerZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputActions.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace hideout {

namespace {

// Minutes and seconds with at least two digits each: 125 gives 02:05, and a negative count shows
// as 00:00. The largest int needs 11 characters, so 16 are enough.
std::string Clock(int s) {
    s = std::max(0, s);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

}  // namespace

void HuntKeyboardHud::Start() {
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    // The controller must exist by the time Start runs: without it neither event is hooked.
    if (!gm) return;
    gm->GameplayCountDown.Add(*this, [this](int t) {
        // Takes the first tick from 10 down to 1, not 10 exactly, so a skipped second still gives
        // the warning. The flag is set before the touch HUD is checked: hiding that HUD at 7
        // seconds then cannot start the sound a second time.
        if (t > WarningAt || t <= 0 || warned) return;
        warned = true;
        // The touch HUD starts the warning itself when it is there.
        if (HuntScreens::IsShown(GetWorld(), UIConfigKesto::GameplayHunt)) return;
        if (GameManagerHuntZuro* g = GameManagerHuntZuro::Ins) g->PlayWarringTimeSFX();
    });
    gm->PhaseChanged.Add(*this, [this](HuntPhase phase) {
        // A new match passes through Loading, which gives back the speed booster and the warning.
        if (phase == HuntPhase::Loading) speedUsed = warned = false;
    });
}

void HuntKeyboardHud::Update() { Keys(); }

void HuntKeyboardHud::Keys() {
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    if (!gm || !gm->IsModeOn()) return;
    World& world = GetWorld();
    const InputSystem& keys = world.Service<InputSystem>();
    InputActions& actions = InputActions::Of(world);
    if (keys.WasKeyPressed(Key::F1)) ShowStatus = !ShowStatus;
    if (keys.WasKeyPressed(Key::F2)) ShowIntents = !ShowIntents;
    if (keys.WasKeyPressed(Key::P)) ToggleAutoPlayer();
    // Read once for the frame: the calls below may change the phase, but the later tests still go
    // by this value. Enter and Escape pressed together with no match therefore start one without
    // leaving it.
    const HuntPhase phase = gm->Phase();
    // The touch HUD presses its own buttons from the keys.
    const bool touchHud = HuntScreens::IsShown(world, UIConfigKesto::GameplayHunt);
    if (!touchHud && (phase == HuntPhase::Countdown || phase == HuntPhase::Playing)) {
        if (actions.WasPressed(InputActions::Jump)) gm->OnUserJump();
        if (actions.WasPressed(InputActions::Action)) gm->OnUserAttack();
        if (keys.WasKeyPressed(Key::E)) gm->OnUserTransform();
        if (keys.WasKeyPressed(Key::B)) gm->UseShowHiderBooster();
        // A press before the role is chosen is ignored without spending the match's one use.
        if (keys.WasKeyPressed(Key::V) && !speedUsed && gm->IsRoleChosen()) {
            speedUsed = true;
            gm->OnUseSpeedBooster();
        }
        if (keys.WasKeyPressed(Key::C)) gm->ChangeCamView();
        const Key chat[] = {Key::Num1, Key::Num2, Key::Num3};
        for (size_t i = 0; i < 3; ++i)
            if (keys.WasKeyPressed(chat[i])) gm->OnUserComment(std::string(GameplayConstantZuro::GameplayText[i]));
    }
    if (phase == HuntPhase::Idle && keys.WasKeyPressed(Key::Enter)) gm->StartMatch(std::nullopt);
    // Both restarts work in every phase but Loading, so a second match is not asked for while the
    // house is still being built.
    if (phase != HuntPhase::Loading) {
        const TeamZuro role = gm->CurPlayerTeam();
        if (keys.WasKeyPressed(Key::N)) gm->StartMatch(role);
        if (keys.WasKeyPressed(Key::Tab)) gm->StartMatch(role == TeamZuro::Hider ? TeamZuro::Seeker : TeamZuro::Hider);
    }
    if (keys.WasKeyPressed(Key::Escape) && phase != HuntPhase::Idle) gm->OnLeaveGame();
}

void HuntKeyboardHud::ToggleAutoPlayer() {
    // The component is added on the first press. The return leaves the new one as it is; falling
    // through would flip it at once.
    HuntAutoPlayer* a = autoPlayer.Get();
    if (!a) {
        autoPlayer = a = GetGameObject().AddComponent<HuntAutoPlayer>();
        return;
    }
    a->SetEnabled(!a->Enabled());
}

void HuntKeyboardHud::LateUpdate() {
    GameManagerHuntZuro* gm = GameManagerHuntZuro::Ins;
    auto* render = GetWorld().FindService<RenderSystem>();
    // There is nothing to draw on without a renderer or in a frame that is not drawn. The two Draw
    // methods rely on this check and use the controller without testing it again.
    if (!gm || !render || !render->IsDrawing() || !gm->IsModeOn()) return;
    const Screen& screen = GetWorld().Service<Screen>();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    Canvas2D& c = render->Canvas();
    // Labels go first, so the status bars lie over them. The touch HUD hides only the status line.
    if (ShowIntents) DrawIntents(c, w, h);
    const bool touchHud = HuntScreens::IsShown(GetWorld(), UIConfigKesto::GameplayHunt);
    if (ShowStatus && !touchHud) DrawStatus(c, w, h);
}

void HuntKeyboardHud::DrawStatus(Canvas2D& c, float w, float h) {
    const GameManagerHuntZuro& gm = *GameManagerHuntZuro::Ins;
    // 4% of the shorter side, kept between 14 and 34: a 1280 x 720 window gives 28.8, while 1920 x
    // 1080 would give 43.2 and gets 34.
    const float size = std::clamp(std::min(w, h) * 0.04f, 14.f, 34.f);
    const bool seeker = gm.CurPlayerTeam() == TeamZuro::Seeker;
    std::string role = !gm.IsRoleChosen() ? std::string("choosing a role")
                       : seeker           ? std::string("SEEKER")
                                          : (gm.IsSpecialCharacter ? std::string("BABY HIDER") : std::string("HIDER"));
    std::string line = role;
    std::string big;
    Color bigColor = Color::Hex(0xFFD23F);
    switch (gm.Phase()) {
        case HuntPhase::Idle:
            line = "Hunt";
            big = "Enter: play   N: same role again";
            break;
        case HuntPhase::Loading:
            line += "   loading the house...";
            break;
        case HuntPhase::Countdown:
            line += "   " + std::string(seeker ? "wait in the booth" : "hide!") + "  " + Clock(gm.CountdownLeft());
            break;
        case HuntPhase::Playing:
            line += "   " + Clock(gm.SecondsLeft());
            if (gm.SecondsLeft() <= WarningAt) big = std::to_string(gm.SecondsLeft());
            break;
        case HuntPhase::Ended:
            line += "   " + Clock(gm.SecondsLeft());
            if (gm.Result() == HuntResult::Win) {
                big = seeker ? "YOU FOUND THEM ALL!" : "YOU WIN!";
            } else {
                // Every result but Win lands here; cause 0 is being caught, any other shows as
                // time running out.
                big = gm.LoseCause() == 0 ? "CAUGHT!" : "TIME UP!";
                bigColor = Color::Hex(0xFF6B6B);
            }
            break;
    }
    if (gm.Phase() != HuntPhase::Idle && gm.Phase() != HuntPhase::Loading)
        line += "   hiders " + std::to_string(gm.CurNumHiders()) + "   seekers " + std::to_string(gm.NumSeekers());
    c.FillRect({0, 0, w, size * 1.9f}, Color{0.05f, 0.07f, 0.15f, 0.62f});
    c.DrawText(line, {w * 0.5f, size * 0.35f}, size, Color::White(), TextAlign::Center);
    if (!big.empty()) {
        const float bigSize = size * 1.8f;
        // The dark copy goes first, two pixels down and right, as a shadow that keeps the text
        // readable.
        c.DrawText(big, {w * 0.5f + 2.f, h * 0.2f + 2.f}, bigSize, Color{0, 0, 0, 0.55f}, TextAlign::Center);
        c.DrawText(big, {w * 0.5f, h * 0.2f}, bigSize, bigColor, TextAlign::Center);
    }
    const float small = size * 0.62f;
    const char* keys = seeker ? "WASD move  drag: camera  Space jump  F strike  B show a hider  V speed  C camera"
                              : "WASD move  drag: camera  Space jump  E disguise  V speed  C camera";
    const bool autoOn = autoPlayer && autoPlayer->Enabled();
    const char* more = gm.Phase() == HuntPhase::Ended ? "N new match  Tab other role  Esc leave  F1 hide this"
                       : autoOn                       ? "P: you play again (the automatic player is playing)"
                                                      : "1-3 chat  Esc leave  F1 hide this  F2 bots  P auto";
    // Offsets are multiples of the small text size, up from the bottom edge: at 18 the bar is 55.8
    // high and the two rows are placed 49.5 and 25.2 above the edge.
    c.FillRect({0, h - small * 3.1f, w, small * 3.1f}, Color{0.05f, 0.07f, 0.15f, 0.5f});
    c.DrawText(keys, {w * 0.5f, h - small * 2.75f}, small, Color{1, 1, 1, 0.9f}, TextAlign::Center);
    c.DrawText(more, {w * 0.5f, h - small * 1.4f}, small, Color{1, 1, 1, 0.75f}, TextAlign::Center);
}

void HuntKeyboardHud::DrawIntents(Canvas2D& c, float w, float h) {
    const GameManagerHuntZuro& gm = *GameManagerHuntZuro::Ins;
    const Camera* cam = GetWorld().Service<RenderSystem>().ActiveCamera();
    if (!cam) return;
    const glm::ivec2 size{static_cast<int>(w), static_cast<int>(h)};
    const float text = std::clamp(std::min(w, h) * 0.034f, 13.f, 28.f);
    auto label = [&](const BaseBotControllerZuro& bot) {
        if (!bot.GetGameObject().ActiveInHierarchy()) return;  // back in the pool
        const Vector3 p = cam->WorldToScreenPoint(bot.GetTransform().Position() + Vector3{0.f, 3.9f, 0.f}, size);
        // A z at or below zero is behind the camera, where x and y could still fall inside the
        // screen.
        if (p.z <= 0.f || p.x < 0.f || p.x > w || p.y < 0.f || p.y > h) return;
        std::string s = bot.BotName() + ": " + std::string(EnumName(bot.Intent()));
        // Whole seconds, cut off: 2.9 shows as 2. Shorter stops are left out.
        if (bot.StuckSeconds() >= 2.f) s += " (" + std::to_string(static_cast<int>(bot.StuckSeconds())) + " s stuck)";
        c.DrawText(s, {p.x, p.y}, text, Color::Hex(0x9CF6FF), TextAlign::Center);
    };
    for (const HiderBotControllerZuro* bot : gm.Hiders()) label(*bot);
    for (const SeekerBotControllerZuro* bot : gm.Seekers()) label(*bot);
}

}  // namespace hideout
