/*
 * Maps keyboard keys to a Survival match and its player, and draws the match state as text over
 * the picture. Start subscribes to the match countdown for the warning sound, Update passes
 * control to Keys once the mode is on and the data is loaded, and LateUpdate draws the bot labels
 * and the status strip. The match is looked up through GameManagerSurvivorZuro::Ins on each call
 * instead of being stored, so Start, Play, Update and LateUpdate test it for null, and the drawing
 * helpers rely on LateUpdate having done so.
 */
#include "gameplay/survival/SurvivalKeyboardHud.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/GameplayConstantZuro.h"
#include "data/StaticDataManagerZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/survival/BotCollectorControllerZuro.h"
#include "gameplay/survival/BotSeekerControllerZuro.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "gameplay/survival/SurvivalAutoPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "ui/CanvasManager.h"

namespace hideout {

namespace {

// Minutes are not padded and seconds are: 125 gives "2:05". A negative time is clamped first and
// reads "0:00".
std::string Clock(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", std::max(0, seconds) / 60, std::max(0, seconds) % 60);
    return text;
}

}  // namespace

// True only while the screen is loaded and its object is active in the hierarchy, so a loaded but
// hidden screen counts as not shown. Keys uses this to decide who owns the shared keys at this
// moment.
bool SurvivalKeyboardHud::IsScreenShown(const char* name) const {
    const CanvasManager* canvas = CanvasManager::Ins;
    const BaseUIMenu* screen = canvas ? canvas->GetLoaded(name) : nullptr;
    return screen && screen->GetGameObject().ActiveInHierarchy();
}

// Asks whether the game has a template file for the screen, not whether it is loaded or visible.
// That makes it usable in Start, before the screen has been opened.
bool SurvivalKeyboardHud::HasScreen(const char* name) const {
    const CanvasManager* canvas = CanvasManager::Ins;
    return canvas && GetWorld().GetResources().Resolve(canvas->TemplateResource(name) + ".json");
}

void SurvivalKeyboardHud::Start() {
    // The touch HUD shows what the strip would: the strip waits for F1.
    if (HasScreen(UIConfigKesto::Gameplay)) ShowStatus = false;
    // The match controller must exist by now: without it nothing is subscribed, and this HUD plays
    // no warning.
    GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    if (!match) return;
    // Runs on each countdown value. Going 11, 10, 9, the 11 re-arms the warning, the 10 sets it
    // off and the 9 finds it already given. Zero or less neither warns nor re-arms.
    match->GameplayCountDown.Add(*this, [this](int t) {
        if (t > WarningAt || t <= 0) {
            if (t > WarningAt) warned = false;  // time added: the warning may come again
            return;
        }
        if (warned) return;
        // Set before the touch HUD test, so the warning counts as given whichever HUD sounds it.
        warned = true;
        // The touch HUD starts the warning itself when it is there.
        if (HasScreen(UIConfigKesto::Gameplay)) return;
        if (GameManagerSurvivorZuro* m = GameManagerSurvivorZuro::Ins) m->PlayWarringTimeSFX();
    });
}

void SurvivalKeyboardHud::Play(int row) {
    GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    if (!match) return;
    // A match in any phase but Idle is left first, so the new one starts from Idle. The mode is
    // then switched on before the play click, and Update handles keys only while it is on.
    if (match->Phase() != SurvivalPhase::Idle) match->OnLeaveGame();
    match->TurnOnOffMode(true);
    match->OnPlayButtonClick(row);
}

// Null until the automatic player has been switched on once; afterwards it may return a disabled
// component, so callers check Enabled too.
SurvivalAutoPlayer* SurvivalKeyboardHud::AutoPlayer() const { return autoPlayer.Get(); }

void SurvivalKeyboardHud::ToggleAutoPlayer() {
    SurvivalAutoPlayer* a = autoPlayer.Get();
    // The component is created on the first toggle, on this HUD's own object. Later toggles only
    // flip its enabled flag and keep the same component; if the handle has gone empty, a new one
    // is added.
    if (!a) {
        autoPlayer = GetGameObject().AddComponent<SurvivalAutoPlayer>();
        return;
    }
    a->SetEnabled(!a->Enabled());
}

void SurvivalKeyboardHud::Update() {
    GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    // Keys reads the mode table through StaticDataManagerZuro::Ins without checks of its own, so
    // this test has to stay in front of it.
    if (match && match->IsModeOn() && StaticDataManagerZuro::Ins && StaticDataManagerZuro::Ins->IsDataLoaded)
        Keys(*match);
}

void SurvivalKeyboardHud::Keys(GameManagerSurvivorZuro& match) {
    const InputSystem& input = GetWorld().Service<InputSystem>();
    if (input.WasKeyPressed(Key::F1)) ShowStatus = !ShowStatus;
    if (input.WasKeyPressed(Key::F2)) ShowIntents = !ShowIntents;
    if (input.WasKeyPressed(Key::P)) ToggleAutoPlayer();
    // While the touch HUD shows, its own keys press its buttons (boosters for a video, the pause card).
    const bool touchHud = IsScreenShown(UIConfigKesto::Gameplay);
    if (!touchHud && input.WasKeyPressed(Key::C)) match.ChangeCamView();
    PlayerControllerSurvivalZuro* player = match.player.Get();
    // The countdown counts as playing, so the box form, boosters and chat are open to the player
    // before the gates are, provided the player itself reports IsPlaying.
    const bool playing = match.Phase() == SurvivalPhase::Countdown || match.Phase() == SurvivalPhase::Playing;
    if (!touchHud && player && playing && player->IsPlaying()) {
        if (input.WasKeyPressed(Key::E)) player->Transform();
        if (input.WasKeyPressed(Key::B)) player->OnUseMagnetBooster();
        if (input.WasKeyPressed(Key::V)) player->OnUseSpeedBooster();
        const Key chat[] = {Key::Num1, Key::Num2, Key::Num3};
        for (size_t i = 0; i < 3; ++i)
            if (input.WasKeyPressed(chat[i])) player->ShowText(std::string(GameplayConstantZuro::GameplayText[i]));
    }
    if (!touchHud && input.WasKeyPressed(Key::Escape) && match.Phase() != SurvivalPhase::Idle) match.OnLeaveGame();
    // Between matches (the result screens closed): R plays the mode again, N the next one.
    const bool ended = match.Phase() == SurvivalPhase::Idle;
    const int modes = static_cast<int>(StaticDataManagerZuro::Ins->ModeData->Data.size());
    if (ended && input.WasKeyPressed(Key::R)) Play(match.CurModeId());
    // Tries the following modes in order and wraps round. With 3 modes and mode 2 current it tries
    // 0, 1, then 2 itself, so the current mode is replayed if no other is available. With no modes
    // the loop never runs, which also avoids the modulo by zero.
    if (ended && input.WasKeyPressed(Key::N))
        for (int k = 1; k <= modes; ++k)
            if (match.IsModeAvailable((match.CurModeId() + k) % modes)) {
                Play((match.CurModeId() + k) % modes);
                break;
            }
}

void SurvivalKeyboardHud::LateUpdate() {
    const GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    auto* render = GetWorld().FindService<RenderSystem>();
    // DrawStatus dereferences both the match and its current mode, so nothing is drawn until a
    // mode is set.
    if (!match || !render || !match->CurMode()) return;
    const Screen& screen = GetWorld().Service<Screen>();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    Canvas2D& c = render->Canvas();
    if (ShowIntents) DrawIntents(c, w, h);
    if (ShowStatus) DrawStatus(c, w, h);
}

void SurvivalKeyboardHud::DrawStatus(Canvas2D& c, float w, float h) {
    const GameManagerSurvivorZuro& match = *GameManagerSurvivorZuro::Ins;
    // Text is 3.4% of the shorter screen side, held between 13 and 30: a side of 720 gives about
    // 24.5, 1080 gives 30, and 360 gives 13. The panels and line positions below are multiples of
    // it, so they scale together.
    const float size = std::clamp(std::min(w, h) * 0.034f, 13.f, 30.f);
    c.FillRect({0, 0, w, size * 3.4f}, Color{0.06f, 0.08f, 0.16f, 0.62f});
    const ModeDataZuro& mode = *match.CurMode();
    const std::string line = mode.ModeName + "   " + mode.CollectText + " " + std::to_string(match.NumItemCollected()) +
                             "/" + std::to_string(match.NumItemToCollect()) + "   " + Clock(match.GameplayTime()) +
                             "   collectors " + std::to_string(match.NumCollecter()) + "/" +
                             std::to_string(match.NumPlayerSpawn());
    c.DrawText(line, {w * 0.5f, size * 0.35f}, size, Color::White(), TextAlign::Center);
    std::string status;
    Color tint = Color::Hex(0xFFD23F);
    switch (match.Phase()) {
        case SurvivalPhase::Loading:
            status = "Loading ...";
            break;
        case SurvivalPhase::Countdown:
            status = "Gates open in " + std::to_string(match.CountdownLeft());
            break;
        case SurvivalPhase::Playing:
            status = "Collect and deliver! Mind the monsters";
            break;
        case SurvivalPhase::Won:
            status = "YOU WIN!";
            tint = Color::Hex(0x5CE07A);
            break;
        case SurvivalPhase::Lost:
            // Any cause other than LoseCaught is shown as time up.
            status = match.LoseCause() == GameManagerSurvivorZuro::LoseCaught ? "CAUGHT!" : "TIME UP!";
            tint = Color::Hex(0xF0323C);
            break;
        case SurvivalPhase::Idle:
            status = "R: play again   N: next mode";
            break;
    }
    c.DrawText(status, {w * 0.5f, size * 1.95f}, size * 0.8f, tint, TextAlign::Center);
    const float small = size * 0.62f;
    // The handle is tested before Enabled because it stays empty until the first toggle.
    const bool autoOn = autoPlayer && autoPlayer->Enabled();
    const char* keys = autoOn ? "P: you play again (the automatic player is playing)"
                              : "WASD move  drag: camera  E box  B magnet  V speed  1-3 chat  C camera";
    const char* more = "Esc leave  F1 hide this  F2 bots  P auto";
    c.FillRect({0, h - small * 3.1f, w, small * 3.1f}, Color{0.05f, 0.07f, 0.15f, 0.5f});
    c.DrawText(keys, {w * 0.5f, h - small * 2.75f}, small, Color{1, 1, 1, 0.9f}, TextAlign::Center);
    c.DrawText(more, {w * 0.5f, h - small * 1.4f}, small, Color{1, 1, 1, 0.75f}, TextAlign::Center);
}

void SurvivalKeyboardHud::DrawIntents(Canvas2D& c, float w, float h) {
    const GameManagerSurvivorZuro& match = *GameManagerSurvivorZuro::Ins;
    const Camera* cam = GetWorld().Service<RenderSystem>().ActiveCamera();
    if (!cam) return;
    const glm::ivec2 size{static_cast<int>(w), static_cast<int>(h)};
    const float text = std::clamp(std::min(w, h) * 0.03f, 12.f, 26.f);
    // Draws one bot's label 4.6 units above its position. Points behind the camera (z not above 0)
    // or outside the screen are dropped, not clamped to the edge.
    auto label = [&](const Component& bot, const std::string& what, float stuck, const Color& color) {
        if (!bot.GetGameObject().ActiveInHierarchy()) return;  // back in the pool
        const Vector3 p = cam->WorldToScreenPoint(bot.GetTransform().Position() + Vector3{0.f, 4.6f, 0.f}, size);
        if (p.z <= 0.f || p.x < 0.f || p.x > w || p.y < 0.f || p.y > h) return;
        std::string s = what;
        // The stuck time appears from 2 seconds on and is cut to whole seconds: 1.9 shows nothing,
        // 3.9 shows "(3 s stuck)".
        if (stuck >= 2.f) s += " (" + std::to_string(static_cast<int>(stuck)) + " s stuck)";
        c.DrawText(s, {p.x, p.y}, text, color, TextAlign::Center);
    };
    // The loop's h hides the height parameter, but label captured the parameter, so its bounds
    // test still uses the height. The cast skips empty handles and collectors that are not bots.
    for (const auto& h : match.Collectors())
        if (const auto* bot = dynamic_cast<const BotCollectorControllerZuro*>(h.Get()))
            label(*bot, bot->Name() + ": " + std::string(EnumName(bot->Intent())), bot->Progress().StuckSeconds(),
                  Color::Hex(0x9CF6FF));
    for (const auto& h : match.SeekerBots())
        if (const BotSeekerControllerZuro* m = h.Get())
            label(*m, "Monster: " + std::string(EnumName(m->Intent())), m->Progress().StuckSeconds(),
                  Color::Hex(0xFF9C9C));
}

}  // namespace hideout
