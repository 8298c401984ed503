#pragma once
// One gun of the gun choice ("SelectWeaponUI"): its icon, name, shots and price, and how it is
// taken: for its gem price, for a rewarded video ("use_weapon", which also pays 1 gem), or, in the
// tutorial, for free (only that button shows then). Taking it gives the gun to the Survival player
// (SetGun) and tells the screen (onButtonClick), which closes. Too few gems open "NotEnoughUI"
// with [Gem] and give nothing; a video not watched to the end gives nothing. Each press sends
// "Zuro_Use_Gun" (map, gun, use_type "gem" or "ads"; then "Use_" + the gun's name for a video).
//
// Element paths (below the card): iconButton (with gunIcon), gunNameText, Shots/bulletNumText,
// gemUseButton (with priceText), videoUseButton, tutorialUseButton.
#include <functional>

#include "data/CatalogueRecords.h"
#include "platform/core/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BaseUIComp.h"

namespace hideout {

class ButtonScaleKesto;

class SelectWeaponButtonControllerKesto : public BaseUIComp {
public:
    Handle<UIImage> gunIcon;
    Handle<UIText> gunNameText;
    Handle<ButtonScaleKesto> videoUseButton;
    Handle<ButtonScaleKesto> gemUseButton;
    Handle<ButtonScaleKesto> tutorialUseButton;
    Handle<ButtonScaleKesto> iconButton;
    Handle<UIText> priceText;
    Handle<UIText> bulletNumText;
    GunDataZuro gunData;
    std::function<void()> onButtonClick;
    // Set by the screen: presses are ignored while it answers true (a slide, a video out, a gun
    // already taken).
    std::function<bool()> isBusy;
    // Set by the screen: a video asked for (true) or answered (false).
    std::function<void(bool)> onVideoOut;

    void Setup(const GunDataZuro& gun, std::function<void()> onClick, bool isTutorial);

    void OnVideoUseClick();
    void OnGemUseClick();
    void OnTutorialUseClick();
    void OnIconButtonClick();

    void Awake() override;

private:
    bool Busy() const { return isBusy && isBusy(); }
    void LogUse(const char* useType);
    void GiveGun();
    void PlayButtonSound() const;

    int opening = 0;
};

}  // namespace hideout
