#pragma once
// "SettingUI": the player's settings, opened with [0] from the home screen or [1] from a match's
// HUD, where it is also the pause menu.
//
//   [0]  the sound and music switches, reduced motion, the text size (100, 125, 150 %), and
//        (settingGroup) personalised ads and the player's name with its Save button
//   [1]  the same switches and text size, and (pauseGroup) Resume and Home; opening it pauses the
//        match: the active mode's match controller hears OnPauseGame(true) (MatchControllers) and
//        the game's time scale goes to 0; the panel still slides in (real time)
//
// Every switch shows its state by colour, word and mark and is saved at once (the sound ones by
// the sound manager, the others in PlayerSettings); the text size and reduced motion apply to
// every screen at once. Save stores a good name (trimmed) and says "Saved."; a refused name says
// why and the stored one stays. Close (and Resume) slide out, then resume a paused match (time
// scale 1, OnPauseGame(false)); Home slides out, sets the time scale to 1, opens "HomeUI",
// switches to the menu music, closes the mode's HUD ("GameplayHuntUI" or "GameplayUI") and tells
// its match controller OnLeaveGame(). Presses are ignored while the panel slides.
#include <array>

#include "platform/core/Object.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIText.h"
#include "ui/BasePopupMenu.h"

namespace hideout {

class ButtonScaleKesto;
class NameHintKesto;
class ScreenSampleStage;
class SwitchKesto;

class SettingUIControllerKesto : public BasePopupMenu {
public:
    Handle<ButtonScaleKesto> closeButton;
    Handle<ButtonScaleKesto> sfxButton;
    Handle<ButtonScaleKesto> musicButton;
    Handle<ButtonScaleKesto> motionButton;
    Handle<ButtonScaleKesto> consentButton;
    std::array<Handle<ButtonScaleKesto>, 3> textSizeButton;
    Handle<GameObject> pauseGroup;
    Handle<ButtonScaleKesto> homeButton;
    Handle<ButtonScaleKesto> resumeButton;
    Handle<GameObject> settingGroup;
    Handle<UIInputField> nameInput;
    Handle<ButtonScaleKesto> changeNameButton;
    Handle<NameHintKesto> nameHint;
    Handle<UIText> title;

    void Awake() override;
    void Init(const InitParams& initParams) override;

    bool IsPauseMenu() const;

    // From the home screen: every switch and the name.
    static void SampleSettings(ScreenSampleStage& stage);
    // From a match: the pause menu.
    static void SamplePause(ScreenSampleStage& stage);

private:
    void ShowSwitches();
    void OnChangeName();
    void OnClose();
    void OnHome();
    void SetPaused(bool paused);

    bool paused = false;
};

}  // namespace hideout
