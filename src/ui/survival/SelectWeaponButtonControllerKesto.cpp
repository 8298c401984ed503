/*
 * Fills one gun card from a catalogue row and turns a press on it into a gun for the player. Gem,
 * video and tutorial presses each pass the busy check and then end in GiveGun, which also calls
 * back the owner. Gems are settled at once, but a video answers later through a callback, so
 * `opening` counts the fillings and lets a late answer notice that the card has been filled again.
 * Awake has to find the elements before Setup can write to them.
 */
#include "ui/survival/SelectWeaponButtonControllerKesto.h"

#include "data/AnalyticsLog.h"
#include "data/DynamicDataManagerZuro.h"
#include "data/GameEnums.h"
#include "data/GameplayConstantZuro.h"
#include "data/UIConfigKesto.h"
#include "gameplay/survival/GameManagerSurvivorZuro.h"
#include "gameplay/survival/PlayerControllerSurvivalZuro.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/AdLocation.h"
#include "services/SoundManager.h"
#include "ui/ButtonScaleKesto.h"
#include "ui/CanvasManager.h"
#include "ui/ScreenAds.h"

namespace hideout {

void SelectWeaponButtonControllerKesto::Awake() {
    gunIcon = FindElement<UIImage>("iconButton/gunIcon");
    gunNameText = FindElement<UIText>("gunNameText");
    bulletNumText = FindElement<UIText>("Shots/bulletNumText");
    priceText = FindElement<UIText>("gemUseButton/priceText");
    iconButton = FindElement<ButtonScaleKesto>("iconButton");
    gemUseButton = FindElement<ButtonScaleKesto>("gemUseButton");
    videoUseButton = FindElement<ButtonScaleKesto>("videoUseButton");
    tutorialUseButton = FindElement<ButtonScaleKesto>("tutorialUseButton");
    if (ButtonScaleKesto* b = videoUseButton.Get()) b->OnClick.Add(*this, [this] { OnVideoUseClick(); });
    if (ButtonScaleKesto* b = gemUseButton.Get()) b->OnClick.Add(*this, [this] { OnGemUseClick(); });
    if (ButtonScaleKesto* b = tutorialUseButton.Get()) b->OnClick.Add(*this, [this] { OnTutorialUseClick(); });
    if (ButtonScaleKesto* b = iconButton.Get()) b->OnClick.Add(*this, [this] { OnIconButtonClick(); });
}

void SelectWeaponButtonControllerKesto::Setup(const GunDataZuro& gun, std::function<void()> onClick, bool isTutorial) {
    // A video asked for at count 1 and answered after the next Setup finds count 2, and so gives
    // no gun.
    ++opening;
    // The card keeps its own copy, so a later press charges, logs and gives the same gun that is
    // shown now.
    gunData = gun;
    onButtonClick = std::move(onClick);
    if (UIImage* icon = gunIcon.Get()) {
        icon->SetSprite(gun.Icon.Name);
        icon->SetNativeSize();
    }
    if (UIText* t = priceText.Get()) t->Text = std::to_string(gun.UseGemPrice);
    if (UIText* t = gunNameText.Get()) t->Text = gun.GunName;
    if (UIText* t = bulletNumText.Get()) t->Text = std::to_string(gun.NumBullet);
    // The flag shows either the gem and video pair or the free button, never both.
    // OnIconButtonClick later reads this active state instead of a stored flag.
    if (ButtonScaleKesto* b = gemUseButton.Get()) b->GetGameObject().SetActive(!isTutorial);
    if (ButtonScaleKesto* b = videoUseButton.Get()) b->GetGameObject().SetActive(!isTutorial);
    if (ButtonScaleKesto* b = tutorialUseButton.Get()) b->GetGameObject().SetActive(isTutorial);
}

void SelectWeaponButtonControllerKesto::PlayButtonSound() const {
    if (SoundManager* sound = SoundManager::Ins) sound->PlayButtonSFX();
}

// Without a match or a current mode the map name falls back to empty text, so the event is still
// sent. The gem press logs before its price check, so the events count attempts, not purchases.
void SelectWeaponButtonControllerKesto::LogUse(const char* useType) {
    const GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    const ModeDataZuro* mode = match ? match->CurMode() : nullptr;
    IAnalyticsLog& log = GetWorld().Service<AnalyticsLogHub>().Log();
    log.LogAnalyticsEvent("Zuro_Use_Gun",
                          {{"map", GameplayConstantZuro::CheckStringLogEvent(mode ? mode->ModeName : "")},
                           {"gun", GameplayConstantZuro::CheckStringLogEvent(gunData.GunName)},
                           {"use_type", std::string(useType)}});
}

void SelectWeaponButtonControllerKesto::GiveGun() {
    GameManagerSurvivorZuro* match = GameManagerSurvivorZuro::Ins;
    if (PlayerControllerSurvivalZuro* p = match ? match->player.Get() : nullptr)
        p->SetGun(gunData);
    else
        Log::Error("SelectWeaponUI: no Survival player to give the " + gunData.GunName + " to");
    // Runs even when there was no player, so the owner hears of the choice either way.
    if (onButtonClick) onButtonClick();
}

void SelectWeaponButtonControllerKesto::OnVideoUseClick() {
    if (Busy()) return;
    PlayButtonSound();
    LogUse("ads");
    GetWorld().Service<AnalyticsLogHub>().Log().LogAnalyticsEvent("Use_" + gunData.GunName);
    // Raised before the request: should the answer come at once, it still lowers the flag last.
    // The other order could leave the screen busy.
    if (onVideoOut) onVideoOut(true);
    const int at = opening;
    ScreenAds::Rewarded(*this, AdLocation::UseWeapon, [this, at](bool completed) {
        // Lowered before the checks below, because an unfinished or outdated video must release
        // the screen too.
        if (onVideoOut) onVideoOut(false);
        if (at != opening || !completed) return;
        GiveGun();
        if (DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins) {
            progress->UpdateGemNum(1);
            progress->UpdateGemText();
        }
    });
}

void SelectWeaponButtonControllerKesto::OnGemUseClick() {
    if (Busy()) return;
    PlayButtonSound();
    LogUse("gem");
    DynamicDataManagerZuro* progress = DynamicDataManagerZuro::Ins;
    if (!progress) return;
    // A balance equal to the price is enough: with a price of 5, 5 gems buy the gun and 4 do not.
    if (progress->NumGem() < gunData.UseGemPrice) {
        CanvasManager* canvas = CanvasManager::Ins;
        if (canvas && canvas->HasScreen(UIConfigKesto::NotEnough))
            canvas->OpenUI(UIConfigKesto::NotEnough, UIParams{static_cast<int>(CurrencyZuro::Gem)}, 99);
        else
            Log::Info("SelectWeaponUI: " + std::to_string(progress->NumGem()) + " gems, the " + gunData.GunName +
                      " costs " + std::to_string(gunData.UseGemPrice) + " (no NotEnoughUI screen yet)");
        // Leaves before the deduction, so the balance stays as it was and the owner is not called.
        return;
    }
    progress->UpdateGemNum(-gunData.UseGemPrice);
    progress->UpdateGemText();
    GiveGun();
}

void SelectWeaponButtonControllerKesto::OnTutorialUseClick() {
    if (Busy()) return;
    PlayButtonSound();
    GiveGun();
}

// The icon repeats the free choice in the tutorial and the video otherwise; it never spends gems.
// The handler it calls does the busy check.
void SelectWeaponButtonControllerKesto::OnIconButtonClick() {
    const ButtonScaleKesto* tutorial = tutorialUseButton.Get();
    if (tutorial && tutorial->GetGameObject().ActiveSelf())
        OnTutorialUseClick();
    else
        OnVideoUseClick();
}

}  // namespace hideout
