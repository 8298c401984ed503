/*
 * Runs the settings panel and the pause of a match from one set of elements. Awake finds the
 * elements and wires the buttons, then Init chooses which right-hand group is shown and pauses the
 * match if asked to. A switch press changes the service that owns the value, and ShowSwitches then
 * reads every state back. The paused flag links Init to the closing callbacks, so closing plain
 * settings leaves the clock alone.
 */
#include "ui/SettingUIControllerKesto.h"

#include <algorithm>

#include "data/DynamicDataManagerZuro.h"
#include "data/MatchControllers.h"
#include "data/PlayerSettings.h"
#include "data/UIConfigKesto.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/NameHintKesto.h"
#include "ui/ScreenSampleStage.h"
#include "ui/SwitchKesto.h"

namespace hideout {

namespace {

constexpr const char* Card = "Panel/Card/";

// A button that was not found, or that carries no switch, is passed over without an error.
void ShowSwitch(const Handle<ButtonScaleKesto>& button, bool on) {
    if (!button) return;
    if (auto* s = button->GetComponent<SwitchKesto>()) s->Show(on);
}

// The active mode's match controller, or null when none has registered.
IMatchController* ActiveMatch(World& world) {
    // Without the progress store the mode counts as Survival; OnHome falls back the same way when
    // it picks the HUD to close.
    const GameMode mode = DynamicDataManagerZuro::Ins ? DynamicDataManagerZuro::Ins->CurGameMode : GameMode::Survival;
    return world.Service<MatchControllers>().For(mode);
}

// Closes a screen of the opened lists; nothing (and no error line) when it is not open.
void CloseIfOpen(const std::string& name) {
    CanvasManager* canvas = CanvasManager::Ins;
    if (!canvas) return;
    // Looks the name up in each layer first and stops at the first hit, so at most one CloseUI
    // call is made.
    for (UILayer layer : {UILayer::Menu, UILayer::Popup, UILayer::Top}) {
        const auto names = canvas->OpenedNames(layer);
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            canvas->CloseUI(name);
            return;
        }
    }
}

}  // namespace

void SettingUIControllerKesto::Awake() {
    const std::string c = Card;
    BindEffect();
    title = FindElement<UIText>(c + "Title");
    closeButton = FindElement<ButtonScaleKesto>(c + "CloseButton");
    sfxButton = FindElement<ButtonScaleKesto>(c + "Left/SoundRow/SfxButton");
    musicButton = FindElement<ButtonScaleKesto>(c + "Left/MusicRow/MusicButton");
    motionButton = FindElement<ButtonScaleKesto>(c + "Left/MotionRow/MotionButton");
    const char* sizes[] = {"Size100", "Size125", "Size150"};
    // The order of the sizes must match PlayerSettings::TextSizes: the same index picks the button
    // here, the value stored on a press and the tick in ShowSwitches.
    for (size_t i = 0; i < textSizeButton.size(); ++i)
        textSizeButton[i] = FindElement<ButtonScaleKesto>(c + "Left/TextSizeRow/" + sizes[i]);
    if (auto* g = FindElement<RectTransform>(c + "Right/SettingGroup")) settingGroup = &g->GetGameObject();
    if (auto* g = FindElement<RectTransform>(c + "Right/PauseGroup")) pauseGroup = &g->GetGameObject();
    consentButton = FindElement<ButtonScaleKesto>(c + "Right/SettingGroup/ConsentRow/ConsentButton");
    nameInput = FindElement<UIInputField>(c + "Right/SettingGroup/NameRow/NameInput");
    changeNameButton = FindElement<ButtonScaleKesto>(c + "Right/SettingGroup/NameRow/ChangeNameButton");
    if (auto* rt = FindElement<RectTransform>(c + "Right/SettingGroup/NameHint"))
        nameHint = rt->GetGameObject().AddComponent<NameHintKesto>();
    homeButton = FindElement<ButtonScaleKesto>(c + "Right/PauseGroup/HomeButton");
    resumeButton = FindElement<ButtonScaleKesto>(c + "Right/PauseGroup/ResumeButton");
    if (nameInput) nameInput->CharacterLimit = PlayerName::MaxLength;

    // Puts the Accept() test in front of an action. Close, Resume and Home are added without it
    // because OnClose and OnHome make that test themselves.
    auto on = [this](const Handle<ButtonScaleKesto>& b, std::function<void()> act) {
        if (b)
            b->OnClick.Add(*this, [this, act = std::move(act)] {
                if (Accept()) act();
            });
    };
    on(sfxButton, [this] {
        // Without a sound manager the press changes nothing and the switch goes on showing "on".
        if (SoundManager::Ins) SoundManager::Ins->TurnOnOffSFX();
        ShowSwitches();
    });
    on(musicButton, [this] {
        if (SoundManager::Ins) SoundManager::Ins->TurnOnOffMusic();
        ShowSwitches();
    });
    on(motionButton, [this] {
        PlayerSettings& s = GetWorld().Service<PlayerSettings>();
        s.SetReducedMotion(!s.IsReducedMotion());
        ShowSwitches();
    });
    on(consentButton, [this] {
        PlayerSettings& s = GetWorld().Service<PlayerSettings>();
        s.SetConsent(!s.IsConsentOn());
        ShowSwitches();
    });
    // The index is captured by value, since the loop is long over when a press comes.
    for (size_t i = 0; i < textSizeButton.size(); ++i)
        on(textSizeButton[i], [this, i] {
            GetWorld().Service<PlayerSettings>().SetTextSize(PlayerSettings::TextSizes[i]);
            ShowSwitches();
        });
    on(changeNameButton, [this] { OnChangeName(); });
    if (closeButton) closeButton->OnClick.Add(*this, [this] { OnClose(); });
    if (resumeButton) resumeButton->OnClick.Add(*this, [this] { OnClose(); });
    if (homeButton) homeButton->OnClick.Add(*this, [this] { OnHome(); });
}

void SettingUIControllerKesto::Init(const InitParams& initParams) {
    // Any non-zero first value selects the pause menu, so 1 does and 0 does not.
    const bool pauseMenu = ParamInt(initParams, 0, 0) != 0;
    if (settingGroup) settingGroup->SetActive(!pauseMenu);
    if (pauseGroup) pauseGroup->SetActive(pauseMenu);
    if (title) title->Text = pauseMenu ? "Paused" : "Settings";
    if (pauseMenu) SetPaused(true);
    // Puts the stored name over whatever the field held, so text typed but never saved does not
    // pass for the player's name.
    if (nameInput && DynamicDataManagerZuro::Ins)
        nameInput->SetTextWithoutNotify(DynamicDataManagerZuro::Ins->UserName());
    if (nameHint) nameHint->Clear();
    ShowSwitches();
    SlideIn();
}

// Answers from the group that Init switched on, not from the paused flag, so it stays true while
// the panel slides out and after the match has resumed.
bool SettingUIControllerKesto::IsPauseMenu() const { return pauseGroup && pauseGroup->ActiveSelf(); }

// Reads all states from their owners instead of flipping the pressed switch, so the buttons cannot
// drift from what is stored. This also clears the old text size: choosing index 2 makes the
// comparison true for that button and false for the other two.
void SettingUIControllerKesto::ShowSwitches() {
    const PlayerSettings& s = GetWorld().Service<PlayerSettings>();
    ShowSwitch(sfxButton, !SoundManager::Ins || SoundManager::Ins->IsSFXOn());
    ShowSwitch(musicButton, !SoundManager::Ins || SoundManager::Ins->IsMusicOn());
    ShowSwitch(motionButton, s.IsReducedMotion());
    ShowSwitch(consentButton, s.IsConsentOn());
    for (size_t i = 0; i < textSizeButton.size(); ++i)
        ShowSwitch(textSizeButton[i], s.TextSize() == PlayerSettings::TextSizes[i]);
}

// Needs the field, the hint and the store together; if one is absent the press does nothing.
void SettingUIControllerKesto::OnChangeName() {
    if (nameInput && nameHint && DynamicDataManagerZuro::Ins)
        nameHint->Submit(*nameInput, *DynamicDataManagerZuro::Ins, true);
}

// The two branches mirror each other: the match is told before the clock stops, and the clock runs
// again before the match is told to go on. The controller therefore never gets its resume call at
// time scale 0. Resuming sets the scale to 1, not to the value it had before the pause.
void SettingUIControllerKesto::SetPaused(bool pause) {
    paused = pause;
    World& world = GetWorld();
    if (pause) {
        if (IMatchController* match = ActiveMatch(world)) match->OnPauseGame(true);
        world.GetTime().SetTimeScale(0.f);
    } else {
        world.GetTime().SetTimeScale(1.f);
        if (IMatchController* match = ActiveMatch(world)) match->OnPauseGame(false);
    }
}

void SettingUIControllerKesto::OnClose() {
    if (!Accept()) return;
    // The work waits for the end of the slide, so a paused match stays still until the panel is
    // gone.
    SlideOut([this] {
        if (paused) SetPaused(false);
        Close();
    });
}

// Follows the same path as OnClose but ends the match: its controller hears OnLeaveGame and no
// OnPauseGame(false), which is why SetPaused(false) is not used.
void SettingUIControllerKesto::OnHome() {
    if (!Accept()) return;
    SlideOut([this] {
        // Leaves the match without resuming it: the time scale is reset here.
        paused = false;
        World& world = GetWorld();
        world.GetTime().SetTimeScale(1.f);
        if (CanvasManager::Ins) CanvasManager::Ins->OpenUI(UIConfigKesto::Home);
        if (SoundManager::Ins) SoundManager::Ins->ChangeBGM(0);
        const bool hunt = DynamicDataManagerZuro::Ins && DynamicDataManagerZuro::Ins->CurGameMode == GameMode::Hunt;
        CloseIfOpen(hunt ? UIConfigKesto::GameplayHunt : UIConfigKesto::Gameplay);
        if (IMatchController* match = ActiveMatch(world)) match->OnLeaveGame();
        Close();
    });
}

// The name is stored before the screen opens because Init copies it into the field at that moment.
void SettingUIControllerKesto::SampleSettings(ScreenSampleStage& stage) {
    stage.Store().SetUserName("Username42");
    stage.Open(UIConfigKesto::Setting, UIParams{0});
    stage.Advance(0.8);
}

// The parameter 1 makes Init set the time scale to 0, so the slide can finish in these frames only
// because it runs on real time.
void SettingUIControllerKesto::SamplePause(ScreenSampleStage& stage) {
    stage.Open(UIConfigKesto::Setting, UIParams{1});
    stage.Advance(0.8);
}

}  // namespace hideout
