#pragma once
// "NotEnoughUI": says what the player lacks. Opened with [0] an int or a CurrencyZuro: -1 the
// mode is coming soon, 0 (Coin) not enough coins, any other value not enough gems. One group is
// shown; the gem group offers 5 gems for a video ("not_enough_gem"). Ok and close leave; leaving
// slides the panel out, and always sets the time scale back to 1 (the weapon choice that opens it
// runs with the game paused). Buttons are ignored while the panel slides.
#include "platform/core/Object.h"
#include "ui/BaseUIMenu.h"

namespace hideout {

class ButtonScaleKesto;
class CurrencyGetEffectControllerKesto;
class GameObject;
class PopupEffectControllerKesto;
class ScreenSampleStage;

class NotEnoughUIControllerKesto : public BaseUIMenu {
public:
    static constexpr int VideoGems = 5;
    // What [0] says.
    enum class Kind { ComingSoon, Coins, Gems };

    // Whether the game's "NotEnoughUI" is showing (the Survival match closes it when it starts).
    static bool IsOn();

    Handle<PopupEffectControllerKesto> effect;
    Handle<ButtonScaleKesto> closeButton;
    std::vector<Handle<ButtonScaleKesto>> okButton;
    Handle<ButtonScaleKesto> adsButton;
    Handle<GameObject> coinGroup, gemGroup, comingSoonGroup;
    bool isAnimRuning = false;
    bool isOn = false;

    void Init(const InitParams& initParams) override;
    // Slides out, then hides (time scale back to 1 at once).
    void Close() override;
    void Awake() override;

    Kind Shown() const { return kind; }
    static Kind KindOf(const InitParams& params);

    static void SampleGems(ScreenSampleStage& stage);
    static void SampleCoins(ScreenSampleStage& stage);
    static void SampleComingSoon(ScreenSampleStage& stage);

private:
    bool Accept();
    void Leave();
    void OnAds();

    Handle<CurrencyGetEffectControllerKesto> gemFly;
    Kind kind = Kind::Gems;
    bool waitingForVideo = false;
    bool closing = false;
};

}  // namespace hideout
